/*
 * Checks team attitudes between an agent's controller, a second controller without a pawn, and a
 * plain actor. With the default solver, equal teams are friendly, different teams hostile, and an
 * actor without a team neutral.
 */
#include "AITestFixture.h"

namespace
{
// Ignores both teams, so its answer differs from the default for teams 1 and 2.
ETeamAttitude::Type EveryoneIsAFriend(FGenericTeamId, FGenericTeamId)
{
	return ETeamAttitude::Friendly;
}

TEST_F(FAITest, TeamsDecideAttitudesThroughTheSolver)
{
	SpawnTestFloor(*World, FVector2D(-100.0f, -100.0f), FVector2D(100.0f, 100.0f));
	SpawnAgent(FVector::ZeroVector);
	ATestAIController* const Other = Engine.SpawnActor<ATestAIController>(ATestAIController::StaticClass());
	AActor* const Loner = Engine.SpawnActor<AActor>();
	EXPECT_EQ(Controller()->GetGenericTeamId(), FGenericTeamId::NoTeam);
	Controller()->SetGenericTeamId(FGenericTeamId(1));
	Other->SetGenericTeamId(FGenericTeamId(1));
	EXPECT_EQ(FGenericTeamId::GetTeamIdentifier(Agent), FGenericTeamId(1)) << "a pawn is on its controller's team";
	EXPECT_EQ(Controller()->GetTeamAttitudeTowards(*Other), ETeamAttitude::Friendly);
	Other->SetGenericTeamId(FGenericTeamId(2));
	EXPECT_EQ(Controller()->GetTeamAttitudeTowards(*Other), ETeamAttitude::Hostile);
	EXPECT_EQ(FGenericTeamId::GetAttitude(Agent, Other), ETeamAttitude::Hostile);
	EXPECT_EQ(Controller()->GetTeamAttitudeTowards(*Loner), ETeamAttitude::Neutral) << "no team";

	// The solver is shared by the whole process; passing null afterwards restores the default and
	// keeps later tests unaffected.
	FGenericTeamId::SetAttitudeSolver(&EveryoneIsAFriend);
	EXPECT_EQ(Controller()->GetTeamAttitudeTowards(*Other), ETeamAttitude::Friendly);
	FGenericTeamId::SetAttitudeSolver(nullptr);
	EXPECT_EQ(Controller()->GetTeamAttitudeTowards(*Other), ETeamAttitude::Hostile) << "the default is back";
}
} // namespace

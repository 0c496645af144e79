/*
 * Finds the team an actor belongs to and decides how two teams regard each other.
 * GetTeamIdentifier turns an actor into a team id, and GetAttitude passes two ids to one
 * process-wide solver, which SetAttitudeSolver replaces for all callers at once.
 */
#include "GenericTeamAgentInterface.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_UENUM_NAMESPACED(ETeamAttitude, "/Script/AIModule")
{
	Builder.Entry(TEXT("Friendly"), ETeamAttitude::Friendly);
	Builder.Entry(TEXT("Neutral"), ETeamAttitude::Neutral);
	Builder.Entry(TEXT("Hostile"), ETeamAttitude::Hostile);
}

IMPLEMENT_USTRUCT(FGenericTeamId, "/Script/AIModule")
{
	Builder.Property(TEXT("TeamID"), &FGenericTeamId::TeamID);
}

IMPLEMENT_UCLASS(UGenericTeamAgentInterface, "/Script/AIModule")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
}

namespace
{
// Never null, since SetAttitudeSolver puts the default back when given null; GetAttitude relies on
// this.
FGenericTeamId::FAttitudeSolverFunction AttitudeSolver = &FGenericTeamId::DefaultTeamAttitudeSolver;
} // namespace

const FGenericTeamId FGenericTeamId::NoTeam(FGenericTeamId::NoTeamId);

// NoTeam is tested before equality, so two agents without a team are Neutral, not Friendly, though
// their ids match.
ETeamAttitude::Type FGenericTeamId::DefaultTeamAttitudeSolver(FGenericTeamId A, FGenericTeamId B)
{
	if (A == NoTeam || B == NoTeam)
	{
		return ETeamAttitude::Neutral;
	}
	return A == B ? ETeamAttitude::Friendly : ETeamAttitude::Hostile;
}

void FGenericTeamId::SetAttitudeSolver(FAttitudeSolverFunction Solver)
{
	AttitudeSolver = Solver != nullptr ? Solver : &DefaultTeamAttitudeSolver;
}

ETeamAttitude::Type FGenericTeamId::GetAttitude(FGenericTeamId A, FGenericTeamId B)
{
	return AttitudeSolver(A, B);
}

// The actor's own team comes before its controller's. A null actor, or a pawn whose controller has
// no team interface, yields NoTeam.
FGenericTeamId FGenericTeamId::GetTeamIdentifier(const AActor* Actor)
{
	if (const IGenericTeamAgentInterface* const Agent = Cast<IGenericTeamAgentInterface>(Actor))
	{
		return Agent->GetGenericTeamId();
	}
	const APawn* const Pawn = Cast<APawn>(Actor);
	const IGenericTeamAgentInterface* const Controller =
		Pawn != nullptr ? Cast<IGenericTeamAgentInterface>(Pawn->GetController()) : nullptr;
	return Controller != nullptr ? Controller->GetGenericTeamId() : NoTeam;
}

ETeamAttitude::Type FGenericTeamId::GetAttitude(const AActor* A, const AActor* B)
{
	return GetAttitude(GetTeamIdentifier(A), GetTeamIdentifier(B));
}

ETeamAttitude::Type IGenericTeamAgentInterface::GetTeamAttitudeTowards(const AActor& Other) const
{
	return FGenericTeamId::GetAttitude(GetGenericTeamId(), FGenericTeamId::GetTeamIdentifier(&Other));
}

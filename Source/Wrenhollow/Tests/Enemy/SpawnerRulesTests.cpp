/*
 * Checks the static rules that decide what a spawner does with its enemy, plus an aim helper and
 * the names scripts rely on. DoSpawnerUpdate chooses between respawn, heartbeat and activation;
 * CheckHeartbeat then says whether a living enemy may be despawned, judged by distance, state and
 * world time. Distances are measured from the camera in normal play and from the player's
 * character while paused, so tests place camera, player and enemy separately. Nothing is despawned
 * in the world's first 0.1 seconds, which is why the fixture advances the clock first.
 */
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/HV_EnemyUtils.h"
#include "Enemy/HV_SpawnerInterface.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "WrenhollowTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// Gives the tests a live enemy, a post that stands in for the spawner, and a world old enough for
// heartbeat checks to take effect.
class SpawnerRulesTest : public testing::Test
{
protected:
	SpawnerRulesTest()
	{
		Enemy = Test.Engine.SpawnActor<AHV_EnemyCharacterBase>();
		Spawner = Test.SpawnPost(FVector(0.f, 0.f, 0.f));
		// The camera at the spawner, looking along +X.
		Test.PlaceCamera(FVector(0.f, 0.f, 0.f));
		// Past the first tenth of a second of the world.
		Test.Engine.Advance(0.2f);
	}

	// DoSpawnerUpdate reports through a reference parameter; this wrapper turns it into a return
	// value so each row of the table fits on one line.
	EHV_SpawnerUpdateMode Update(AHV_EnemyCharacterBase* ManagedEnemy, bool bInRange, bool bTrap)
	{
		EHV_SpawnerUpdateMode Mode = EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat;
		UHV_EnemyUtils::DoSpawnerUpdate(Spawner, ManagedEnemy, Mode, bInRange, bTrap);
		return Mode;
	}

	FWrenhollowTestWorld Test;
	AHV_EnemyCharacterBase* Enemy = nullptr;
	AWrenhollowTestPost* Spawner = nullptr;
};

// A missing or dead enemy leads to a respawn check before anything else is considered. A living
// one is activated when it is in range, is a trap and the camera looks away from the spawner; the
// other combinations tried here stay with the heartbeat.
TEST_F(SpawnerRulesTest, UpdateModeFollowsTheDecisionTable)
{
	// The spawner straight ahead of the camera, then behind it.
	Spawner->SetActorLocation(FVector(500.f, 0.f, 0.f));
	EXPECT_EQ(Update(nullptr, true, true), EHV_SpawnerUpdateMode::ESUM_CheckRespawn);
	Enemy->bDead = true;
	EXPECT_EQ(Update(Enemy, true, true), EHV_SpawnerUpdateMode::ESUM_CheckRespawn);
	Enemy->bDead = false;
	EXPECT_EQ(Update(Enemy, true, true), EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat) << "camera faces the spawner";
	EXPECT_EQ(Update(Enemy, false, true), EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat);
	EXPECT_EQ(Update(Enemy, true, false), EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat);
	Spawner->SetActorLocation(FVector(-500.f, 0.f, 0.f));
	EXPECT_EQ(Update(Enemy, true, true), EHV_SpawnerUpdateMode::ESUM_ActivateEnemy);
	// A facing of exactly 0.2 does not count as facing (the test is strict).
	Spawner->SetActorLocation(FVector(0.2f, FMath::Sqrt(1.f - 0.04f), 0.f) * 1000.f);
	// (0.2, 0.98) has length 1, so after scaling by 1000 its direction still has a dot product of
	// 0.2 with the camera's +X.
	EXPECT_EQ(Update(Enemy, true, true), EHV_SpawnerUpdateMode::ESUM_ActivateEnemy);
}

// An enemy may go when it is beyond either limit, the one to the player or the one to the spawner.
// Poison, aggression or an undespawnable boss keeps it regardless of distance.
TEST_F(SpawnerRulesTest, HeartbeatDespawnsOnlyFarCalmEnemies)
{
	// Camera and spawner are both at the origin, so both measured distances are 10000. The rows
	// vary the limits instead of moving the actors.
	Enemy->SetActorLocation(FVector(10000.f, 0.f, 0.f));
	struct FCase
	{
		const char* Name;
		bool bBoss;
		bool bAllowBossDespawn;
		bool bPoisoned;
		bool bAggrod;
		float PlayerDistance;
		float SpawnerDistance;
		bool bExpected;
	};
	// With both limits at 10000 the enemy stays, since it must be farther away than the limit, not
	// level with it. In the last row the player limit of 20000 is not reached, but 10000 exceeds
	// the spawner limit of 5000.
	for (const FCase& Case : {
			 FCase{"FarFromPlayer", false, false, false, false, 5000.f, 20000.f, true},
			 FCase{"BossAllowedToDespawn", true, true, false, false, 5000.f, 20000.f, true},
			 FCase{"BossKept", true, false, false, false, 5000.f, 20000.f, false},
			 FCase{"Poisoned", false, false, true, false, 5000.f, 20000.f, false},
			 FCase{"Aggroed", false, false, false, true, 5000.f, 20000.f, false},
			 FCase{"ExactlyAtThePlayerLimit", false, false, false, false, 10000.f, 10000.f, false},
			 FCase{"FarFromSpawnerOnly", false, false, false, false, 20000.f, 5000.f, true},
		 })
	{
		SCOPED_TRACE(Case.Name);
		// Aggression is read from the enemy itself, whereas boss and poison are passed in as
		// arguments.
		Enemy->bAggrod = Case.bAggrod;
		EXPECT_EQ(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, Case.bBoss, Case.bAllowBossDespawn, Case.bPoisoned,
												 Case.PlayerDistance, Case.SpawnerDistance),
				  Case.bExpected);
	}
	Enemy->bAggrod = false;
	// Without an enemy or a spawner the answer is no, even though the limits of 5000 would
	// otherwise be exceeded.
	EXPECT_FALSE(UHV_EnemyUtils::CheckHeartbeat(Enemy, nullptr, false, false, false, 5000.f, 5000.f));
	EXPECT_FALSE(UHV_EnemyUtils::CheckHeartbeat(nullptr, Spawner, false, false, false, 5000.f, 5000.f));

	// While paused the distance is the player character's, not the camera's;
	// a player that is no character cannot be judged.
	Test.Player->SetActorLocation(FVector(9000.f, 0.f, 0.f));
	// The player is only 1000 away, but the camera is 10000 away and counts while the game runs.
	EXPECT_TRUE(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, false, false, false, 5000.f, 20000.f));
	Test.World->GetWorldSettings()->SetPauserPlayerState(Test.World->SpawnActor<APlayerState>());
	ASSERT_TRUE(Test.World->IsPaused());
	Test.Player->SetActorLocation(FVector(-20000.f, 0.f, 0.f));
	// The pawn is now 30000 away, well past the limit, yet it is not an ACharacter, so the enemy
	// is kept.
	EXPECT_FALSE(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, false, false, false, 5000.f, 20000.f));
	ACharacter* const Character =
		Test.Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(9000.f, 0.f, 0.f)));
	// The character stands 1000 from the enemy, inside the limit of 5000. Moving it to -20000
	// makes that 30000, and the enemy may go.
	Test.Controller()->Possess(Character);
	EXPECT_FALSE(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, false, false, false, 5000.f, 20000.f));
	Character->SetActorLocation(FVector(-20000.f, 0.f, 0.f));
	EXPECT_TRUE(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, false, false, false, 5000.f, 20000.f));
}

// Does without the fixture, whose constructor already moves past the grace period. The same call
// with the same distances is made before and after advancing, so only the world's age can change
// the answer.
TEST(SpawnerStartTest, NothingDespawnsInTheWorldsFirstTenthOfASecond)
{
	FWrenhollowTestWorld Test;
	AHV_EnemyCharacterBase* const Enemy = Test.Engine.SpawnActor<AHV_EnemyCharacterBase>(
		AHV_EnemyCharacterBase::StaticClass(), FTransform(FVector(10000.f, 0.f, 0.f)));
	AWrenhollowTestPost* const Spawner = Test.SpawnPost(FVector::ZeroVector);
	EXPECT_FALSE(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, false, false, false, 10.f, 10.f));
	Test.Engine.Advance(0.2f);
	EXPECT_TRUE(UHV_EnemyUtils::CheckHeartbeat(Enemy, Spawner, false, false, false, 10.f, 10.f));
}

// Picks the candidate closest to the segment from the last argument to the target and returns that
// point itself, not a normalized direction. An empty list returns the target.
TEST(MassageAimTest, TheNearestPointToTheSegmentWins)
{
	const FVector Target(1000.f, 0.f, 0.f);
	EXPECT_EQ(UHV_EnemyUtils::MassageIndirectAimDirection({}, Target, FVector::ZeroVector), Target);
	EXPECT_EQ(UHV_EnemyUtils::MassageIndirectAimDirection({FVector(0.f, 100.f, 0.f), FVector(0.f, 50.f, 0.f)}, Target,
														  FVector::ZeroVector),
			  FVector(0.f, 50.f, 0.f));
	// Equal distances: the first point wins.
	EXPECT_EQ(UHV_EnemyUtils::MassageIndirectAimDirection({FVector(500.f, 50.f, 0.f), FVector(500.f, -50.f, 0.f)},
														  Target, FVector::ZeroVector),
			  FVector(500.f, 50.f, 0.f));
	// Beyond the segment's end the distance is to the end point.
	EXPECT_EQ(UHV_EnemyUtils::MassageIndirectAimDirection({FVector(1500.f, 0.f, 0.f), FVector(900.f, 450.f, 0.f)},
														  Target, FVector::ZeroVector),
			  FVector(900.f, 450.f, 0.f));
}

// The spawner here is a script class on plain AActor with no native implementation, so the call
// has to find the event by name. Both the return value and the GUID written by the script must
// reach the caller.
TEST(SpawnerInterfaceTest, ScriptSpawnersAnswerTheSaveStateEvent)
{
	FTestEngine Engine;
	UClass* const SpawnerClass = DeclareScriptClass(TEXT("BP_TestSpawner_C"), AActor::StaticClass());
	OverrideScriptEvent(SpawnerClass, TEXT("GetEnemySaveState"),
						[](AActor* Self, FTimerHandle& RespawnTimer, FGuid& SpawnerGUID) -> AActor*
						{
							SpawnerGUID = FGuid(1, 2, 3, 4);
							return Self;
						});
	// Created directly in the transient package instead of being spawned, because calling the
	// event needs an object but no world.
	UObject* const Spawner = NewObject<UObject>(GetTransientPackage(), SpawnerClass);
	FTimerHandle Timer;
	FGuid Guid;
	EXPECT_EQ(IHV_SpawnerInterface::Execute_GetEnemySaveState(Spawner, Timer, Guid), Spawner);
	EXPECT_EQ(Guid, FGuid(1, 2, 3, 4));
	// A null object gives null back instead of a crash, so callers need not check the spawner
	// first.
	EXPECT_EQ(IHV_SpawnerInterface::Execute_GetEnemySaveState(nullptr, Timer, Guid), nullptr);
	EXPECT_TRUE(UHV_SpawnerInterface::StaticClass()->HasAnyClassFlags(CLASS_Interface));
}
} // namespace

namespace
{
// Scripts refer to these enum entries, functions and parameters by name, so renaming or reordering
// them in C++ can break existing script assets without a compile error.
TEST(EnemyReflectionTest, ScriptsSeeTheEnemyTypesByTheirNames)
{
	FTestEngine Engine;
	UEnum* const Mode = StaticEnum<EHV_SpawnerUpdateMode>();
	EXPECT_EQ(Mode->GetValueByNameString(TEXT("ESUM_CheckHeartbeat")), 0);
	EXPECT_EQ(Mode->GetValueByNameString(TEXT("ESUM_CheckRespawn")), 1);
	EXPECT_EQ(Mode->GetValueByNameString(TEXT("ESUM_ActivateEnemy")), 2);
	UFunction* const Update = UHV_EnemyUtils::StaticClass()->FindFunctionByName(TEXT("DoSpawnerUpdate"));
	ASSERT_NE(Update, nullptr);
	// Index 2 is the mode, after the spawner and the enemy. The out flag is what makes it a result
	// for scripts instead of an input.
	EXPECT_TRUE(Update->GetParameters()[2]->HasAnyPropertyFlags(CPF_OutParm));
	EXPECT_EQ(Update->GetParameters()[2]->GetName(), TEXT("OutUpdateMode"));
	UFunction* const LOSParams = AHV_EnemyCharacterBase::StaticClass()->FindFunctionByName(TEXT("GetLOSParams"));
	ASSERT_NE(LOSParams, nullptr);
	// An implementable event has no native body; its values come from the script, and the
	// parameter name checked next is what script authors see.
	EXPECT_TRUE(LOSParams->HasAllFunctionFlags(FUNC_BlueprintImplementableEvent));
	EXPECT_EQ(LOSParams->GetParameters()[0]->GetName(), TEXT("Range"));
}
} // namespace

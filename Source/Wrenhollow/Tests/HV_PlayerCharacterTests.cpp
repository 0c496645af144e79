/*
 * Checks the player character's record of hits that already gave resources, its charge multiplier
 * and its forced jump. The fixture advances the world before it spawns the character; the tests
 * then move time in half-second frames or write time stamps straight into the character. Hit ages
 * and charge progress are both measured in world time, so exact clock values matter here.
 */
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HV_PlayerCharacter.h"
#include "Misc/ConfigCacheIni.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
// Frames of half a second keep world time exact in single precision.
constexpr float Step = 0.5f;

class FHV_PlayerCharacterTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Engine.Advance(1.0f, Step);
		Character = Engine.SpawnActor<AHV_PlayerCharacter>();
		ASSERT_NE(Character, nullptr);
	}

	float Now() const { return World->GetTimeSeconds(); }

	FTestEngine Engine;
	UWorld* World = nullptr;
	AHV_PlayerCharacter* Character = nullptr;
};
} // namespace

TEST_F(FHV_PlayerCharacterTest, ClassIsConfiguredFromGameAndTicks)
{
	EXPECT_TRUE(AHV_PlayerCharacter::StaticClass()->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(AHV_PlayerCharacter::StaticClass()->GetConfigName(), GGameIni);
	EXPECT_TRUE(Character->PrimaryActorTick.bCanEverTick);
	EXPECT_TRUE(World->GetTimerManager().IsTimerActive(Character->CleanUpTimerHandle));
}

TEST_F(FHV_PlayerCharacterTest, AHitGeneratesResourcesOnceUntilTheCleanUpAfterThirtySeconds)
{
	const FGuid Hit(1, 2, 3, 4);
	EXPECT_TRUE(Character->UseResourceGenGUIDIfUnused(Hit));
	EXPECT_FALSE(Character->UseResourceGenGUIDIfUnused(Hit));
	EXPECT_TRUE(Character->UseResourceGenGUIDIfUnused(FGuid(1, 2, 3, 5)));
	EXPECT_FLOAT_EQ(Character->HitsThatHaveGeneratedResourcesRecently.FindChecked(Hit), Now());

	// The first clean-up runs 30 s after BeginPlay: the entry is exactly 30 s old and stays.
	Engine.Advance(30.0f, Step);
	// A refused call must not renew the time stamp. If this one did, the entry would be only 30 s
	// old at the second clean-up and would stay.
	EXPECT_FALSE(Character->UseResourceGenGUIDIfUnused(Hit));
	Engine.Advance(15.0f, Step);
	// At 45 s the entry is past the limit but still blocks the hit, because the clean-up removes
	// it and the query does not.
	EXPECT_FALSE(Character->UseResourceGenGUIDIfUnused(Hit));
	// The next one finds it 60 s old.
	Engine.Advance(15.0f, Step);
	EXPECT_TRUE(Character->HitsThatHaveGeneratedResourcesRecently.IsEmpty());
	EXPECT_TRUE(Character->UseResourceGenGUIDIfUnused(Hit));
}

// The clean-up removes the old hits from among the fresh ones, which keep
// their order; a hit added after it takes the slot the last one removed left.
TEST_F(FHV_PlayerCharacterTest, TheCleanUpRemovesOldHitsAndKeepsTheOrderOfTheRest)
{
	const FGuid Old[] = {FGuid(1, 0, 0, 0), FGuid(2, 0, 0, 0), FGuid(3, 0, 0, 0)};
	const FGuid Fresh[] = {FGuid(4, 0, 0, 0), FGuid(5, 0, 0, 0)};
	for (const FGuid& Hit : {Old[0], Old[1], Fresh[0], Old[2], Fresh[1]})
	{
		EXPECT_TRUE(Character->UseResourceGenGUIDIfUnused(Hit));
	}
	for (const FGuid& Hit : Old)
	{
		// Set to 40 s before now, these are 70 s old at the first clean-up, while the fresh ones
		// are exactly 30 s old and stay.
		Character->HitsThatHaveGeneratedResourcesRecently.FindChecked(Hit) = Now() - 40.0f;
	}

	// The first clean-up runs 30 s after BeginPlay.
	Engine.Advance(30.0f, Step);
	TArray<FGuid> Kept;
	Character->HitsThatHaveGeneratedResourcesRecently.GenerateKeyArray(Kept);
	EXPECT_EQ(Kept, TArray<FGuid>({Fresh[0], Fresh[1]}));
	const FGuid Later(6, 0, 0, 0);
	EXPECT_TRUE(Character->UseResourceGenGUIDIfUnused(Later));
	Character->HitsThatHaveGeneratedResourcesRecently.GenerateKeyArray(Kept);
	// The five keys sat in slots 0 to 4, and the clean-up freed 0, 1 and 3. The map reuses the
	// slot freed last, 3, which lies between Fresh[0] in 2 and Fresh[1] in 4.
	EXPECT_EQ(Kept, TArray<FGuid>({Fresh[0], Later, Fresh[1]}));
}

TEST_F(FHV_PlayerCharacterTest, PausedWorldTimeAgesNothing)
{
	const FGuid Hit(9, 9, 9, 9);
	Character->UseResourceGenGUIDIfUnused(Hit);
	Character->AttackChargeStartTime = Now();
	Engine.SetPaused(true);
	Engine.Advance(100.0f, Step);
	// Had the clock run on, 100 s would have been enough for the clean-up to drop the hit, and
	// this call would return true.
	EXPECT_FALSE(Character->UseResourceGenGUIDIfUnused(Hit));
	float Mult = 0.0f;
	float Alpha = 0.0f;
	Character->CalculateChargeMultiplier_Internal(1.0f, 3.0f, true, 1.0f, Mult, Alpha);
	EXPECT_EQ(Alpha, 0.0f);
	EXPECT_EQ(Mult, 1.0f);
}

TEST_F(FHV_PlayerCharacterTest, ChargeMultiplierFollowsTheChargeProgress)
{
	struct FCase
	{
		const char* Name;
		float StartOffset; // AttackChargeStartTime - now
		float Duration;
		float ChargedMult;
		bool bCharging;
		float RateMult;
		float Mult;
		float Alpha;
	};
	// Progress is elapsed time times rate divided by duration, held between 0 and 1, and the
	// multiplier moves from 1 towards ChargedMult by that share. Half charged: 1 * 1 / 2 = 0.5, so
	// 1 + (3 - 1) * 0.5 = 2. A zero duration cannot be divided by, so it counts as full once time
	// has passed and as 0 before.
	const FCase Cases[] = {
		{"half charged", -1.0f, 2.0f, 3.0f, true, 1.0f, 2.0f, 0.5f},
		{"rate doubles the speed", -1.0f, 2.0f, 3.0f, true, 2.0f, 3.0f, 1.0f},
		{"clamped at full", -10.0f, 2.0f, 3.0f, true, 1.0f, 3.0f, 1.0f},
		{"zero duration after time passed", -1.0f, 0.0f, 3.0f, true, 1.0f, 3.0f, 1.0f},
		{"zero duration with no time passed", 0.0f, 0.0f, 3.0f, true, 1.0f, 1.0f, 0.0f},
		{"zero rate never charges", -5.0f, 2.0f, 3.0f, true, 0.0f, 1.0f, 0.0f},
		{"start in the future", 5.0f, 2.0f, 3.0f, true, 1.0f, 1.0f, 0.0f},
		{"not charging", -1.0f, 2.0f, 3.0f, false, 1.0f, 1.0f, 0.0f},
		{"multiplier below one falls", -1.0f, 2.0f, 0.5f, true, 1.0f, 0.75f, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		Character->AttackChargeStartTime = Now() + Case.StartOffset;
		float Mult = -1.0f;
		float Alpha = -1.0f;
		Character->CalculateChargeMultiplier_Internal(Case.Duration, Case.ChargedMult, Case.bCharging, Case.RateMult,
													  Mult, Alpha);
		EXPECT_FLOAT_EQ(Mult, Case.Mult) << Case.Name;
		EXPECT_FLOAT_EQ(Alpha, Case.Alpha) << Case.Name;
	}
}

TEST_F(FHV_PlayerCharacterTest, ForceCanJumpOverridesTheCharacterRules)
{
	EXPECT_TRUE(Character->CanJump());
	// Crouching has to be allowed on the movement component, and the request takes effect in its
	// next update, hence the tick before the check.
	Character->GetCharacterMovement()->NavAgentProps.bCanCrouch = true;
	Character->Crouch();
	Engine.Tick(Step);
	EXPECT_FALSE(Character->CanJump());
	Character->bForceCanJump = true;
	EXPECT_TRUE(Character->CanJump());
	// By name, as the script calls it.
	struct
	{
		// The block handed to ProcessEvent mirrors the function's signature: no parameters, only
		// the return value. It starts false, so a true must come from the call.
		bool ReturnValue;
	} Parms{false};
	Character->ProcessEvent(Character->FindFunction(TEXT("CanJumpInternal")), &Parms);
	EXPECT_TRUE(Parms.ReturnValue);
}

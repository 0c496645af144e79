/*
 * Sets up small test worlds to pin down how an enemy sees the player, how a checker component
 * reports whether the camera sees it, and how awareness cones rate a target. The sight tests share
 * a fixture with one enemy, its sight component and the player. They move actors, advance frames
 * and then read the component's public flags, because a sweep's answer comes a frame after its
 * request. The cone tests need no level and call the profile directly with a table of cases. The
 * last tests cover property access and the profile's maximum range.
 */
#include "Enemy/EnemyAwarenessProfile.h"
#include "Enemy/EnemyLineOfSightComponent.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/LineOfSightCheckerComp.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "WrenhollowTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// Places the eye at the world origin and the player 300 units along +X, inside both limits, so a
// test starts from a visible target and changes one condition at a time.
class EnemyLineOfSightTest : public testing::Test
{
protected:
	EnemyLineOfSightTest()
	{
		// The enemy's script: range 1200, height limit 50, the eye at the root.
		UClass* const EnemyClass =
			DeclareScriptClass(TEXT("BP_SightTestEnemy_C"), AHV_EnemyCharacterBase::StaticClass());
		// The returned transform is relative to the enemy: the actor stands at Z -20 and the eye
		// is 20 above it, which puts the eye at Z 0, level with the player.
		OverrideScriptEvent(EnemyClass, TEXT("GetLOSParams"),
							[](AHV_EnemyCharacterBase* Self, float& Range, float& Height)
							{
								Range = 1200.f;
								Height = 50.f;
								return FTransform(FVector(0.f, 0.f, 20.f));
							});
		Enemy = Test.Engine.SpawnActor<AHV_EnemyCharacterBase>(EnemyClass, FTransform(FVector(0.f, 0.f, -20.f)));
		Sight = NewObject<UEnemyLineOfSightComponent>(Enemy);
		Sight->RegisterComponent();
		Test.Player->SetActorLocation(FVector(300.f, 0.f, 0.f));
	}

	FWrenhollowTestWorld Test;
	AHV_EnemyCharacterBase* Enemy = nullptr;
	UEnemyLineOfSightComponent* Sight = nullptr;
};

// The closeness is 1 - distance / range, here 1 - 300 / 1200 = 0.75. It is known in the first
// frame, before any sweep has answered. A blocked sweep clears both sight flags and resets the
// closeness to 1, but the target still counts as in range.
TEST_F(EnemyLineOfSightTest, ClearSweepsSeeThePlayerAndWallsHideIt)
{
	EXPECT_EQ(Sight->CharacterRef, Enemy);
	// The first frame requests the sweep; its result arrives in the next.
	Test.Engine.Tick();
	EXPECT_TRUE(Sight->bTargetIsInRange);
	EXPECT_FALSE(Sight->bHasLOS);
	EXPECT_FLOAT_EQ(Sight->SeenRange, 0.75f);
	Test.Engine.Tick();
	EXPECT_TRUE(Sight->bHasLOS);
	EXPECT_TRUE(Sight->bCanSeeTarget);
	EXPECT_FLOAT_EQ(Sight->SeenRange, 0.75f);

	// With a longer tick interval the component does not check again in the frame the
	// blocked result arrives, so the reset closeness shows.
	Enemy->PrimaryActorTick.TickInterval = 0.5f;
	Test.Engine.TickFrames(2);
	Test.SpawnPost(FVector(150.f, 0.f, 0.f));
	// With a check every 0.5 s, the blocked answer can take many frames to show, so the loop
	// allows 120 frames and stops at the first one without line of sight. Ticking further could
	// let a new check overwrite the reset value.
	for (int32 Frame = 0; Frame < 120 && Sight->bHasLOS; ++Frame)
	{
		Test.Engine.Tick();
	}
	EXPECT_FALSE(Sight->bHasLOS);
	EXPECT_FALSE(Sight->bCanSeeTarget);
	EXPECT_TRUE(Sight->bTargetIsInRange);
	EXPECT_FLOAT_EQ(Sight->SeenRange, 1.f);
}

// Range and height are tested before a sweep is requested, so a refused target leaves bHasLOS at
// its last answer while bCanSeeTarget goes false. Code that wants the current state must therefore
// read bCanSeeTarget.
TEST_F(EnemyLineOfSightTest, TargetsOutOfRangeOrHeightResetWithoutASweep)
{
	Test.Engine.TickFrames(2);
	ASSERT_TRUE(Sight->bCanSeeTarget);
	struct FCase
	{
		FVector PlayerLocation;
		float ExpectedSeenRange;
	};
	// The first place is 100 units above the eye, over the height limit of 50. The second is level
	// with it but 1300 units away, past the range of 1200.
	for (const FCase& Case : {FCase{FVector(300.f, 0.f, 100.f), 1.f}, FCase{FVector(1300.f, 0.f, 0.f), 1.f}})
	{
		Test.Player->SetActorLocation(Case.PlayerLocation);
		Test.Engine.TickFrames(2);
		EXPECT_FALSE(Sight->bTargetIsInRange);
		EXPECT_FALSE(Sight->bCanSeeTarget);
		// The last sweep's answer is kept.
		EXPECT_TRUE(Sight->bHasLOS);
		EXPECT_FLOAT_EQ(Sight->SeenRange, Case.ExpectedSeenRange);
	}

	// Without a player pawn nothing is seen.
	Test.Player->SetActorLocation(FVector(300.f, 0.f, 0.f));
	Test.Controller()->UnPossess();
	Test.Engine.TickFrames(2);
	EXPECT_FALSE(Sight->bTargetIsInRange);
	EXPECT_FLOAT_EQ(Sight->SeenRange, 1.f);
}

TEST_F(EnemyLineOfSightTest, EyesInsideGeometryAreBlockedBeforeSweeping)
{
	Sight->bNeedsOriginTraceCheck = true;
	// A post between the root and the eye: the root-to-eye trace hits it.
	AWrenhollowTestPost* const Ceiling = Test.SpawnPost(FVector(0.f, 0.f, 0.f));
	// Shrunk to a capsule of radius 5 around the eye, the post stays clear of the player and still
	// crosses the trace that climbs from Z -20 to Z 0.
	Ceiling->Capsule->SetCapsuleSize(5.f, 5.f);
	Test.Engine.TickFrames(2);
	EXPECT_FALSE(Sight->bTargetIsInRange);
	EXPECT_FALSE(Sight->bCanSeeTarget);
}

// The component takes its enemy from its owner. Owned by a plain post it finds none, and its flags
// keep their defaults however many frames pass.
TEST_F(EnemyLineOfSightTest, WithoutAnEnemyOwnerTheComponentNeverChecks)
{
	AWrenhollowTestPost* const Post = Test.SpawnPost(FVector(0.f, 500.f, 0.f));
	UEnemyLineOfSightComponent* const Orphan = NewObject<UEnemyLineOfSightComponent>(Post);
	Orphan->RegisterComponent();
	Test.Engine.TickFrames(3);
	EXPECT_EQ(Orphan->CharacterRef, nullptr);
	EXPECT_FALSE(Orphan->bTargetIsInRange);
	EXPECT_FALSE(Orphan->bHasLOS);
}

TEST_F(EnemyLineOfSightTest, CheckerTellsWhetherTheCameraSeesItsPoint)
{
	// Camera, checker and the later post all lie on the line Y = 300, away from the fixture's
	// enemy and player at Y = 0, so only that post can change the answer.
	Test.PlaceCamera(FVector(-500.f, 300.f, 0.f));
	AWrenhollowTestPost* const Holder = Test.SpawnPost(FVector(0.f, 1000.f, 0.f));
	Holder->Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	ULineOfSightCheckerComp* const Checker = NewObject<ULineOfSightCheckerComp>(Holder);
	Checker->RegisterComponent();
	Checker->SetWorldLocation(FVector(500.f, 300.f, 0.f));
	Test.Engine.TickFrames(2);
	EXPECT_TRUE(Checker->bIsCurrentlyVisible);
	Test.SpawnPost(FVector(200.f, 300.f, 0.f));
	Test.Engine.TickFrames(2);
	EXPECT_FALSE(Checker->bIsCurrentlyVisible);
}

// One row of the cone table. Radius is a fraction of the caller's range, and Angle is measured
// from the viewing direction to one side.
struct FConeCase
{
	const char* Name;
	TArray<FHV_AwarenessCone> Cones;
	FVector Target;
	bool bHasLOS;
	bool bExpectedPerceived;
	float ExpectedResult;
};

FHV_AwarenessCone Cone(float Radius, float Angle, float Sensitivity, bool bRequireLOS = false)
{
	FHV_AwarenessCone Result;
	Result.Radius = Radius;
	Result.Angle = Angle;
	Result.Sensitivity = Sensitivity;
	Result.bRequireLOS = bRequireLOS;
	return Result;
}

class AwarenessConeTest : public testing::TestWithParam<FConeCase>
{
protected:
	FTestEngine Engine;
};

TEST_P(AwarenessConeTest, TheStrongestContainingConeAnswers)
{
	const FConeCase& Case = GetParam();
	UEnemyAwarenessProfile* const Profile = NewObject<UEnemyAwarenessProfile>();
	Profile->AggroCones = Case.Cones;
	// The viewpoint at (100, 0, 0) looks along +Y; the caller's range is 1000.
	const FTransform Viewpoint(FRotator(0.f, 90.f, 0.f), FVector(100.f, 0.f, 0.f));
	// Starts as the opposite of the expected answer, so the check fails if EvaluateCones leaves
	// the output unwritten.
	bool bPerceived = !Case.bExpectedPerceived;
	EXPECT_FLOAT_EQ(Profile->EvaluateCones(Viewpoint, FTransform(Case.Target), Case.bHasLOS, bPerceived, 1000.f),
					Case.ExpectedResult);
	EXPECT_EQ(bPerceived, Case.bExpectedPerceived);
}

// A target straight behind is 180 degrees off, inside 200 but outside 45. The reach includes its
// edge: 0.5 * 1000 = 500 holds a target 500 units away, while 0.49 gives 490 and misses. A target
// at the viewpoint has no direction and counts as 90 degrees off, so 90 accepts it and 89 does
// not. A negative sensitivity still perceives, but the strongest value starts from 0. Row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
	Awareness, AwarenessConeTest,
	testing::Values(
		FConeCase{"AllRoundSeesBehind", {Cone(1.f, 200.f, 0.5f)}, FVector(100.f, -500.f, 0.f), false, true, 0.5f},
		FConeCase{"NarrowMissesBehind", {Cone(1.f, 45.f, 0.5f)}, FVector(100.f, -500.f, 0.f), false, false, 0.f},
		FConeCase{"StrongestOfTwo",
				  {Cone(1.f, 45.f, 0.4f), Cone(1.f, 90.f, 0.9f)},
				  FVector(100.f, 500.f, 0.f),
				  false,
				  true,
				  0.9f},
		FConeCase{
			"NegativeSensitivityStaysAtZero", {Cone(1.f, 45.f, -1.f)}, FVector(100.f, 500.f, 0.f), false, true, 0.f},
		FConeCase{"ExactlyAtTheReachIsInside", {Cone(0.5f, 45.f, 1.f)}, FVector(100.f, 500.f, 0.f), false, true, 1.f},
		FConeCase{"BeyondTheReach", {Cone(0.49f, 45.f, 1.f)}, FVector(100.f, 500.f, 0.f), false, false, 0.f},
		FConeCase{"LineOfSightRequired", {Cone(1.f, 45.f, 1.f, true)}, FVector(100.f, 500.f, 0.f), false, false, 0.f},
		FConeCase{"LineOfSightGiven", {Cone(1.f, 45.f, 1.f, true)}, FVector(100.f, 500.f, 0.f), true, true, 1.f},
		FConeCase{
			"AtTheViewpointWithNinetyDegrees", {Cone(1.f, 90.f, 0.3f)}, FVector(100.f, 0.f, 0.f), false, true, 0.3f},
		FConeCase{"AtTheViewpointWithLess", {Cone(1.f, 89.f, 0.3f)}, FVector(100.f, 0.f, 0.f), false, false, 0.f}),
	[](const testing::TestParamInfo<FConeCase>& Info) { return std::string(Info.param.Name); });

// The flags are masked with Access and compared for equality, so a property that is more open than
// its row fails just like one that is too closed. CPF_None means that neither editors nor scripts
// reach the member.
TEST(LineOfSightReflectionTest, ScriptsReadTheOutputsAndOnlyClassDefaultsEditTheTrace)
{
	FTestEngine Engine;
	constexpr EPropertyFlags Access =
		CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	constexpr EPropertyFlags ReadWrite = CPF_BlueprintVisible;
	constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	constexpr EPropertyFlags DefaultsOnly = CPF_Edit | CPF_DisableEditOnInstance;
	struct FRow
	{
		UClass* Class;
		const TCHAR* Name;
		EPropertyFlags Flags;
	};
	const FRow Rows[] = {
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("CharacterRef"), CPF_None},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("bEnabled"), ReadWrite},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("SeenRange"), ReadOnly},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("bHasLOS"), ReadOnly},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("bTargetIsInRange"), ReadOnly},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("bCanSeeTarget"), ReadOnly},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("bNeedsOriginTraceCheck"), DefaultsOnly},
		{UEnemyLineOfSightComponent::StaticClass(), TEXT("LOSCheckRadius"), DefaultsOnly},
		{ULineOfSightCheckerComp::StaticClass(), TEXT("bEnabled"), ReadWrite},
		{ULineOfSightCheckerComp::StaticClass(), TEXT("bIsCurrentlyVisible"), ReadWrite},
	};
	for (const FRow& Row : Rows)
	{
		const FProperty* const Property = Row.Class->FindPropertyByName(Row.Name);
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Row.Name);
		EXPECT_EQ(Property->GetPropertyFlags() & Access, Row.Flags)
			<< TCHAR_TO_UTF8(*Row.Class->GetName()) << "::" << TCHAR_TO_UTF8(Row.Name);
	}
}

// Without cones the range is 0. With radii 0.5 and 2 the larger one decides: 2 * 1000 = 2000.
TEST(AwarenessRangeTest, RealRangeIsTheLargestRadiusTimesTheBase)
{
	FTestEngine Engine;
	UEnemyAwarenessProfile* const Profile = NewObject<UEnemyAwarenessProfile>();
	EXPECT_EQ(Profile->GetRealMaxRangeForProfile(1000.f), 0.f);
	Profile->AggroCones = {Cone(0.5f, 45.f, 1.f), Cone(2.f, 45.f, 1.f)};
	EXPECT_EQ(Profile->GetRealMaxRangeForProfile(1000.f), 2000.f);
	EXPECT_EQ(Profile->HeightRangeMultiplier, 1.f);
}
} // namespace

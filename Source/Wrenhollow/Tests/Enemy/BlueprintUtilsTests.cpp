#include "BlueprintUtils.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/UObjectGlobals.h"
#include "WrenhollowTestWorld.h"

#include <gtest/gtest.h>

namespace
{
class BlueprintUtilsTest : public testing::Test
{
protected:
	BlueprintUtilsTest() : Test()
	{
		// The player stands aside so that it blocks none of the lines below.
		Test.Player->SetActorLocation(FVector(0.f, -5000.f, 0.f));
	}

	AWrenhollowTestPost* SpawnTagged(const FVector& Location, ECollisionResponse Visibility)
	{
		AWrenhollowTestPost* const Post = Test.SpawnPost(Location);
		Post->Tags.Add(TEXT("BlockAOE"));
		Post->Capsule->SetCollisionResponseToChannel(ECC_Visibility, Visibility);
		return Post;
	}

	FWrenhollowTestWorld Test;
	const TArray<AActor*> NoActors;
};

TEST_F(BlueprintUtilsTest, AreaEffectsStopOnlyAtTaggedActorsBeforeTheFirstBlock)
{
	const FVector Start(0.f, 0.f, 0.f);
	const FVector Target(1000.f, 0.f, 0.f);
	EXPECT_TRUE(UBlueprintUtils::AOELOSCheck(Test.World, Target, Start, TraceTypeQuery1, NoActors, false));
	EXPECT_TRUE(UBlueprintUtils::AOELOSCheck(nullptr, Target, Start, TraceTypeQuery1, NoActors, false));

	// An untagged wall in front of a tagged actor: the trace stops at the wall.
	AWrenhollowTestPost* const Wall = Test.SpawnPost(FVector(300.f, 0.f, 0.f));
	AWrenhollowTestPost* const Tagged = SpawnTagged(FVector(600.f, 0.f, 0.f), ECR_Block);
	EXPECT_TRUE(UBlueprintUtils::AOELOSCheck(Test.World, Target, Start, TraceTypeQuery1, NoActors, false));
	// A tagged actor that only overlaps, in front of the wall, stops the effect.
	SpawnTagged(FVector(150.f, 0.f, 0.f), ECR_Overlap);
	EXPECT_FALSE(UBlueprintUtils::AOELOSCheck(Test.World, Target, Start, TraceTypeQuery1, NoActors, false));
	// Ignoring actors and debug drawing do not change the rule.
	const TArray<AActor*> IgnoreWall = {Wall};
	EXPECT_FALSE(UBlueprintUtils::AOELOSCheck(Test.World, Target, Start, TraceTypeQuery1, IgnoreWall, true));
	(void)Tagged;
}

TEST_F(BlueprintUtilsTest, CorridorChecksTryRingsOfStartsUntilOneIsFree)
{
	const FVector Start(0.f, 0.f, 0.f);
	const FVector Target(1000.f, 0.f, 0.f);
	// A thin tagged post right on the centre line: only offset starts get past it.
	AWrenhollowTestPost* const Post = SpawnTagged(FVector(100.f, 0.f, 0.f), ECR_Block);
	Post->Capsule->SetCapsuleSize(5.f, 500.f);
	const FVector Size(0.f, 100.f, 100.f);
	EXPECT_FALSE(UBlueprintUtils::UltraMoveLOSCheck(Test.World, Target, Start, FRotator::ZeroRotator, Size,
													TraceTypeQuery1, NoActors, 0, 8, false));
	EXPECT_FALSE(UBlueprintUtils::UltraMoveLOSCheck(Test.World, Target, Start, FRotator::ZeroRotator, Size,
													TraceTypeQuery1, NoActors, 2, 0, false));
	EXPECT_TRUE(UBlueprintUtils::UltraMoveLOSCheck(Test.World, Target, Start, FRotator::ZeroRotator, Size,
												   TraceTypeQuery1, NoActors, 2, 8, false));
	// A tall post blocks every start whose offset is only vertical (Size.Y 0).
	EXPECT_FALSE(UBlueprintUtils::UltraMoveLOSCheck(Test.World, Target, Start, FRotator::ZeroRotator,
													FVector(1000.f, 0.f, 100.f), TraceTypeQuery1, NoActors, 2, 8,
													false));
	EXPECT_TRUE(UBlueprintUtils::UltraMoveLOSCheck(nullptr, Target, Start, FRotator::ZeroRotator, Size, TraceTypeQuery1,
												   NoActors, 2, 8, false));
}

TEST_F(BlueprintUtilsTest, InteractTracePrefersLowPriAndReachesThroughThinWalls)
{
	AWrenhollowTestPost* const Wall = Test.SpawnPost(FVector(270.f, 0.f, 0.f));
	Wall->Capsule->SetCollisionResponseToChannel(ECC_GameTraceChannel1, ECR_Ignore);
	AWrenhollowTestPost* const Chest = Test.SpawnPost(FVector(320.f, 0.f, 0.f));
	FHitResult Selected;
	// Without a configured interact channel the third trace type is unmapped: nothing blocks it.
	EXPECT_FALSE(UBlueprintUtils::InteractTrace(
		Test.World, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), 100.f, 1.f, TraceTypeQuery3, TraceTypeQuery1, false,
		NoActors, EDrawDebugTrace::None, Selected, false, FLinearColor::Red, FLinearColor::Green, 5.f));
	// Interacting on visibility too: the wall is then both the first interact hit and the blocker.
	EXPECT_TRUE(UBlueprintUtils::InteractTrace(Test.World, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), 0.f, 1.f,
											   TraceTypeQuery1, TraceTypeQuery1, false, NoActors, EDrawDebugTrace::None,
											   Selected, false, FLinearColor::Red, FLinearColor::Green, 5.f));
	EXPECT_EQ(Selected.GetActor(), Wall);
	// Ignoring the wall as self (the context's outer chain) reaches the chest.
	EXPECT_TRUE(UBlueprintUtils::InteractTrace(Wall->Capsule, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), 0.f, 1.f,
											   TraceTypeQuery1, TraceTypeQuery1, false, NoActors, EDrawDebugTrace::None,
											   Selected, true, FLinearColor::Red, FLinearColor::Green, 5.f));
	EXPECT_EQ(Selected.GetActor(), Chest);
	EXPECT_FALSE(UBlueprintUtils::InteractTrace(
		nullptr, FVector::ZeroVector, FVector(1000.f, 0.f, 0.f), 0.f, 1.f, TraceTypeQuery1, TraceTypeQuery1, false,
		NoActors, EDrawDebugTrace::None, Selected, false, FLinearColor::Red, FLinearColor::Green, 5.f));
}

TEST_F(BlueprintUtilsTest, SpawnerVisibilityNeedsDistanceAndALookAway)
{
	Test.PlaceCamera(FVector::ZeroVector);
	AWrenhollowTestPost* const Spawner = Test.SpawnPost(FVector(500.f, 0.f, 0.f));
	Spawner->Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	struct FCase
	{
		FVector SpawnerLocation;
		bool bHasLineOfSight;
		bool bExpected;
	};
	for (const FCase& Case : {
			 FCase{FVector(500.f, 0.f, 0.f), true, false},	 // seen in front
			 FCase{FVector(500.f, 0.f, 0.f), false, true},	 // in front but hidden
			 FCase{FVector(-500.f, 0.f, 0.f), true, true},	 // behind the camera
			 FCase{FVector(-100.f, 0.f, 0.f), true, false},	 // exactly at the minimum
			 FCase{FVector(-1000.f, 0.f, 0.f), true, false}, // exactly at the maximum
		 })
	{
		Spawner->SetActorLocation(Case.SpawnerLocation);
		EXPECT_EQ(UBlueprintUtils::CheckSpawnerVis(Spawner, 100.f, 1000.f, Case.bHasLineOfSight, false), Case.bExpected)
			<< TCHAR_TO_UTF8(*Case.SpawnerLocation.ToString());
	}
	// The initial spawn measures to the pawn and ignores the view.
	Test.Player->SetActorLocation(FVector(0.f, 0.f, 0.f));
	Spawner->SetActorLocation(FVector(500.f, 0.f, 0.f));
	EXPECT_TRUE(UBlueprintUtils::CheckSpawnerVis(Spawner, 100.f, 1000.f, true, true));
	EXPECT_FALSE(UBlueprintUtils::CheckSpawnerVis(Spawner, 100.f, 400.f, false, true));
	EXPECT_FALSE(UBlueprintUtils::CheckSpawnerVis(nullptr, 100.f, 1000.f, true, false));

	EXPECT_TRUE(UBlueprintUtils::CheckSpawnerMaxDist(Spawner, 600.f));
	EXPECT_FALSE(UBlueprintUtils::CheckSpawnerMaxDist(Spawner, 500.f));
	EXPECT_FALSE(UBlueprintUtils::CheckSpawnerMaxDist(nullptr, 500.f));
}

TEST_F(BlueprintUtilsTest, CameraFacingIsAStrictDotProductTest)
{
	Test.PlaceCamera(FVector::ZeroVector, 90.f);
	AWrenhollowTestPost* const Actor = Test.SpawnPost(FVector(0.f, 500.f, 0.f));
	EXPECT_TRUE(UBlueprintUtils::IsCameraFacingActor(Actor, 0.f));
	EXPECT_FALSE(UBlueprintUtils::IsCameraFacingActor(Actor, 1.f));
	Actor->SetActorLocation(FVector(0.f, -500.f, 0.f));
	EXPECT_FALSE(UBlueprintUtils::IsCameraFacingActor(Actor, 0.f));
	Actor->SetActorLocation(FVector(500.f, 0.f, 0.f));
	EXPECT_FALSE(UBlueprintUtils::IsCameraFacingActor(Actor, 0.f)) << "on the view plane";
	EXPECT_FALSE(UBlueprintUtils::IsCameraFacingActor(nullptr, -1.f));
}

TEST_F(BlueprintUtilsTest, HeadLookWeightsFollowTheAngleAndEaseAtFivePerSecond)
{
	AWrenhollowTestPost* const Owner = Test.SpawnPost(FVector(0.f, 10000.f, 0.f));
	USkeletalMeshComponent* const Mesh = NewObject<USkeletalMeshComponent>(Owner);
	Mesh->RegisterComponent();
	Mesh->SetWorldLocation(FVector(0.f, 0.f, -45.f));
	AWrenhollowTestPost* const Target = Test.SpawnPost(FVector(500.f, 0.f, -90.f));
	float Weight = 0.f;
	FVector Pos;
	FVector Unsmoothed;
	// Straight ahead: the weight moves a tenth of the way (5 x 0.02 s) towards 1.
	UBlueprintUtils::HandleHeadLookTarget(FVector::ZeroVector, true, 0.f, 0.02f, FTransform::Identity, Mesh, NAME_None,
										  Target, Weight, Pos, Unsmoothed);
	EXPECT_NEAR(Weight, 0.1f, 1e-4f);
	EXPECT_TRUE(Unsmoothed.Equals(FVector(700.f, 0.f, -45.f), 0.1f));
	EXPECT_TRUE(Pos.Equals(Unsmoothed * 0.1f, 0.1f));
	// To the side: towards 0; not looking: towards 0.
	Target->SetActorLocation(FVector(0.f, 500.f, -90.f));
	UBlueprintUtils::HandleHeadLookTarget(FVector::ZeroVector, true, 1.f, 0.02f, FTransform::Identity, Mesh, NAME_None,
										  Target, Weight, Pos, Unsmoothed);
	EXPECT_NEAR(Weight, 0.9f, 1e-4f);
	UBlueprintUtils::HandleHeadLookTarget(FVector::ZeroVector, false, 0.5f, 1.f, FTransform::Identity, Mesh, NAME_None,
										  Target, Weight, Pos, Unsmoothed);
	EXPECT_NEAR(Weight, 0.f, 1e-4f);
	// Missing mesh or target: everything zero.
	UBlueprintUtils::HandleHeadLookTarget(FVector(1.f), true, 0.5f, 0.02f, FTransform::Identity, nullptr, NAME_None,
										  Target, Weight, Pos, Unsmoothed);
	EXPECT_EQ(Weight, 0.f);
	EXPECT_EQ(Pos, FVector::ZeroVector);
	EXPECT_EQ(Unsmoothed, FVector::ZeroVector);
}
} // namespace

/*
 * Checks the helpers of UKW_BPHelpers that query the world: actors of a streamed level, the local
 * weight of a post-process volume, and the editor session and print helpers as they behave in a
 * game. The fixture builds the scenery. AddLevel registers an empty map and adds a streaming level
 * for it, which loads only once a test asks for it and ticks the engine; SpawnVolume makes a box
 * of known size, so distances can be worked out by hand.
 */
#include "Components/BrushComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/PostProcessVolume.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "KW_BPHelpers.h"
#include "Logging/LogCaptureTestHooks.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"

#include <gtest/gtest.h>

namespace
{
class KW_BPHelpersQueriesTest : public testing::Test
{
protected:
	KW_BPHelpersQueriesTest() { World = Engine.StartGame(); }

	/** A dynamic streaming level of an empty map, not yet loaded. */
	ULevelStreamingDynamic* AddLevel(const TCHAR* Name)
	{
		const FString PackageName = FString(TEXT("/Game/Maps/")) + Name;
		// The package gets no content; it is registered so that the later load finds a map under
		// this name.
		FAssetStore::Get().RegisterLevelPackage(PackageName, [](UPackage*) {});
		ULevelStreamingDynamic* const Level =
			NewObject<ULevelStreamingDynamic>(World, ULevelStreamingDynamic::StaticClass(), NAME_None, RF_Transient);
		// The asset path names the package and then the world inside it, for example
		// /Game/Maps/Sub.Sub.
		Level->SetWorldAsset(TSoftObjectPtr<UWorld>(FSoftObjectPath(PackageName + TEXT(".") + Name)));
		World->AddStreamingLevel(Level);
		return Level;
	}

	template <typename T>
	T* SpawnIn(ULevel* Level)
	{
		FActorSpawnParameters Parameters;
		// Without this the actor would go to the world's current level and not into the streamed
		// one.
		Parameters.OverrideLevel = Level;
		return World->SpawnActor<T>(Parameters);
	}

	/** A post-process volume whose box reaches 100 units from the origin on every axis. */
	APostProcessVolume* SpawnVolume(float BlendRadius)
	{
		APostProcessVolume* const Volume = Engine.SpawnActor<APostProcessVolume>();
		Volume->GetBrushComponent()->BrushExtent = FVector(100.f);
		// Has to follow the new extent, because bounds are stored and do not follow a changed
		// field by themselves.
		Volume->GetBrushComponent()->UpdateBounds();
		Volume->BlendRadius = BlendRadius;
		return Volume;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(KW_BPHelpersQueriesTest, ActorsOfTheLoadedLevelAreAppendedByClassInTheLevelsOrder)
{
	ULevelStreamingDynamic* const Streaming = AddLevel(TEXT("Sub"));
	AActor* const Existing = Engine.SpawnActor<AActor>();
	// Begins with one actor in it, so that appending, leaving alone and emptying can be told
	// apart.
	TArray<AActor*> Found = {Existing};

	UKW_BPHelpers::FindActorsOfClassInLevelInstance(Streaming, AActor::StaticClass(), Found);
	EXPECT_EQ(Found, TArray<AActor*>({Existing})) << "no loaded level: left as it was";

	Streaming->SetShouldBeLoaded(true);
	// Loading happens during ticks and not in the setter; the assertion below confirms that three
	// frames were enough.
	Engine.TickFrames(3);
	ULevel* const Level = Streaming->GetLoadedLevel();
	ASSERT_NE(Level, nullptr);
	AActor* const Plain = SpawnIn<AActor>(Level);
	// Spawned between two plain actors, which tests the class filter and the order at once. The
	// pawn spawned through Engine below lies outside the streamed level and must not be found.
	APawn* const Pawn = SpawnIn<APawn>(Level);
	AActor* const Second = SpawnIn<AActor>(Level);
	Engine.SpawnActor<APawn>();

	UKW_BPHelpers::FindActorsOfClassInLevelInstance(Streaming, nullptr, Found);
	EXPECT_EQ(Found, TArray<AActor*>({Existing})) << "no class: left as it was";

	UKW_BPHelpers::FindActorsOfClassInLevelInstance(Streaming, APawn::StaticClass(), Found);
	EXPECT_EQ(Found, TArray<AActor*>({Existing, Pawn})) << "appended, only from the streamed level";

	TArray<AActor*> All;
	UKW_BPHelpers::FindActorsOfClassInLevelInstance(Streaming, AActor::StaticClass(), All);
	// At least three, not exactly three, because a level may hold actors of its own such as its
	// world settings.
	ASSERT_GE(All.Num(), 3);
	EXPECT_LT(All.IndexOfByKey(Plain), All.IndexOfByKey(Pawn));
	EXPECT_LT(All.IndexOfByKey(Pawn), All.IndexOfByKey(Second));
	EXPECT_FALSE(All.Contains(Existing));

	// The one case that clears the caller's array. A missing class or a level not yet loaded
	// leaves the content alone, so callers cannot treat these failures alike.
	UKW_BPHelpers::FindActorsOfClassInLevelInstance(nullptr, AActor::StaticClass(), Found);
	EXPECT_TRUE(Found.IsEmpty()) << "no streaming object: emptied";
}

TEST_F(KW_BPHelpersQueriesTest, TheLocalWeightFallsLinearlyAcrossTheBlendRadius)
{
	// The box ends at 100, so x = 125 is 25 outside and a radius of 100 gives 1 - 25 / 100 = 0.75.
	// A radius below 1 has no slope: with 0.5 the weight is 1 at distance 0.25 and 0 at distance
	// 1. A negative radius gives 0 even inside, where the distance of 0 already exceeds it.
	const struct
	{
		float BlendRadius;
		FVector Point;
		float Expected;
	} Cases[] = {
		{100.f, FVector(50.f, 0.f, 0.f), 1.f},	{100.f, FVector(125.f, 0.f, 0.f), 0.75f},
		{100.f, FVector(200.f, 0.f, 0.f), 0.f}, {100.f, FVector(250.f, 0.f, 0.f), 0.f},
		{0.5f, FVector(0.f, 0.f, 0.f), 1.f},	{0.5f, FVector(100.25f, 0.f, 0.f), 1.f},
		{0.5f, FVector(101.f, 0.f, 0.f), 0.f},	{0.f, FVector(0.f, 0.f, 0.f), 1.f},
		{-10.f, FVector(0.f, 0.f, 0.f), 0.f},	{1.f, FVector(100.5f, 0.f, 0.f), 0.5f},
	};
	for (const auto& Case : Cases)
	{
		APostProcessVolume* const Volume = SpawnVolume(Case.BlendRadius);
		EXPECT_NEAR(UKW_BPHelpers::GetPostProcessVolumeLocalWeight(Volume, Case.Point), Case.Expected, 1e-5f)
			<< "radius " << Case.BlendRadius << " at x = " << Case.Point.X;
	}
}

TEST_F(KW_BPHelpersQueriesTest, TheLocalWeightIgnoresTheVolumesOwnSwitchesAndNeedsABrush)
{
	APostProcessVolume* const Volume = SpawnVolume(100.f);
	Volume->BlendWeight = 0.2f;
	Volume->bEnabled = false;
	// The same 0.75 as in the table: multiplying by the blend weight would give 0.15, and
	// respecting the disabled state would give 0.
	EXPECT_NEAR(UKW_BPHelpers::GetPostProcessVolumeLocalWeight(Volume, FVector(125.f, 0.f, 0.f)), 0.75f, 1e-5f);
	Volume->bUnbound = true;
	// Far beyond the box and its blend radius, an unbound volume still has full weight, as no
	// distance is taken into account.
	EXPECT_EQ(UKW_BPHelpers::GetPostProcessVolumeLocalWeight(Volume, FVector(1e5f, 0.f, 0.f)), 1.f);

	// Spawned without SpawnVolume, so no box has been set up for it.
	APostProcessVolume* const Brushless = Engine.SpawnActor<APostProcessVolume>();
	EXPECT_EQ(UKW_BPHelpers::GetPostProcessVolumeLocalWeight(Brushless, FVector::ZeroVector), 0.f)
		<< "no distance can be measured";
	EXPECT_EQ(UKW_BPHelpers::GetPostProcessVolumeLocalWeight(nullptr, FVector::ZeroVector), 0.f);
}

TEST_F(KW_BPHelpersQueriesTest, TheGameIsNeverAnEditorSessionAndPrintsNothing)
{
	// The flag is the state asked about: false asks whether no session is running, which is true
	// in a game, with or without a world.
	EXPECT_TRUE(UKW_BPHelpers::IsPIERunning(World, false));
	EXPECT_FALSE(UKW_BPHelpers::IsPIERunning(World, true));
	EXPECT_TRUE(UKW_BPHelpers::IsPIERunning(nullptr, false));

	// Opened before the prints, so it would catch a line from either of them. The three flags
	// passed as true do not bring any output.
	FScopedLogCapture Capture;
	UKW_BPHelpers::KW_PrintString(World, TEXT("hello"), true, true, true, FLinearColor::Red, 2.f);
	UKW_BPHelpers::KW_PrintText(World, FText::FromString(TEXT("hello")), true, true, true, FLinearColor::Red, 2.f);
	EXPECT_TRUE(Capture.GetLines().IsEmpty());
}
} // namespace

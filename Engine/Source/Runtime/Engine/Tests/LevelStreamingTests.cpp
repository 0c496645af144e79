/*
 * Drives streaming levels through loading, showing, hiding and unloading in a running world, and
 * checks both the frame each change lands on and what the world's level list holds. The fixture
 * starts a game and adds streaming levels to its world. A test then sets the wanted state on a
 * level, which changes nothing by itself, and lets the world act on it either by ticking the
 * engine or by flushing level streaming. Log captures are opened before the load they watch, so
 * that its warnings can be counted.
 */
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Logging/LogCaptureTestHooks.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
class FLevelStreamingTest : public testing::Test
{
protected:
	FLevelStreamingTest() { World = Engine.StartGame(); }

	/** A streaming level of "/Game/Maps/<Name>", registered in the content store unless bMissing. */
	ULevelStreamingDynamic* AddLevel(const TCHAR* Name, int32 Delay = 0, bool bMissing = false)
	{
		const FString PackageName = FString(TEXT("/Game/Maps/")) + Name;
		if (!bMissing)
		{
			// The builder adds nothing to the package, so a level made here loads as an empty one.
			// That is enough for tests that look only at streaming state.
			FAssetStore::Get().RegisterLevelPackage(PackageName, [](UPackage*) {});
		}
		ULevelStreamingDynamic* const Level =
			NewObject<ULevelStreamingDynamic>(World, ULevelStreamingDynamic::StaticClass(), NAME_None, RF_Transient);
		// The path names the package and then the map in it, so "Sub" becomes
		// "/Game/Maps/Sub.Sub".
		Level->SetWorldAsset(TSoftObjectPtr<UWorld>(FSoftObjectPath(PackageName + TEXT(".") + Name)));
		Level->StreamingFrameDelay = Delay;
		World->AddStreamingLevel(Level);
		return Level;
	}

	/** Frames until Done holds (at most Limit; Limit + 1 when it never does). */
	template <typename PredicateType>
	int32 FramesUntil(PredicateType&& Done, int32 Limit = 50)
	{
		// The tick comes before the check, so the result is at least 1 even when Done already held
		// on entry. With the default limit a condition that never holds gives 51, which no
		// expected count here equals.
		for (int32 Frame = 1; Frame <= Limit; ++Frame)
		{
			Engine.Tick();
			if (Done())
			{
				return Frame;
			}
		}
		return Limit + 1;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

class FLevelStreamingDelayTest : public FLevelStreamingTest, public testing::WithParamInterface<int32>
{
};

TEST_P(FLevelStreamingDelayTest, LoadingAndEachVisibilityChangeWaitTheDelay)
{
	const int32 Delay = GetParam();
	ULevelStreamingDynamic* const Level = AddLevel(TEXT("Sub"), Delay);
	EXPECT_EQ(Level->GetLoadedLevel(), nullptr);
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	EXPECT_FALSE(Level->IsLevelVisible()) << "nothing happens before the streaming update";
	// Loading and showing each wait Delay frames, and one more frame finishes the work: delays of
	// 0, 1 and 3 give 1, 3 and 7 frames.
	EXPECT_EQ(FramesUntil([Level] { return Level->IsLevelVisible(); }), 2 * Delay + 1);
	ULevel* const Loaded = Level->GetLoadedLevel();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_TRUE(World->GetLevels().Contains(Loaded));
	EXPECT_EQ(Loaded->OwningWorld, World);

	Level->SetShouldBeVisible(false);
	EXPECT_TRUE(Level->ShouldBeLoaded());
	// Hiding has a single wait, so a delay of 3 takes 4 frames. The load target is still set,
	// which is why the level stays loaded after it leaves the world.
	EXPECT_EQ(FramesUntil([Level] { return !Level->IsLevelVisible(); }), Delay + 1);
	EXPECT_FALSE(World->GetLevels().Contains(Loaded));
	EXPECT_EQ(Level->GetLoadedLevel(), Loaded) << "still loaded";

	Level->SetShouldBeLoaded(false);
	// Unloading does not wait for the delay: one tick is enough even when Delay is 3.
	Engine.Tick();
	EXPECT_EQ(Level->GetLoadedLevel(), nullptr);
}

// The suffix generator has to give unique names of letters, digits and underscores, for example
// "After3Frames".
INSTANTIATE_TEST_SUITE_P(Delays, FLevelStreamingDelayTest, testing::Values(0, 1, 3),
						 [](const testing::TestParamInfo<int32>& Info)
						 { return "After" + std::to_string(Info.param) + "Frames"; });

TEST_F(FLevelStreamingTest, FullFlushCompletesEverythingAtOnce)
{
	ULevelStreamingDynamic* const Slow = AddLevel(TEXT("Slow"), 10);
	ULevelStreamingDynamic* const Hidden = AddLevel(TEXT("Hidden"), 10);
	Slow->SetShouldBeLoaded(true);
	Slow->SetShouldBeVisible(true);
	Hidden->SetShouldBeLoaded(true);
	// A flush of type None leaves the pending load alone, while the Full flush below finishes it
	// without a single tick, despite the delay of 10 frames.
	World->FlushLevelStreaming(EFlushLevelStreamingType::None);
	EXPECT_FALSE(Slow->IsLevelLoaded());
	World->FlushLevelStreaming(EFlushLevelStreamingType::Full);
	EXPECT_TRUE(Slow->IsLevelVisible());
	// Hidden was asked to load but not to show, so even a full flush must leave it invisible.
	EXPECT_TRUE(Hidden->IsLevelLoaded());
	EXPECT_FALSE(Hidden->IsLevelVisible());
	EXPECT_EQ(World->GetStreamingLevels(), TArray<ULevelStreaming*>({Slow, Hidden}));
}

TEST_F(FLevelStreamingTest, NeverVisibleLevelLoadsButStaysHidden)
{
	ULevelStreamingDynamic* const Level = AddLevel(TEXT("Stuck"));
	Level->bNeverBecomesVisible = true;
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	// Both ways of advancing are tried, and the flush has to return although the visible target
	// can never be reached.
	Engine.TickFrames(5);
	World->FlushLevelStreaming();
	EXPECT_TRUE(Level->IsLevelLoaded());
	EXPECT_FALSE(Level->IsLevelVisible());
	EXPECT_TRUE(Level->ShouldBeVisible()) << "the target stays what the caller asked";
}

TEST_F(FLevelStreamingTest, UnknownPackageFailsWithAWarningAndStaysUnloaded)
{
	FScopedLogCapture Log;
	// Passing true skips the registration, so the store has no package under this name.
	ULevelStreamingDynamic* const Level = AddLevel(TEXT("Nowhere"), 0, true);
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	World->FlushLevelStreaming();
	// The load target is still set during these ticks, so a load tried again on each frame would
	// push the warning count above one.
	Engine.TickFrames(3);
	EXPECT_FALSE(Level->IsLevelLoaded());
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::FailedToLoad);
	EXPECT_EQ(Log.Count(FName(TEXT("LogLevelStreaming")), ELogVerbosity::Warning, TEXT("/Game/Maps/Nowhere")), 1)
		<< "one warning, not one per frame";
	// Withdrawing the request is what takes the level out of FailedToLoad; one tick then brings it
	// back to Unloaded.
	Level->SetShouldBeLoaded(false);
	Engine.Tick();
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::Unloaded);
}

// A streaming level's map package that holds no level (its file cut short
// before it) still loads, as an empty level, but is named in a warning.
TEST_F(FLevelStreamingTest, AMapPackageWithoutALevelLoadsEmptyWithAWarning)
{
	FScopedLogCapture Log;
	// AddLevel registers a package whose builder creates nothing, which is exactly a map package
	// without a level.
	ULevelStreamingDynamic* const Level = AddLevel(TEXT("Hollowed"));
	Level->SetShouldBeLoaded(true);
	World->FlushLevelStreaming();
	EXPECT_TRUE(Level->IsLevelLoaded());
	EXPECT_EQ(Log.Count(FName(TEXT("LogLevelStreaming")), ELogVerbosity::Warning,
						TEXT("the map package '/Game/Maps/Hollowed' holds no level")),
			  1);
}

TEST_F(FLevelStreamingTest, PackageNameToLoadAndThePackagesOwnLevel)
{
	FAssetStore::Get().RegisterLevelPackage(
		TEXT("/Game/Maps/Built"),
		[](UPackage* Package)
		{
			UObject* const Map = NewObject<UObject>(Package, UObject::StaticClass(), FName(TEXT("Built")));
			NewObject<ULevel>(Map, ULevel::StaticClass(), FName(TEXT("PersistentLevel")));
		});
	// "Instance" is deliberately left unregistered, so the load can succeed only by way of
	// PackageNameToLoad.
	ULevelStreamingDynamic* const Level = AddLevel(TEXT("Instance"), 0, true);
	Level->PackageNameToLoad = FName(TEXT("/Game/Maps/Built"));
	EXPECT_EQ(Level->GetWorldAssetPackageName(), TEXT("/Game/Maps/Instance"));
	Level->SetShouldBeLoaded(true);
	World->FlushLevelStreaming();
	ASSERT_NE(Level->GetLoadedLevel(), nullptr);
	// The outer's name shows that the level built inside the package was taken, not an empty one
	// made in its place.
	EXPECT_EQ(Level->GetLoadedLevel()->GetOuter()->GetName(), TEXT("Built"));
}

TEST_F(FLevelStreamingTest, ForceUnloadAndRemovalTakeLevelsOut)
{
	ULevelStreamingDynamic* const First = AddLevel(TEXT("First"));
	ULevelStreamingDynamic* const Second = AddLevel(TEXT("Second"));
	for (ULevelStreamingDynamic* Level : {First, Second})
	{
		Level->SetShouldBeLoaded(true);
		Level->SetShouldBeVisible(true);
	}
	World->FlushLevelStreaming();
	// Fetched before the removal, because afterwards it serves to look for the level in the
	// world's list.
	ULevel* const SecondLevel = Second->GetLoadedLevel();
	EXPECT_TRUE(World->RemoveStreamingLevelAt(1));
	// One streaming level is left at this point, so index 5 is out of range and must be refused
	// without changing the list.
	EXPECT_FALSE(World->RemoveStreamingLevelAt(5));
	EXPECT_FALSE(World->GetLevels().Contains(SecondLevel));
	EXPECT_EQ(World->GetStreamingLevels(), TArray<ULevelStreaming*>({First}));

	// Forcing the unload overrides the targets without clearing them. Once it is lifted, First
	// loads and shows again within one tick, with no new request.
	World->SetShouldForceUnloadStreamingLevels(true);
	Engine.Tick();
	EXPECT_FALSE(First->IsLevelLoaded());
	EXPECT_EQ(World->GetLevels().Num(), 1) << "only the persistent level";
	World->SetShouldForceUnloadStreamingLevels(false);
	Engine.Tick();
	EXPECT_TRUE(First->IsLevelVisible());
}
} // namespace

// A warm frame of the sample map makes no heap allocation on the game thread,
// however many wolves are about: every path a frame runs keeps what it needs
// (lists, scratch arrays, timer buckets, looked-up variables and exports,
// strings, paths of moves) from the frames before. The level manager
// announces the shown level on every tick: the hollow's script reads the
// name in place. Writes of the boot's saves land before the frames are
// counted. Under the address sanitizer the pools hand every block back, so
// there the count says nothing and is skipped.
#include "ContentSessionFixture.h"
#include "Data/BP_EnemyData_C.h"
#include "Engine/World.h"
#include "Enemy/BP_Enemy_C.h"
#include "EngineUtils.h"
#include "HAL/AddressSanitizer.h"
#include "HeapAllocationCount.h"
#include "Levels/HV_LevelManager.h"
#include "SaveGameSystem.h"

/** Counts the level manager's announcements of shown levels, without copying their names. */
UCLASS()
class UShownLevelCounter : public UObject
{
	DECLARE_UCLASS(UShownLevelCounter, UObject)
public:
	UFUNCTION()
	void OnBecameVisible(const FString& LevelName) { ++Announcements; }

	int32 Announcements = 0;
};

IMPLEMENT_UCLASS(UShownLevelCounter, "/Script/WrenhollowContentTests")
{
	Builder.Function(TEXT("OnBecameVisible"), &UShownLevelCounter::OnBecameVisible, FUNC_None, {TEXT("LevelName")});
}

namespace
{
constexpr int32 CountedFrames = 120;
// The hollow's floor, inside its walls, with room left at the player's start.
constexpr float FloorMinX = 500.0f;
constexpr float FloorMaxX = 9300.0f;
constexpr float FloorHalfWidth = 1050.0f;
constexpr int32 Rows = 10;

struct FWarmFrameCase
{
	const char* Label;
	int32 Enemies;
};

class FWarmFrameAllocationTest : public testing::TestWithParam<FWarmFrameCase>
{
};

/** Count wolves in Rows rows over the hollow's floor. */
void AddWolves(UWorld& World, int32 Count)
{
	UBP_EnemyData_C* const Data =
		LoadObject<UBP_EnemyData_C>(nullptr, TEXT("/Game/Data/Enemies/DA_Enemy_Wolf.DA_Enemy_Wolf"));
	ASSERT_NE(Data, nullptr);
	const int32 Columns = FMath::Max(1, (Count + Rows - 1) / Rows);
	const float SpacingX = (FloorMaxX - FloorMinX) / float(FMath::Max(1, Columns - 1));
	const float SpacingY = 2.0f * FloorHalfWidth / float(Rows - 1);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FVector Location(FloorMinX + SpacingX * float(Index % Columns),
							   -FloorHalfWidth + SpacingY * float(Index / Columns), 100.0f);
		ABP_Enemy_C* const Enemy = World.SpawnActor<ABP_Enemy_C>(ABP_Enemy_C::StaticClass(), FTransform(Location));
		ASSERT_NE(Enemy, nullptr);
		Enemy->SetEnemyData(Data, 0.0f);
	}
}

int32 CountWolves(UWorld& World)
{
	int32 Count = 0;
	for (TActorIterator<ABP_Enemy_C> It(&World); It; ++It)
	{
		++Count;
	}
	return Count;
}

/** Frames until the boot's saves, and the challenge saves they held back, have been written and answered. */
void LandPendingSaves(FContentSession& Session)
{
	for (int32 Round = 0; Round < 4; ++Round)
	{
		ISaveGameSystem::Get().WaitForPendingWrites();
		Session.Advance(0.25f);
	}
}

TEST_P(FWarmFrameAllocationTest, AWarmFrameAllocatesNothing)
{
	if (WITH_ADDRESS_SANITIZER)
	{
		GTEST_SKIP() << "under the address sanitizer the object and binding pools give every block back to the system";
	}
	FContentSession Session(1, FString(), TEXT("-NoSession"));
	UWorld* const World = Session.GetWorld();
	ASSERT_NE(World, nullptr);
	AHV_LevelManager* const LevelManager = AHV_LevelManager::GetLevelManager(World);
	ASSERT_NE(LevelManager, nullptr);
	UShownLevelCounter* const Counter = NewObject<UShownLevelCounter>();
	LevelManager->OnLevelBecameVisible.AddDynamic(Counter, &UShownLevelCounter::OnBecameVisible);
	AddWolves(*World, GetParam().Enemies);
	Session.Advance(2.0f);
	LandPendingSaves(Session);
	// The map's own wolves are about as well.
	const int32 Wolves = CountWolves(*World);
	ASSERT_GE(Wolves, GetParam().Enemies);

	Counter->Announcements = 0;
	const int64 Before = GetThreadAllocationCount();
	Session.Advance(float(CountedFrames) * FContentSession::Step);
	const int64 Allocations = GetThreadAllocationCount() - Before;

	EXPECT_EQ(Allocations, 0) << double(Allocations) / double(CountedFrames) << " allocations per frame";
	EXPECT_GE(Counter->Announcements, CountedFrames) << "the shown level is announced on every frame";
	EXPECT_EQ(CountWolves(*World), Wolves);
}

INSTANTIATE_TEST_SUITE_P(Enemies, FWarmFrameAllocationTest,
						 testing::Values(FWarmFrameCase{"NoWolves", 0}, FWarmFrameCase{"TenWolves", 10},
										 FWarmFrameCase{"HundredWolves", 100},
										 FWarmFrameCase{"ThousandWolves", 1000}),
						 [](const testing::TestParamInfo<FWarmFrameCase>& Info)
						 { return std::string(Info.param.Label); });
} // namespace

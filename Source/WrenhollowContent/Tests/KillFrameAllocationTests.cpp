// The frames in which the player kills a wolf, and those in which the engine
// collects garbage, once kills and collections have run before. A kill's
// notes in the session log, its challenge stat with the Steam statistics it
// sends, and the challenge store it starts (both files serialised, written
// by a worker and answered on the game thread) keep their tables, names and
// paths from the kills before; a collection keeps its lists. Counted on
// every thread, since the files are written on a worker. Under the address
// sanitizer the pools hand every block back, so there the count says
// nothing and is skipped.
#include "ContentSessionFixture.h"
#include "Data/BP_EnemyData_C.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Enemy/BP_Enemy_C.h"
#include "HAL/AddressSanitizer.h"
#include "HeapAllocationCount.h"
#include "Player/BP_PlayerCharacter_C.h"
#include "SaveGameSystem.h"
#include "SteamBridgeUtils.h"
#include "UObject/WeakObjectPtrTemplates.h"

namespace
{
constexpr float KillSeconds = 5.0f;
constexpr int32 WarmKills = 3;
// Frequent enough for a few collections in each span of frames below.
constexpr float CollectionSeconds = 0.25f;
// What a kill asks of the heap, on every thread: nothing as a rule; one
// allocation spared for the odd run, as the writer's thread and the game
// thread interleave.
constexpr int64 KillAllocationCeiling = 1;

class FKillFrameAllocationTest : public testing::Test
{
protected:
	void SetUp() override
	{
		if (WITH_ADDRESS_SANITIZER)
		{
			GTEST_SKIP() << "under the address sanitizer the object and binding pools give every block back to the system";
		}
		ASSERT_NE(Session.GetPlayer(), nullptr);
		ASSERT_TRUE(USteamBridgeUtils::IsSteamEnabled()) << "the game's kills store their statistics through Steam";
		GEngine->TimeBetweenPurgingPendingKillObjects = CollectionSeconds;
		Session.Advance(2.0f);
		for (int32 Kill = 0; Kill < WarmKills; ++Kill)
		{
			ASSERT_TRUE(KillAWolf());
			LandPendingSaves();
		}
	}

	/** A wolf of one hit point beside the player, which the player's next swing kills. */
	TWeakObjectPtr<ABP_Enemy_C> AddWolfBesideThePlayer()
	{
		UBP_EnemyData_C* const Data =
			LoadObject<UBP_EnemyData_C>(nullptr, TEXT("/Game/Data/Enemies/DA_Enemy_Wolf.DA_Enemy_Wolf"));
		const FVector Where = Session.GetPlayer()->GetActorLocation() + FVector(60.0f, 0.0f, 0.0f);
		ABP_Enemy_C* const Wolf =
			Session.GetWorld()->SpawnActor<ABP_Enemy_C>(ABP_Enemy_C::StaticClass(), FTransform(Where));
		if (Wolf != nullptr && Data != nullptr)
		{
			Wolf->SetEnemyData(Data, 1.0f);
		}
		return Wolf;
	}

	bool KillAWolf()
	{
		const TWeakObjectPtr<ABP_Enemy_C> Wolf = AddWolfBesideThePlayer();
		return Wolf.IsValid() && RunTheKill(Wolf);
	}

	/** Frames until the player has killed Wolf; false when it still lives after KillSeconds. */
	bool RunTheKill(const TWeakObjectPtr<ABP_Enemy_C>& Wolf)
	{
		return Session.AdvanceUntil([&Wolf] { return !Wolf.IsValid() || Wolf->bDead; }, KillSeconds);
	}

	/** Frames until the challenge files the kill started have been written and answered. */
	void LandPendingSaves()
	{
		for (int32 Round = 0; Round < 4; ++Round)
		{
			ISaveGameSystem::Get().WaitForPendingWrites();
			Session.Advance(CollectionSeconds);
		}
	}

	FContentSession Session{1, FString(), TEXT("-NoSession")};
};

TEST_F(FKillFrameAllocationTest, AKillAndItsChallengeStoreAllocateNoMoreThanTheirHandOffs)
{
	const TWeakObjectPtr<ABP_Enemy_C> Wolf = AddWolfBesideThePlayer();
	ASSERT_TRUE(Wolf.IsValid());
	ASSERT_FALSE(Wolf->EnemyData->KillChallenge.IsNone()) << "the wolf's kill is a challenge stat, which a store follows";

	const int64 Before = GetAllocationCount();
	ASSERT_TRUE(RunTheKill(Wolf));
	LandPendingSaves();
	const int64 Allocations = GetAllocationCount() - Before;

	EXPECT_LE(Allocations, KillAllocationCeiling) << Allocations << " allocations";
}

TEST_F(FKillFrameAllocationTest, FramesWithACollectionAllocateNothing)
{
	ASSERT_TRUE(KillAWolf());
	LandPendingSaves();
	const TWeakObjectPtr<UObject> Garbage = NewObject<UObject>();

	const int64 Before = GetAllocationCount();
	Session.Advance(2.0f * CollectionSeconds);
	const int64 Allocations = GetAllocationCount() - Before;

	EXPECT_FALSE(Garbage.IsValid()) << "a collection ran in the frames counted";
	EXPECT_EQ(Allocations, 0);
}
} // namespace

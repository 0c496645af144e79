/*
 * Rolls for item drops and checks the result against two traces: the counters kept in the active
 * save's drop cache and the state of the "Drops" random pool. A test seeds or reads a cache entry
 * by source and index, makes the static roll call and compares the entry afterwards. An unchanged
 * pool state shows that no random number was drawn. Refused calls must leave the cache empty.
 */
#include "Items/HV_ItemDropSystem.h"
#include "KW_RandomSubsystem.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"
#include "WrenhollowGameFixture.h"

namespace
{
class FItemDropTest : public FWrenhollowGameTest
{
protected:
	// Looking up an unknown key adds an entry, so a test that expects an empty cache has to read
	// the map itself.
	FHV_DropCacheEntry& Entry(FName Source, int32 Index)
	{
		return UHV_SaveGameUtils::GetActiveBaseSave(GameInstance)->DropCache.FindOrAdd(FHV_DropCacheKey{Source, Index});
	}

	// The "Drops" pool's state, to see whether a roll drew from it.
	static std::array<uint32, 4> DropsState()
	{
		// The state is returned by value, so a copy taken before a roll stays as it was while the
		// pool moves on.
		return UKW_RandomSubsystem::Get()->GetPools().FindChecked(TEXT("Drops")).State;
	}
};
} // namespace

TEST_F(FItemDropTest, ChanceGrowsWithMissesAndACertainChanceDropsWithoutADraw)
{
	struct FCase
	{
		int32 Misses;
		float BaseChance;
		float PityRate;
		float PityRateModifier;
		bool bCertain;
	};
	// Chance = Base x (Misses x Pity x (Modifier + 1) + 1); certain from 0.999.
	const FCase Cases[] = {
		{2, 0.333f, 0.5f, 1.0f, true},	  // 0.333 x 3 = 0.999
		{2, 0.333f, 0.5f, 0.0f, false},	  // 0.333 x 2
		{2, 0.5f, 0.5f, 0.0f, true},	  // 0.5 x 2 = 1
		{0, 0.998f, 10.0f, 10.0f, false}, // no misses: the base alone
		{0, 1.0f, 0.0f, 0.0f, true},
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		// Every case uses its own index and so a fresh entry; only the miss counter is seeded and
		// the totals start at 0.
		Entry(TEXT("Case"), Index).RollsSinceLastDrop = Case.Misses;
		const auto Before = DropsState();
		const bool bDropped = UHV_ItemDropSystem::RollItemDrop(GameInstance, TEXT("Case"), Index, Case.BaseChance, 1.0f,
															   Case.PityRate, Case.PityRateModifier);
		// This works in both directions: a certain case must leave the pool alone, and an
		// uncertain one must draw from it.
		EXPECT_EQ(DropsState() == Before, Case.bCertain) << "case " << Index;
		if (Case.bCertain)
		{
			EXPECT_TRUE(bDropped) << "case " << Index;
		}
		const FHV_DropCacheEntry& After = Entry(TEXT("Case"), Index);
		EXPECT_EQ(After.TotalRollCount, 1) << "case " << Index;
		EXPECT_EQ(After.SuccessfulDropCount, bDropped ? 1 : 0) << "case " << Index;
		// An uncertain case may go either way, so the expected value follows the result: two
		// misses become 0 after a drop and 3 after another miss.
		EXPECT_EQ(After.RollsSinceLastDrop, bDropped ? 0 : Case.Misses + 1) << "case " << Index;
		++Index;
	}
}

TEST_F(FItemDropTest, CountersFollowEveryRollPerSourceAndIndex)
{
	// Three certain drops and seven rolls that cannot drop (modifier 0).
	for (int32 Roll = 0; Roll < 10; ++Roll)
	{
		// Rolls 0, 3 and 6 are certain. Roll 9 is excluded, so 7, 8 and 9 all miss and the miss
		// counter ends at 3.
		const bool bCertain = Roll % 3 == 0 && Roll < 9;
		UHV_ItemDropSystem::RollItemDrop(GameInstance, TEXT("BP_Crate_C"), 0, 1.0f, bCertain ? 1.0f : 0.0f, 0.5f, 0.0f);
	}
	const FHV_DropCacheEntry& Crate = Entry(TEXT("BP_Crate_C"), 0);
	EXPECT_EQ(Crate.TotalRollCount, 10);
	EXPECT_EQ(Crate.SuccessfulDropCount, 3);
	EXPECT_EQ(Crate.RollsSinceLastDrop, 3);

	EXPECT_FALSE(UHV_ItemDropSystem::RollItemDrop(GameInstance, TEXT("BP_Crate_C"), 1, 0.0f, 0.0f, 0.0f, 0.0f));
	EXPECT_FALSE(UHV_ItemDropSystem::RollItemDrop(GameInstance, TEXT("BP_Barrel_C"), 0, 0.0f, 0.0f, 0.0f, 0.0f));
	EXPECT_EQ(Entry(TEXT("BP_Crate_C"), 1).TotalRollCount, 1);
	EXPECT_EQ(Entry(TEXT("BP_Barrel_C"), 0).TotalRollCount, 1);
	EXPECT_EQ(Crate.TotalRollCount, 10);
	// The three keys are crate 0, crate 1 and barrel 0: a failed roll creates an entry too.
	EXPECT_EQ(UHV_SaveGameUtils::GetActiveBaseSave(GameInstance)->DropCache.Num(), 3);
}

TEST_F(FItemDropTest, MissingContextSourceOrSaveChangesNothing)
{
	EXPECT_FALSE(UHV_ItemDropSystem::RollItemDrop(nullptr, TEXT("A"), 0, 1.0f, 1.0f, 0.0f, 0.0f));
	EXPECT_FALSE(UHV_ItemDropSystem::RollItemDrop(GameInstance, NAME_None, 0, 1.0f, 1.0f, 0.0f, 0.0f));
	// Checked before the next call, so it covers just the two refusals above: they return before
	// any save is requested.
	EXPECT_TRUE(Events.IsEmpty()) << "no save was asked for";
	UHV_GameInstanceBase* const Native = NewObject<UHV_GameInstanceBase>();
	// This instance has no save to offer, so the roll fails although its chance of 1 would
	// otherwise be certain.
	EXPECT_FALSE(UHV_ItemDropSystem::RollItemDrop(Native, TEXT("A"), 0, 1.0f, 1.0f, 0.0f, 0.0f));
	EXPECT_TRUE(UHV_SaveGameUtils::GetActiveBaseSave(GameInstance)->DropCache.IsEmpty());
}

TEST_F(FItemDropTest, SourceIdsAreTheObjectNames)
{
	EXPECT_EQ(UHV_ItemDropSystem::GetDropSourceIDFromClass(UHV_SaveGame::StaticClass()), FName(TEXT("HV_SaveGame")));
	// The name carries a number beside its text. The id must keep both, or numbered objects with
	// the same text would share one set of counters.
	UHV_Item* const Item = NewObject<UHV_Item>(GameInstance, FName(TEXT("Chest"), 3));
	EXPECT_EQ(UHV_ItemDropSystem::GetDropSourceIDFromDataAsset(Item), FName(TEXT("Chest"), 3));
	EXPECT_EQ(UHV_ItemDropSystem::GetDropSourceIDFromClass(nullptr), NAME_None);
	EXPECT_EQ(UHV_ItemDropSystem::GetDropSourceIDFromDataAsset(nullptr), NAME_None);
}

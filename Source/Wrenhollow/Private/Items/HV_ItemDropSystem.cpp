/*
 * Rolls for item drops with a chance that rises after each miss. The counters live in the active
 * save under the source name and drop index, so rolls with the same pair share one streak.
 */
#include "Items/HV_ItemDropSystem.h"

#include "KW_RandomUtils.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"

namespace
{
const FName DropsPool(TEXT("Drops"));
constexpr float CertainDropChance = 0.999f;

// A null source becomes NAME_None, which RollItemDrop refuses without counting a roll.
FName NameOf(const UObject* Source)
{
	return Source != nullptr ? Source->GetFName() : NAME_None;
}
} // namespace

IMPLEMENT_UCLASS(UHV_ItemDropSystem, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("GetDropSourceIDFromClass"), &UHV_ItemDropSystem::GetDropSourceIDFromClass,
					 FUNC_BlueprintCallable, {TEXT("Source")});
	Builder.Function(TEXT("GetDropSourceIDFromDataAsset"), &UHV_ItemDropSystem::GetDropSourceIDFromDataAsset,
					 FUNC_BlueprintCallable, {TEXT("Source")});
	Builder.Function(TEXT("RollItemDrop"), &UHV_ItemDropSystem::RollItemDrop, FUNC_BlueprintCallable,
					 {TEXT("WorldContext"), TEXT("Source"), TEXT("SourceDropIndex"), TEXT("BaseChance"),
					  TEXT("ChanceModifier"), TEXT("PityRate"), TEXT("PityRateModifier")});
}

FName UHV_ItemDropSystem::GetDropSourceIDFromClass(UClass* Source)
{
	return NameOf(Source);
}

FName UHV_ItemDropSystem::GetDropSourceIDFromDataAsset(UObject* Source)
{
	return NameOf(Source);
}

bool UHV_ItemDropSystem::RollItemDrop(UObject* WorldContext, FName Source, int32 SourceDropIndex, float BaseChance,
									  float ChanceModifier, float PityRate, float PityRateModifier)
{
	if (WorldContext == nullptr || Source.IsNone())
	{
		return false;
	}
	UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(WorldContext);
	if (Save == nullptr)
	{
		return false;
	}
	// A new pair starts with a fresh entry. The reference points into the map, so don't add to
	// DropCache while it is in use.
	FHV_DropCacheEntry& Entry = Save->DropCache.FindOrAdd(FHV_DropCacheKey{Source, SourceDropIndex});
	// With a base chance of 0.1, 5 misses, a pity rate of 0.2 and neutral modifiers (1 and 0),
	// this is 0.1 * (5 * 0.2 * 1 + 1) = 0.2.
	const float Chance =
		BaseChance * ChanceModifier * (float(Entry.RollsSinceLastDrop) * PityRate * (PityRateModifier + 1.0f) + 1.0f);
	++Entry.TotalRollCount;
	// From 0.999 upwards the drop succeeds without a draw from the random pool.
	if (Chance >= CertainDropChance || UKW_RandomUtils::KW_GetRandomBool(DropsPool, Chance))
	{
		++Entry.SuccessfulDropCount;
		Entry.RollsSinceLastDrop = 0;
		return true;
	}
	++Entry.RollsSinceLastDrop;
	return false;
}

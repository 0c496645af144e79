/*
 * Registers the small records used for save data: an enemy's saved state, a source paired with a
 * drop index, and counters of rolls and drops.
 */
#include "Saves/HV_SaveRecords.h"

// StoreEnemySaveState builds this from a braced list of true, respawn time and HP, so values are
// matched by position, not by name.
IMPLEMENT_USTRUCT(FHV_EnemySaveState, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("bValid"), &FHV_EnemySaveState::bValid, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RespawnTime"), &FHV_EnemySaveState::RespawnTime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RemainingHP"), &FHV_EnemySaveState::RemainingHP, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FHV_DropCacheKey, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Source"), &FHV_DropCacheKey::Source, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SourceDropIndex"), &FHV_DropCacheKey::SourceDropIndex, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FHV_DropCacheEntry, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("SuccessfulDropCount"), &FHV_DropCacheEntry::SuccessfulDropCount,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("TotalRollCount"), &FHV_DropCacheEntry::TotalRollCount, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RollsSinceLastDrop"), &FHV_DropCacheEntry::RollsSinceLastDrop,
					 CPF_Edit | CPF_BlueprintVisible);
}

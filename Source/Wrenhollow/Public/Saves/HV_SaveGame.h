#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"
#include "GameplayTagContainer.h"
#include "Saves/HV_SaveRecords.h"
#include "UObject/ScriptDelegates.h"

class UHV_Item;

/** Raised by every change request of the active item effects. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FActiveItemChanged);

/**
 * The world save: carried and equipped items, active item effects, drop
 * statistics and the spawners' enemy states. Every reflected property but
 * the two tag-count caches is written to the world save file; the caches
 * are rebuilt after a load by FullyRefreshInventoryTagCount and
 * RefreshEquipmentTagCount, and by whoever changes the item maps. Bindings
 * of ItemChangedEvent belong to this object's session and are never saved.
 * Named save data lives in the script subclass, read through ReadNamedData.
 */
UCLASS(BlueprintType, Blueprintable)
class WRENHOLLOW_API UHV_SaveGame : public USaveGame
{
	DECLARE_UCLASS(UHV_SaveGame, USaveGame)
public:
	/** Adds Item to the active effects (a set), then broadcasts ItemChangedEvent in every case. */
	UFUNCTION(BlueprintCallable)
	void AddActiveItem(UHV_Item* Item);

	/** Removes Item from the active effects if present, then broadcasts ItemChangedEvent in every case. */
	UFUNCTION(BlueprintCallable)
	void RemoveActiveItem(UHV_Item* Item);

	/** Adds Count (may be negative) to the inventory count of each of Item's tags; entries reaching 0 stay. */
	UFUNCTION(BlueprintCallable)
	void AddItemTags(UHV_Item* Item, int32 Count);

	/** Rebuilds InventoryTagCount from InventoryContents: each tag weighted by the item's count. */
	UFUNCTION(BlueprintCallable)
	void FullyRefreshInventoryTagCount();

	/** Rebuilds EquipmentTagCount from Equipment: each equipped item counts once per tag. */
	UFUNCTION(BlueprintCallable)
	void RefreshEquipmentTagCount();

	/** How many of Item are carried; 0 when none. */
	UFUNCTION(BlueprintCallable)
	int32 GetInventoryCount(UHV_Item* Item);

	/** The inventory tag count of Tag; 0 when absent. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	int32 GetItemTagCountInInventory(FGameplayTag Tag) const;

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsItemEquipped(UHV_Item* Item) const;

	/**
	 * The script subclass's named save data: the value of Name, with Success
	 * set true when it exists. No native default: unimplemented, it returns 0
	 * and leaves Success as the caller set it.
	 */
	UFUNCTION(BlueprintImplementableEvent)
	int32 ReadNamedData(FName Name, bool& Success);

	/** Items carried and how many of each. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<UHV_Item*, int32> InventoryContents;

	/** Equipped items and the equipment slot ID each occupies. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<UHV_Item*, int32> Equipment;

	/** Equipment slot ID -> item in it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<int32, UHV_Item*> EquipmentSlots;

	/** Items whose effect is active. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSet<UHV_Item*> ActiveItemEffects;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, BlueprintAssignable)
	FActiveItemChanged ItemChangedEvent;

	/** The save was made by the demo edition. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDemoSave = false;

	/** Per item tag, the carried items bearing it, weighted by count (derived, not saved). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Transient)
	TMap<FGameplayTag, int32> InventoryTagCount;

	/** Per item tag, the equipped items bearing it (derived, not saved). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Transient)
	TMap<FGameplayTag, int32> EquipmentTagCount;

	/** Drop-roll statistics per drop source and drop index. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FHV_DropCacheKey, FHV_DropCacheEntry> DropCache;

	/** Saved enemy state per spawner GUID. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FGuid, FHV_EnemySaveState> EnemySaveStates;
};

#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Saves/HV_SaveRecords.h"
#include "UObject/SoftObjectPtr.h"

class UHV_GameInstanceBase;
class UHV_Item;
class UHV_SaveGame;

/**
 * Script and native access to the active world save through a world-context
 * object's game instance. A missing context, world, game instance of the
 * game's class or active save reads as no save: every function then gives
 * its neutral value (0, false, none, a record with bValid false) or does
 * nothing.
 */
UCLASS()
class WRENHOLLOW_API UHV_SaveGameUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_SaveGameUtils, UBlueprintFunctionLibrary)
public:
	/**
	 * The game instance's active save; when none is set, raises LoadSaveSynch
	 * (HV.SaveSlot, no backup) and SetActiveSave, then InitSave if still none.
	 * Never reloads a present save.
	 */
	UFUNCTION(BlueprintCallable)
	static UHV_SaveGame* GetActiveBaseSave(UObject* WorldContextObject);

	/** The context's game instance when it is the game's class, else none. */
	UFUNCTION(BlueprintCallable)
	static UHV_GameInstanceBase* GetHVGameInstanceBase(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	static int32 GetInventoryItemCount(UObject* WorldContextObject, UHV_Item* Item);

	/** As GetInventoryItemCount for an item already in memory; an unloaded or non-item reference gives 0. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static int32 GetInventoryItemCountSoft(UObject* WorldContextObject, TSoftObjectPtr<UHV_Item> Item);

	/** The equipment slot ID of Item; Equipped says whether it is equipped. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static int32 GetItemEquipSlotID(UObject* WorldContextObject, UHV_Item* Item, bool& Equipped);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	static int32 GetItemsWithTagCount(UObject* WorldContextObject, FGameplayTag Tag);

	/** The named save data through the save's ReadNamedData; Exists says whether the name exists. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static int32 GetNamedSaveData(UObject* WorldContextObject, FName Name, bool& Exists);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool IsItemEquipped(UObject* WorldContextObject, UHV_Item* Item);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool IsItemWithTagEquipped(UObject* WorldContextObject, FGameplayTag Tag);

	/** Replaces the record of SpawnerGUID with {true, RespawnTime, HP}. */
	UFUNCTION(BlueprintCallable)
	static void StoreEnemySaveState(UObject* WorldContextObject, FGuid SpawnerGUID, float RespawnTime, float HP);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FHV_EnemySaveState RetrieveEnemySaveState(UObject* WorldContextObject, FGuid SpawnerGUID);

	UFUNCTION(BlueprintCallable)
	static void ClearEnemySaveState(UObject* WorldContextObject, FGuid SpawnerGUID);

	UFUNCTION(BlueprintCallable)
	static void ClearAllEnemySaveStates(UObject* WorldContextObject);
};

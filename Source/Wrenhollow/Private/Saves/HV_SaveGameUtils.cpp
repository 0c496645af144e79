/*
 * Gives scripts and native code static access to the active save from any object that has a world.
 * Calls go from the context object to its world, to the game instance and to that instance's
 * active save, and then read or change the save's maps directly. When a link in that chain is
 * missing, queries return zero, false, null or a default record, and changes are dropped silently.
 * The tag queries read cached totals, so they are only as fresh as the save's last refresh.
 */
#include "Saves/HV_SaveGameUtils.h"

#include "Core/HV_GameInstanceBase.h"
#include "Engine/World.h"
#include "Items/HV_Item.h"
#include "Saves/HV_SaveGame.h"

IMPLEMENT_UCLASS(UHV_SaveGameUtils, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("GetActiveBaseSave"), &UHV_SaveGameUtils::GetActiveBaseSave, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetHVGameInstanceBase"), &UHV_SaveGameUtils::GetHVGameInstanceBase, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	// Marked pure, so Blueprint evaluates it whenever its output is needed, without an execution
	// pin; such functions should stay free of side effects on the save.
	Builder.Function(TEXT("GetInventoryItemCount"), &UHV_SaveGameUtils::GetInventoryItemCount,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldContextObject"), TEXT("Item")});
	Builder.Function(TEXT("GetInventoryItemCountSoft"), &UHV_SaveGameUtils::GetInventoryItemCountSoft,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldContextObject"), TEXT("Item")});
	Builder.Function(TEXT("GetItemEquipSlotID"), &UHV_SaveGameUtils::GetItemEquipSlotID,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("Item"), TEXT("Equipped")});
	Builder.Function(TEXT("GetItemsWithTagCount"), &UHV_SaveGameUtils::GetItemsWithTagCount,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldContextObject"), TEXT("Tag")});
	Builder.Function(TEXT("GetNamedSaveData"), &UHV_SaveGameUtils::GetNamedSaveData,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("WorldContextObject"), TEXT("Name"), TEXT("Exists")});
	Builder.Function(TEXT("IsItemEquipped"), &UHV_SaveGameUtils::IsItemEquipped,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldContextObject"), TEXT("Item")});
	Builder.Function(TEXT("IsItemWithTagEquipped"), &UHV_SaveGameUtils::IsItemWithTagEquipped,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldContextObject"), TEXT("Tag")});
	Builder.Function(TEXT("StoreEnemySaveState"), &UHV_SaveGameUtils::StoreEnemySaveState, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("SpawnerGUID"), TEXT("RespawnTime"), TEXT("HP")});
	Builder.Function(TEXT("RetrieveEnemySaveState"), &UHV_SaveGameUtils::RetrieveEnemySaveState,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldContextObject"), TEXT("SpawnerGUID")});
	Builder.Function(TEXT("ClearEnemySaveState"), &UHV_SaveGameUtils::ClearEnemySaveState, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("SpawnerGUID")});
	Builder.Function(TEXT("ClearAllEnemySaveStates"), &UHV_SaveGameUtils::ClearAllEnemySaveStates,
					 FUNC_BlueprintCallable, {TEXT("WorldContextObject")});
}

UHV_GameInstanceBase* UHV_SaveGameUtils::GetHVGameInstanceBase(UObject* WorldContextObject)
{
	const UWorld* const World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	// The cast also gives null when the project runs with a game instance of another class.
	return World != nullptr ? Cast<UHV_GameInstanceBase>(World->GetGameInstance()) : nullptr;
}

UHV_SaveGame* UHV_SaveGameUtils::GetActiveBaseSave(UObject* WorldContextObject)
{
	UHV_GameInstanceBase* const GameInstance = GetHVGameInstanceBase(WorldContextObject);
	if (GameInstance == nullptr)
	{
		return nullptr;
	}
	// The instance's own accessor without force is exactly this library's rule.
	return GameInstance->GetActiveBaseSave(false);
}

int32 UHV_SaveGameUtils::GetInventoryItemCount(UObject* WorldContextObject, UHV_Item* Item)
{
	const UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	// Reads the map itself because the save is const here and the save's GetInventoryCount is not
	// a const method.
	return Save != nullptr ? Save->InventoryContents.FindRef(Item) : 0;
}

int32 UHV_SaveGameUtils::GetInventoryItemCountSoft(UObject* WorldContextObject, TSoftObjectPtr<UHV_Item> Item)
{
	// ResolveObject only finds an object already in memory and never loads one. The inventory is
	// keyed by item objects, so an item that is not loaded counts as 0.
	UHV_Item* const Loaded = Cast<UHV_Item>(Item.ToSoftObjectPath().ResolveObject());
	return Loaded != nullptr ? GetInventoryItemCount(WorldContextObject, Loaded) : 0;
}

int32 UHV_SaveGameUtils::GetItemEquipSlotID(UObject* WorldContextObject, UHV_Item* Item, bool& Equipped)
{
	const UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	// Find is used instead of FindRef because slot 0 and a missing entry would both read as 0. An
	// item in slot 0 gives Equipped true and 0; an item that is not equipped gives false and 0.
	const int32* const Slot = Save != nullptr ? Save->Equipment.Find(Item) : nullptr;
	Equipped = Slot != nullptr;
	return Slot != nullptr ? *Slot : 0;
}

int32 UHV_SaveGameUtils::GetItemsWithTagCount(UObject* WorldContextObject, FGameplayTag Tag)
{
	const UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	// The total sums quantities, not distinct items: 3 of one item and 2 of another with the same
	// tag give 5.
	return Save != nullptr ? Save->InventoryTagCount.FindRef(Tag) : 0;
}

int32 UHV_SaveGameUtils::GetNamedSaveData(UObject* WorldContextObject, FName Name, bool& Exists)
{
	// Set first so that the caller gets a defined answer when there is no save and the event is
	// not called.
	Exists = false;
	UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	return Save != nullptr ? Save->ReadNamedData(Name, Exists) : 0;
}

bool UHV_SaveGameUtils::IsItemEquipped(UObject* WorldContextObject, UHV_Item* Item)
{
	const UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	return Save != nullptr && Save->Equipment.Contains(Item);
}

bool UHV_SaveGameUtils::IsItemWithTagEquipped(UObject* WorldContextObject, FGameplayTag Tag)
{
	const UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	// Relies on EquipmentTagCount, so RefreshEquipmentTagCount must have run since Equipment last
	// changed; IsItemEquipped reads Equipment itself and has no such need.
	return Save != nullptr && Save->EquipmentTagCount.FindRef(Tag) > 0;
}

void UHV_SaveGameUtils::StoreEnemySaveState(UObject* WorldContextObject, FGuid SpawnerGUID, float RespawnTime, float HP)
{
	if (UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject))
	{
		// Add replaces an earlier record under the same GUID, so one spawner keeps only its latest
		// state.
		Save->EnemySaveStates.Add(SpawnerGUID, FHV_EnemySaveState{true, RespawnTime, HP});
	}
}

FHV_EnemySaveState UHV_SaveGameUtils::RetrieveEnemySaveState(UObject* WorldContextObject, FGuid SpawnerGUID)
{
	const UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject);
	// The result is a copy, so editing it does not alter the save; StoreEnemySaveState has to
	// write it back. A GUID without a record gives the same default record as having no save.
	return Save != nullptr ? Save->EnemySaveStates.FindRef(SpawnerGUID) : FHV_EnemySaveState();
}

void UHV_SaveGameUtils::ClearEnemySaveState(UObject* WorldContextObject, FGuid SpawnerGUID)
{
	if (UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject))
	{
		// Removing a GUID that has no record does nothing.
		Save->EnemySaveStates.Remove(SpawnerGUID);
	}
}

void UHV_SaveGameUtils::ClearAllEnemySaveStates(UObject* WorldContextObject)
{
	if (UHV_SaveGame* const Save = GetActiveBaseSave(WorldContextObject))
	{
		Save->EnemySaveStates.Reset();
	}
}

/*
 * Holds the player's items and answers questions about them for native code and scripts.
 * InventoryContents and Equipment are the source data; InventoryTagCount and EquipmentTagCount are
 * totals per tag derived from them through AddTagCounts. Changing a source map does not update its
 * totals, so a refresh, or AddItemTags for the inventory, has to follow. Active item effects are
 * kept apart from both and announce changes through ItemChangedEvent.
 */
#include "Saves/HV_SaveGame.h"

#include "Items/HV_Item.h"
#include "UObject/ScriptMacros.h"

namespace
{

// Adds Count to the total of every tag on Item, so an item with two tags and a Count of 3 raises
// both totals by 3. Item must not be null, since it is dereferenced at once.
void AddTagCounts(TMap<FGameplayTag, int32>& Counts, const UHV_Item* Item, int32 Count)
{
	for (const FGameplayTag& Tag : Item->ItemTags)
	{
		// A tag met for the first time starts from zero.
		Counts.FindOrAdd(Tag) += Count;
	}
}
} // namespace

IMPLEMENT_UCLASS(UHV_SaveGame, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("AddActiveItem"), &UHV_SaveGame::AddActiveItem, FUNC_BlueprintCallable, {TEXT("Item")});
	Builder.Function(TEXT("RemoveActiveItem"), &UHV_SaveGame::RemoveActiveItem, FUNC_BlueprintCallable, {TEXT("Item")});
	Builder.Function(TEXT("AddItemTags"), &UHV_SaveGame::AddItemTags, FUNC_BlueprintCallable,
					 {TEXT("Item"), TEXT("Count")});
	Builder.Function(TEXT("FullyRefreshInventoryTagCount"), &UHV_SaveGame::FullyRefreshInventoryTagCount,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("RefreshEquipmentTagCount"), &UHV_SaveGame::RefreshEquipmentTagCount, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetInventoryCount"), &UHV_SaveGame::GetInventoryCount, FUNC_BlueprintCallable,
					 {TEXT("Item")});
	Builder.Function(TEXT("GetItemTagCountInInventory"), &UHV_SaveGame::GetItemTagCountInInventory,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Tag")});
	Builder.Function(TEXT("IsItemEquipped"), &UHV_SaveGame::IsItemEquipped, FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("Item")});
	// The body comes from a Blueprint subclass; the native ReadNamedData finds it by this same
	// name, so the two strings must match.
	Builder.Event<int32(FName, bool&)>(TEXT("ReadNamedData"), FUNC_BlueprintImplementableEvent,
									   {TEXT("Name"), TEXT("Success")});
	Builder.Property(TEXT("InventoryContents"), &UHV_SaveGame::InventoryContents, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Equipment"), &UHV_SaveGame::Equipment, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("EquipmentSlots"), &UHV_SaveGame::EquipmentSlots, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ActiveItemEffects"), &UHV_SaveGame::ActiveItemEffects, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ItemChangedEvent"), &UHV_SaveGame::ItemChangedEvent,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintAssignable);
	Builder.Property(TEXT("bDemoSave"), &UHV_SaveGame::bDemoSave, CPF_Edit | CPF_BlueprintVisible);
	// Transient keeps both tag totals out of the serialized save, so they have to be rebuilt after
	// a load.
	Builder.Property(TEXT("InventoryTagCount"), &UHV_SaveGame::InventoryTagCount,
					 CPF_Edit | CPF_BlueprintVisible | CPF_Transient);
	Builder.Property(TEXT("EquipmentTagCount"), &UHV_SaveGame::EquipmentTagCount,
					 CPF_Edit | CPF_BlueprintVisible | CPF_Transient);
	Builder.Property(TEXT("DropCache"), &UHV_SaveGame::DropCache, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("EnemySaveStates"), &UHV_SaveGame::EnemySaveStates, CPF_Edit | CPF_BlueprintVisible);
}

void UHV_SaveGame::AddActiveItem(UHV_Item* Item)
{
	ActiveItemEffects.Add(Item);
	// Broadcast after the change, so listeners that read ActiveItemEffects see the new state.
	ItemChangedEvent.Broadcast();
}

void UHV_SaveGame::RemoveActiveItem(UHV_Item* Item)
{
	ActiveItemEffects.Remove(Item);
	ItemChangedEvent.Broadcast();
}

// Adjusts the totals only and leaves InventoryContents alone; a negative Count takes tags away
// again.
void UHV_SaveGame::AddItemTags(UHV_Item* Item, int32 Count)
{
	if (Item != nullptr)
	{
		AddTagCounts(InventoryTagCount, Item, Count);
	}
}

void UHV_SaveGame::FullyRefreshInventoryTagCount()
{
	// The loop only adds, so old totals must go first or each refresh would count the inventory
	// again. Stacks of 2 and 3 that share a tag then give 5.
	InventoryTagCount.Reset();
	for (const TPair<UHV_Item*, int32>& Entry : InventoryContents)
	{
		if (Entry.Key != nullptr)
		{
			AddTagCounts(InventoryTagCount, Entry.Key, Entry.Value);
		}
	}
}

void UHV_SaveGame::RefreshEquipmentTagCount()
{
	EquipmentTagCount.Reset();
	for (const TPair<UHV_Item*, int32>& Entry : Equipment)
	{
		if (Entry.Key != nullptr)
		{
			// The map's value is the slot ID, not a quantity, so each equipped item counts once:
			// an item in slot 4 adds 1, not 4.
			AddTagCounts(EquipmentTagCount, Entry.Key, 1);
		}
	}
}

int32 UHV_SaveGame::GetInventoryCount(UHV_Item* Item)
{
	// FindRef yields 0 for an item that has no entry.
	return InventoryContents.FindRef(Item);
}

int32 UHV_SaveGame::GetItemTagCountInInventory(FGameplayTag Tag) const
{
	return InventoryTagCount.FindRef(Tag);
}

bool UHV_SaveGame::IsItemEquipped(UHV_Item* Item) const
{
	return Equipment.Contains(Item);
}

int32 UHV_SaveGame::ReadNamedData(FName Name, bool& Success)
{
	// Success is passed by reference so that the script's answer reaches the caller.
	return ProcessImplementableEvent<int32, FName, bool&>(this, TEXT("ReadNamedData"), 0, Name, Success);
}

#include "Saves/HV_SaveGame.h"

#include "Items/HV_Item.h"
#include "UObject/ScriptMacros.h"

namespace
{
constexpr EPropertyFlags EditableByScripts = CPF_Edit | CPF_BlueprintVisible;

void AddTagCounts(TMap<FGameplayTag, int32>& Counts, const UHV_Item* Item, int32 Count)
{
	for (const FGameplayTag& Tag : Item->ItemTags)
	{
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
	Builder.Event<int32(FName, bool&)>(TEXT("ReadNamedData"), FUNC_BlueprintImplementableEvent,
									   {TEXT("Name"), TEXT("Success")});
	Builder.Property(TEXT("InventoryContents"), &UHV_SaveGame::InventoryContents, EditableByScripts);
	Builder.Property(TEXT("Equipment"), &UHV_SaveGame::Equipment, EditableByScripts);
	Builder.Property(TEXT("EquipmentSlots"), &UHV_SaveGame::EquipmentSlots, EditableByScripts);
	Builder.Property(TEXT("ActiveItemEffects"), &UHV_SaveGame::ActiveItemEffects, EditableByScripts);
	Builder.Property(TEXT("ItemChangedEvent"), &UHV_SaveGame::ItemChangedEvent,
					 EditableByScripts | CPF_BlueprintAssignable);
	Builder.Property(TEXT("bDemoSave"), &UHV_SaveGame::bDemoSave, EditableByScripts);
	Builder.Property(TEXT("InventoryTagCount"), &UHV_SaveGame::InventoryTagCount, EditableByScripts | CPF_Transient);
	Builder.Property(TEXT("EquipmentTagCount"), &UHV_SaveGame::EquipmentTagCount, EditableByScripts | CPF_Transient);
	Builder.Property(TEXT("DropCache"), &UHV_SaveGame::DropCache, EditableByScripts);
	Builder.Property(TEXT("EnemySaveStates"), &UHV_SaveGame::EnemySaveStates, EditableByScripts);
}

void UHV_SaveGame::AddActiveItem(UHV_Item* Item)
{
	ActiveItemEffects.Add(Item);
	ItemChangedEvent.Broadcast();
}

void UHV_SaveGame::RemoveActiveItem(UHV_Item* Item)
{
	ActiveItemEffects.Remove(Item);
	ItemChangedEvent.Broadcast();
}

void UHV_SaveGame::AddItemTags(UHV_Item* Item, int32 Count)
{
	if (Item != nullptr)
	{
		AddTagCounts(InventoryTagCount, Item, Count);
	}
}

void UHV_SaveGame::FullyRefreshInventoryTagCount()
{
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
			AddTagCounts(EquipmentTagCount, Entry.Key, 1);
		}
	}
}

int32 UHV_SaveGame::GetInventoryCount(UHV_Item* Item)
{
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
	return ProcessImplementableEvent<int32, FName, bool&>(this, TEXT("ReadNamedData"), 0, Name, Success);
}

/*
 * Owns the active world save over a game's life: it creates or loads the save, answers item and
 * world state queries from it, and writes it out. SaveWorld starts two asynchronous writes, a
 * backup and the main file, and their completions take slot names from two queues filled in the
 * same order. Outcomes go to the session log, and failed writes also set the exit status. Shutdown
 * drains outstanding writes before it looks for challenge save failures.
 */
#include "Core/BP_GameInstance_C.h"

#include "Async/TaskGraphInterfaces.h"
#include "BlueprintUtils.h"
#include "Core/BP_WorldSave_C.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Items/HV_Item.h"
#include "KW_AsyncSaveSystem.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGameSystem.h"
#include "Session/HollowSessionLog.h"
#include "UObject/AssetStore.h"

IMPLEMENT_UCLASS(UBP_GameInstance_C, "/Script/WrenhollowContent")
{
	Builder.Function(TEXT("GetWorldSave"), &UBP_GameInstance_C::GetWorldSave, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GiveItem"), &UBP_GameInstance_C::GiveItem, FUNC_BlueprintCallable,
					 {TEXT("Item"), TEXT("Count")});
	Builder.Function(TEXT("SetWorldState"), &UBP_GameInstance_C::SetWorldState, FUNC_BlueprintCallable,
					 {TEXT("Name"), TEXT("Value")});
	Builder.Function(TEXT("GetPlayedSeconds"), &UBP_GameInstance_C::GetPlayedSeconds,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("SaveWorld"), &UBP_GameInstance_C::SaveWorld, FUNC_BlueprintCallable,
					 {TEXT("Checkpoint")});
	// SaveWorld binds this function and the next one by name, so the registered names must match
	// the strings used there.
	Builder.Function(TEXT("OnBackupWritten"), &UBP_GameInstance_C::OnBackupWritten, FUNC_None, {TEXT("bSuccess")});
	Builder.Function(TEXT("OnWorldWritten"), &UBP_GameInstance_C::OnWorldWritten, FUNC_None, {TEXT("bSuccess")});
	// As a reflected property the array is visible to the garbage collector, which keeps the
	// listed assets loaded.
	Builder.Property(TEXT("KeptAssets"), &UBP_GameInstance_C::KeptAssets);
	Builder.ScriptOverride(TEXT("InitSave"), &UBP_GameInstance_C::InitSave);
	Builder.ScriptOverride(TEXT("LoadSaveSynch"), &UBP_GameInstance_C::LoadSaveSynch);
	Builder.ScriptOverride(TEXT("SetActiveSave"), &UBP_GameInstance_C::SetActiveSave);
	Builder.ScriptOverride(TEXT("ReadInventoryItemCount"), &UBP_GameInstance_C::ReadInventoryItemCount);
	Builder.ScriptOverride(TEXT("ReadNamedSaveData"), &UBP_GameInstance_C::ReadNamedSaveData);
	Builder.ScriptOverride(TEXT("NotifyGotItem"), &UBP_GameInstance_C::NotifyGotItem);
}

DEFINE_LOG_CATEGORY_STATIC(LogHollowSaves, Log, All);

namespace
{
/** The folders whose data assets a save may refer to. */
const TCHAR* const KeptContentFolders[] = {TEXT("/Game/Data")};

/** What a fresh world's player carries and wears, by equipment slot. */
const struct
{
	const TCHAR* Item;
	int32 Slot;
} StartingKit[] = {
	{TEXT("/Game/Data/Items/DA_Item_ThornBlade.DA_Item_ThornBlade"), 0},
	{TEXT("/Game/Data/Items/DA_Item_BoneDagger.DA_Item_BoneDagger"), 1},
	{TEXT("/Game/Data/Items/DA_Item_EmberCharm.DA_Item_EmberCharm"), 2},
};
} // namespace

// Falls back to slot 0 when the console variable is not registered.
int32 UBP_GameInstance_C::CurrentSlot()
{
	const IConsoleVariable* const Slot = IConsoleManager::Get().FindConsoleVariable(TEXT("HV.SaveSlot"));
	return Slot != nullptr ? Slot->GetInt() : 0;
}

// Turns a slot name into a plain path for logs: "FULLPATH:/saves/World.sav" becomes
// "/saves/World.sav", and a name without the prefix is unchanged.
FString UBP_GameInstance_C::FilePathOf(const FString& SlotName)
{
	return SlotName.Replace(TEXT("FULLPATH:"), TEXT(""), ESearchCase::IgnoreCase);
}

// Loads the data assets once and holds on to them. If nothing could be loaded the array stays
// empty, so the next call tries again.
void UBP_GameInstance_C::KeepContentAssets()
{
	if (!KeptAssets.IsEmpty())
	{
		return;
	}
	for (const TCHAR* const Folder : KeptContentFolders)
	{
		for (const FString& Path : FAssetStore::Get().GetAssetPathsUnder(Folder))
		{
			if (UObject* const Asset = LoadObject<UObject>(nullptr, *Path))
			{
				KeptAssets.Add(Asset);
			}
		}
	}
}

void UBP_GameInstance_C::InitSave()
{
	KeepContentAssets();
	UBP_WorldSave_C* const Save = NewObject<UBP_WorldSave_C>(this);
	for (const auto& Kit : StartingKit)
	{
		// An item that does not load is left out of the kit, and the new world starts without it.
		if (UHV_Item* const Item = LoadObject<UHV_Item>(nullptr, Kit.Item))
		{
			Save->InventoryContents.Add(Item, 1);
			// Equipment maps item to slot and EquipmentSlots maps slot to item, so both must be
			// written together to agree.
			Save->Equipment.Add(Item, Kit.Slot);
			Save->EquipmentSlots.Add(Kit.Slot, Item);
		}
	}
	BaseActiveSave = Save;
	// The maps above were filled directly, without touching tag counts; this call rebuilds the
	// counts from them.
	SetActiveSave(Save);
}

// Tries the main file and then, through one recursive call with bBackup set, the backup. The
// backup call returns null on failure, so the recursion ends after one step.
UHV_SaveGame* UBP_GameInstance_C::LoadSaveSynch(int32 Index, bool bBackup)
{
	KeepContentAssets();
	const FString SlotName = UBlueprintUtils::GetSaveSlotName(Index, false, bBackup, false, 0, 0);
	FString Failure;
	USaveGame* const Loaded = UGameplayStatics::LoadGameFromSlotOrExplain(SlotName, 0, Failure);
	if (UHV_SaveGame* const World = Cast<UHV_SaveGame>(Loaded))
	{
		FHollowSessionLog::Get().NoteResumedFrom(FilePathOf(SlotName), bBackup);
		return World;
	}
	// A slot with no file is passed over silently; only a file that exists and could not be used
	// is reported as refused. If it loaded but is of another class there is no load failure to
	// quote, so a fixed reason is given.
	if (UGameplayStatics::DoesSaveGameExist(SlotName, 0))
	{
		const FString Reason = Loaded != nullptr ? FString(TEXT("not a world save")) : Failure;
		UE_LOG(LogHollowSaves, Warning, TEXT("The world %s %s was refused: %s."), bBackup ? TEXT("backup") : TEXT("save"),
			   *FilePathOf(SlotName), *Reason);
		FHollowSessionLog::Get().NoteSaveRefused(FilePathOf(SlotName), Reason, bBackup);
	}
	// A main file that is missing or damaged gives way to its backup.
	return bBackup ? nullptr : LoadSaveSynch(Index, true);
}

// Makes Save the active one and recomputes its inventory and equipment tag counts from its
// contents. Null is accepted and leaves no active save.
void UBP_GameInstance_C::SetActiveSave(UHV_SaveGame* Save)
{
	BaseActiveSave = Save;
	if (Save != nullptr)
	{
		Save->FullyRefreshInventoryTagCount();
		Save->RefreshEquipmentTagCount();
	}
}

int32 UBP_GameInstance_C::ReadInventoryItemCount(UHV_Item* Item)
{
	UHV_SaveGame* const Save = GetActiveBaseSave(false);
	return Save != nullptr ? Save->GetInventoryCount(Item) : 0;
}

// Returns 0 for a missing name and for a missing world save, so callers cannot tell either from a
// stored 0.
int32 UBP_GameInstance_C::ReadNamedSaveData(FName Name)
{
	UBP_WorldSave_C* const Save = GetWorldSave();
	const int32* const Value = Save != nullptr ? Save->NamedData.Find(Name) : nullptr;
	return Value != nullptr ? *Value : 0;
}

void UBP_GameInstance_C::NotifyGotItem(UHV_Item* ItemToShow, UHV_Item* ItemAcquired, int32 Count)
{
	if (ItemAcquired != nullptr)
	{
		FHollowSessionLog::Get().NoteItemPickedUp(ItemAcquired->GetFName(), Count);
	}
}

// Returns null when there is no active save and also when the active one is of another save class.
UBP_WorldSave_C* UBP_GameInstance_C::GetWorldSave()
{
	return Cast<UBP_WorldSave_C>(GetActiveBaseSave(false));
}

void UBP_GameInstance_C::GiveItem(UHV_Item* Item, int32 Count)
{
	UHV_SaveGame* const Save = GetActiveBaseSave(false);
	if (Save == nullptr || Item == nullptr || Count <= 0)
	{
		return;
	}
	// FindOrAdd gives a reference into the map, with a new entry starting at 0. Giving 3 of an
	// unknown item makes bNewItem true and Carried 3; giving 2 more makes it false and Carried 5.
	// An entry that exists with a count of 0 counts as new as well.
	int32& Carried = Save->InventoryContents.FindOrAdd(Item);
	const bool bNewItem = Carried == 0;
	Carried += Count;
	Save->AddItemTags(Item, Count);
	// The base class is named because this class has a function of the same name, which a plain
	// call would reach instead. The count and tags are already updated when the notification and
	// the broadcast go out.
	UHV_GameInstanceBase::NotifyGotItem(Item, Item, Count);
	OnInventoryChanged.Broadcast(Item, true, bNewItem);
}

void UBP_GameInstance_C::SetWorldState(FName Name, int32 Value)
{
	UBP_WorldSave_C* const Save = GetWorldSave();
	if (Save == nullptr)
	{
		return;
	}
	const int32* const Current = Save->NamedData.Find(Name);
	// Writing the value already stored is not a change and stays silent. A first write of 0 does
	// broadcast, because the name had no entry before.
	if (Current != nullptr && *Current == Value)
	{
		return;
	}
	Save->NamedData.Add(Name, Value);
	OnWorldStateChange.Broadcast();
}

// Adds the time since the last save to the total kept in the save. With 100 seconds stored, a last
// save at world time 40 and the world now at 55, the result is 115. A missing save or world
// contributes 0.
float UBP_GameInstance_C::GetPlayedSeconds() const
{
	const UBP_WorldSave_C* const Save = Cast<UBP_WorldSave_C>(BaseActiveSave);
	const UWorld* const World = GetWorld();
	return (Save != nullptr ? Save->PlayedSeconds : 0.0f) + (World != nullptr ? World->GetTimeSeconds() - LastSaveTime : 0.0f);
}

void UBP_GameInstance_C::SaveWorld(FVector Checkpoint)
{
	UBP_WorldSave_C* const Save = GetWorldSave();
	const UWorld* const World = GetWorld();
	if (Save == nullptr || World == nullptr)
	{
		return;
	}
	Save->bHasCheckpoint = true;
	Save->CheckpointLocation = Checkpoint;
	// The elapsed time is added before LastSaveTime moves forward; in the other order the
	// difference would be 0 and the time would be lost.
	Save->PlayedSeconds += World->GetTimeSeconds() - LastSaveTime;
	LastSaveTime = World->GetTimeSeconds();
	++Save->Revision;
	// Listeners run before either write is started, so they can still put their state into the
	// save.
	OnGameSaving.Broadcast();

	const int32 Slot = CurrentSlot();
	const FString BackupSlot = UBlueprintUtils::GetSaveSlotName(Slot, false, true, false, 0, 0);
	const FString WorldSlot = UBlueprintUtils::GetSaveSlotName(Slot, false, false, false, 0, 0);
	FHollowSessionLog::Get().NoteSaveStarted(FilePathOf(BackupSlot));
	FHollowSessionLog::Get().NoteSaveStarted(FilePathOf(WorldSlot));
	// Both slots are queued before the writes start, so a completion finds its entry however early
	// it arrives.
	PendingBackupSlots.Add(BackupSlot);
	PendingWorldSlots.Add(WorldSlot);
	FKW_OnAsyncHandleSaveGame BackupDone;
	BackupDone.BindUFunction(this, TEXT("OnBackupWritten"));
	// Backup and main file are written from the same save object, and each has its own completion
	// so that their results are told apart.
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(Save, BackupSlot, 0, BackupDone);
	FKW_OnAsyncHandleSaveGame WorldDone;
	WorldDone.BindUFunction(this, TEXT("OnWorldWritten"));
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(Save, WorldSlot, 0, WorldDone);
}

void UBP_GameInstance_C::OnBackupWritten(bool bSuccess)
{
	NoteWriteEnded(PendingBackupSlots, TEXT("world save's backup"), bSuccess);
}

void UBP_GameInstance_C::OnWorldWritten(bool bSuccess)
{
	NoteWriteEnded(PendingWorldSlots, TEXT("world save"), bSuccess);
}

// Matches a completion to its slot by taking the oldest name from the queue, since the callback
// only carries success or failure. A completion with nothing queued is ignored.
void UBP_GameInstance_C::NoteWriteEnded(TArray<FString>& PendingSlots, const TCHAR* What, bool bSuccess)
{
	// Each kind of write completes in the order it was started.
	if (PendingSlots.IsEmpty())
	{
		return;
	}
	// The name is copied, because removing the entry would leave a reference to it invalid.
	const FString Slot = PendingSlots[0];
	PendingSlots.RemoveAt(0);
	if (bSuccess)
	{
		FHollowSessionLog::Get().NoteSaveWritten(FilePathOf(Slot));
		return;
	}
	// An empty reason means the save system recorded no failure for this slot, and the text then
	// says that the write did not start.
	const FString SystemReason = ISaveGameSystem::Get().GetWriteFailure(*Slot);
	const FString Reason = SystemReason.IsEmpty() ? FString(TEXT("the write did not start")) : SystemReason;
	UE_LOG(LogHollowSaves, Warning, TEXT("The %s %s could not be written: %s."), What, *FilePathOf(Slot), *Reason);
	FHollowSessionLog::Get().NoteSaveFailed(FilePathOf(Slot), Reason);
	FPlatformMisc::RequestExitStatus(1);
}

void UBP_GameInstance_C::Shutdown()
{
	// Ending play may store the challenges once more; their writes are waited for here.
	Super::Shutdown();
	// The failures are read only after the drain, since a write still in progress has no final
	// result yet.
	WaitForPendingSaves();
	for (const FString& Slot : GetChallengeSaveSlots())
	{
		const FString Failure = ISaveGameSystem::Get().GetWriteFailure(*Slot);
		if (!Failure.IsEmpty())
		{
			UE_LOG(LogHollowSaves, Warning, TEXT("The challenge save %s could not be written: %s."), *FilePathOf(Slot),
				   *Failure);
			FPlatformMisc::RequestExitStatus(1);
		}
	}
}

TArray<FString> UBP_GameInstance_C::GetChallengeSaveSlots()
{
	const FString Root = UBlueprintUtils::GetGameSaveRootFolder();
	// The names are appended directly, so the root must already end in a separator: "Saves/" gives
	// "Saves/Challenges".
	return {Root + TEXT("Challenges"), Root + TEXT("Challenges_Backup")};
}

void UBP_GameInstance_C::WaitForPendingSaves()
{
	// A write's completion runs on the game thread and may start another
	// write, so the queue is drained and the completions run until neither
	// has anything left.
	for (;;)
	{
		ISaveGameSystem::Get().WaitForPendingWrites();
		const UKW_AsyncSaveSystem* const Saves = UKW_AsyncSaveSystem::Get();
		const bool bSaveOperationRunning = Saves != nullptr && Saves->CurrentlyWritingSave;
		// Leaving needs both conditions in the same pass, with no save operation running and no
		// game-thread task waiting, because either one can still lead to another write.
		if (!bSaveOperationRunning && FTaskGraphInterface::Get().GetNumPendingGameThreadTasks() == 0)
		{
			return;
		}
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		if (bSaveOperationRunning)
		{
			// Its worker step may not have handed the copy to the write queue yet.
			FPlatformProcess::Sleep(0.001f);
		}
	}
}

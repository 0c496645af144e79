// The sample content's game instance: it loads the world save of the slot
// the game asks for (falling back to its backup), creates a fresh one when
// there is none, answers the inventory and named-data questions of the
// save-data conditions, and gives the content the ways to change the world:
// giving items (announced through OnInventoryChanged), setting named save
// data (announced through OnWorldStateChange) and saving the world (backup
// first, then the main file, through the studio's asynchronous save). A
// world save file that exists but is refused is warned about with the
// reason; the session log hears of each save when its write has landed or
// failed. Shutting down waits for every save still being written, and any
// world or challenge save that failed asks the process to end with status 1,
// with or without the session.
#pragma once

#include "CoreMinimal.h"
#include "Core/HV_GameInstanceBase.h"

class UBP_WorldSave_C;

UCLASS()
class WRENHOLLOWCONTENT_API UBP_GameInstance_C : public UHV_GameInstanceBase
{
	DECLARE_UCLASS(UBP_GameInstance_C, UHV_GameInstanceBase)
public:
	// Script events of the game instance.
	void InitSave();
	UHV_SaveGame* LoadSaveSynch(int32 Index, bool bBackup);
	void SetActiveSave(UHV_SaveGame* Save);
	int32 ReadInventoryItemCount(UHV_Item* Item);
	int32 ReadNamedSaveData(FName Name);
	void NotifyGotItem(UHV_Item* ItemToShow, UHV_Item* ItemAcquired, int32 Count);

	/** The active save as the content's own class; none without one. */
	UFUNCTION(BlueprintCallable)
	UBP_WorldSave_C* GetWorldSave();

	/** Adds Count of Item to the inventory, with its tags, and announces the change. */
	UFUNCTION(BlueprintCallable)
	void GiveItem(UHV_Item* Item, int32 Count);

	/** Sets named save data and announces the world-state change; the same value again changes nothing. */
	UFUNCTION(BlueprintCallable)
	void SetWorldState(FName Name, int32 Value);

	/** Seconds of game time played in the active world, over every run. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetPlayedSeconds() const;

	/** Records the checkpoint and writes the world save of the current slot: backup, then main. */
	UFUNCTION(BlueprintCallable)
	void SaveWorld(FVector Checkpoint);

	/** Completion of the backup's and the main file's writes. */
	UFUNCTION()
	void OnBackupWritten(bool bSuccess);
	UFUNCTION()
	void OnWorldWritten(bool bSuccess);

	/** The content's data assets, loaded before a save is read so that its references resolve, and kept. */
	UPROPERTY()
	TArray<UObject*> KeptAssets;

	/** Game time of this run at the last save, added to the save's played time. */
	float LastSaveTime = 0.0f;

	void Shutdown() override;

	/** The challenge component's own files, beside the world saves: the main file, then its backup. */
	static TArray<FString> GetChallengeSaveSlots();
	/** A save slot name without its "FULLPATH:" marker: the file's path. */
	static FString FilePathOf(const FString& SlotName);
	/** Blocks until every save started has been written or has failed, and its completion has run. */
	static void WaitForPendingSaves();

private:
	/** The slot the game saves to (HV.SaveSlot; 0 without it). */
	static int32 CurrentSlot();
	void KeepContentAssets();
	/** Notes in the session log how the oldest pending write of PendingSlots ended, and drops it. */
	static void NoteWriteEnded(TArray<FString>& PendingSlots, const TCHAR* What, bool bSuccess);

	/** The slots of the backup and main writes started and not yet completed, in start order. */
	TArray<FString> PendingBackupSlots;
	TArray<FString> PendingWorldSlots;
};

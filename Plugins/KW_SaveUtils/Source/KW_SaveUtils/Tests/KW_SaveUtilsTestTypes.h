// Test doubles of the save tests: a project's concrete save subsystem with
// its slot save, and a listener for asynchronous-save callbacks.
#pragma once

#include "CoreMinimal.h"
#include "KW_SaveGame.h"
#include "KW_SaveSubsystem.h"
#include "KW_SystemSaveGame.h"

UCLASS()
class UTestSlotSave : public UKW_SaveGame
{
	DECLARE_UCLASS(UTestSlotSave, UKW_SaveGame)
public:
	UPROPERTY()
	int32 Progress = 0;
};

UCLASS()
class UTestSystemSave : public UKW_SystemSaveGame
{
	DECLARE_UCLASS(UTestSystemSave, UKW_SystemSaveGame)
public:
	UPROPERTY()
	float Volume = 1.0f;
};

/** Creates fresh saves (or none, as the base does, when bCreateNothing) and counts them. */
UCLASS()
class UTestSaveSubsystem : public UKW_SaveSubsystem
{
	DECLARE_UCLASS(UTestSaveSubsystem, UKW_SaveSubsystem)
public:
	UKW_SaveGame* CreateNewSave() override;
	UKW_SystemSaveGame* CreateNewSystemSave() override;
	void InitializeSaveSubsystem(FSubsystemCollectionBase& Collection) override { ++InitializeCount; }

	bool bCreateNothing = false;
	int32 CreatedSaves = 0;
	int32 CreatedSystemSaves = 0;
	int32 InitializeCount = 0;
};

/** Records every asynchronous-save callback with the thread and the writing flag it saw. */
UCLASS()
class UTestSaveListener : public UObject
{
	DECLARE_UCLASS(UTestSaveListener, UObject)
public:
	struct FCall
	{
		bool bSuccess;
		bool bOnGameThread;
		bool bWritingFlag;
	};

	UFUNCTION()
	void OnSaved(bool bSuccess);

	TArray<FCall> Calls;
};

/** A new slot save holding Progress. */
UTestSlotSave* SaveWithProgress(int32 Progress);

/** The progress of the slot save on disk in Slot; -1 when none loads. */
int32 ProgressOnDisk(const FString& Slot);

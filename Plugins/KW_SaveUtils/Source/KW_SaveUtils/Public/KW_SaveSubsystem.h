#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"

class UKW_SaveGame;
class UKW_SystemSaveGame;

/**
 * Keeps the active slot save and the active system save of a game
 * instance: loads each on first use and, when its slot holds nothing usable
 * (no file, unreadable, another class), creates a fresh one and writes it
 * at once. Slot saves are "Save_<KW.CurrentSaveSlot>", the system save
 * "SystemSave_0", always with user index 0. Abstract: the project's
 * subclass creates the fresh objects. Game thread only.
 */
UCLASS(Abstract)
class KW_SAVEUTILS_API UKW_SaveSubsystem : public UGameInstanceSubsystem
{
	DECLARE_UCLASS(UKW_SaveSubsystem, UGameInstanceSubsystem)
public:
	/** "SystemSave_0" when bSystem, else the slot name of KW.CurrentSaveSlot. */
	UFUNCTION(BlueprintCallable)
	static FString GetCurrentSaveFileName(const bool bSystem);

	/** "SystemSave_0" when bSystem (Slot ignored), else "Save_<Slot>". */
	UFUNCTION(BlueprintCallable)
	static FString GetSaveFileName(const bool bSystem, const int32 Slot);

	/** The value of KW.CurrentSaveSlot. */
	UFUNCTION(BlueprintCallable)
	static int32 GetCurrentSaveFileSlot();

	/**
	 * Sets KW.CurrentSaveSlot with code priority (a value set from the console
	 * stays). Cached saves are not touched.
	 */
	UFUNCTION(BlueprintCallable)
	static void SetCurrentSaveFileSlot(const int32 NewSlot);

	/** Deletes the file of the current slot; cached saves stay. */
	UFUNCTION(BlueprintCallable)
	static void DeleteCurrentSaveFile();

	/** Deletes the file of SlotToClear; cached saves stay. */
	UFUNCTION(BlueprintCallable)
	static void DeleteSaveFile(const int32 SlotToClear);

	/** Deletes "SystemSave_0"; the cached system save stays. */
	UFUNCTION(BlueprintCallable)
	static void DeleteSystemSaveFile();

	/** GetActiveSystemSave(false). */
	UFUNCTION(BlueprintCallable)
	UKW_SystemSaveGame* BP_GetActiveSystemSave();

	/** Reads the current slot again (or creates and writes a fresh save), replacing the cached one. */
	UFUNCTION(BlueprintCallable)
	void ForceReloadSave();

	/** The cached slot save unless bForceReload or it is dying; else loads or creates it. Null when the project creates
	 * none. */
	UKW_SaveGame* GetActiveSave(bool bForceReload);

	/** As GetActiveSave, for the system save. */
	UKW_SystemSaveGame* GetActiveSystemSave(bool bForceReload);

	void Initialize(FSubsystemCollectionBase& Collection) override;

	/** A subclass's start-up; empty here. */
	virtual void InitializeSaveSubsystem(FSubsystemCollectionBase& Collection) {}

	/** A fresh slot save; the base makes none. */
	virtual UKW_SaveGame* CreateNewSave() { return nullptr; }

	/** A fresh system save; the base makes none. */
	virtual UKW_SystemSaveGame* CreateNewSystemSave() { return nullptr; }

private:
	/** Shared body of the two accessors: Cached is the field, CreateNew the subclass's factory. */
	template <typename TSave>
	TSave* GetOrLoad(TSave*& Cached, bool bForceReload, bool bSystem, TSave* (UKW_SaveSubsystem::*CreateNew)());

	UPROPERTY()
	UKW_SaveGame* CurrentlyActiveSave = nullptr;

	UPROPERTY()
	UKW_SystemSaveGame* CurrentlyActiveSystemSave = nullptr;
};

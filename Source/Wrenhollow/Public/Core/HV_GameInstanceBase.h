#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "TimerManager.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UObjectGlobals.h"

class UHV_Item;
class UHV_SaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHV_GameSaveEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHV_AreaChangeEvent, FText, Area, FText, Location);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FHV_InventoryChangeEvent, UHV_Item*, Item, bool, bAdded, bool, bNewItem);

/**
 * The game's game instance (its script subclass is the configured one):
 * re-seeds the named random pools at each game start, holds the active
 * world save and fetches it through script events, carries the game-wide
 * notifications that scripts broadcast, and loads a map package in the
 * background before travelling to it.
 */
UCLASS(Config = Game, Transient)
class WRENHOLLOW_API UHV_GameInstanceBase : public UGameInstance
{
	DECLARE_UCLASS(UHV_GameInstanceBase, UGameInstance)
public:
	/**
	 * The active save. Unless ForceReload, a present one is returned without
	 * any event; otherwise LoadSaveSynch(HV.SaveSlot, false) and SetActiveSave
	 * are raised, and InitSave when the load gave nothing. May be null.
	 */
	UFUNCTION(BlueprintCallable)
	UHV_SaveGame* GetActiveBaseSave(bool ForceReload);

	/** Raises MapStartedLoading, loads MapPackage in the background and opens Map a second after it finished. */
	UFUNCTION(BlueprintCallable)
	void LoadMapWithLoadingScreen(FName Map, FString MapPackage);

	/** Script: creates a fresh save and makes it active. Native default: nothing. */
	UFUNCTION(BlueprintNativeEvent)
	void InitSave();
	virtual void InitSave_Implementation() {}

	/** Script: loads slot Index (its backup when bBackup) synchronously. Native default: none. */
	UFUNCTION(BlueprintNativeEvent)
	UHV_SaveGame* LoadSaveSynch(int32 Index, bool bBackup);
	virtual UHV_SaveGame* LoadSaveSynch_Implementation(int32 Index, bool bBackup) { return nullptr; }

	/** Script: makes Save the active save. Native default: nothing. */
	UFUNCTION(BlueprintNativeEvent)
	void SetActiveSave(UHV_SaveGame* Save);
	virtual void SetActiveSave_Implementation(UHV_SaveGame* Save) {}

	/** Script: how many of Item the active save holds. Native default: 0. */
	UFUNCTION(BlueprintNativeEvent)
	int32 ReadInventoryItemCount(UHV_Item* Item);
	virtual int32 ReadInventoryItemCount_Implementation(UHV_Item* Item) { return 0; }

	/** Script: the value of the named save data (0 for an entry that does not exist). Native default: 0. */
	UFUNCTION(BlueprintNativeEvent)
	int32 ReadNamedSaveData(FName Name);
	virtual int32 ReadNamedSaveData_Implementation(FName Name) { return 0; }

	/** Script only: a map load has started (show the loading screen). */
	UFUNCTION(BlueprintImplementableEvent)
	void MapStartedLoading();

	/** Script only: the level-open request of a map load has been made. */
	UFUNCTION(BlueprintImplementableEvent)
	void MapFinishedLoading();

	/** Script only, also called by scripts: announces an acquired item. */
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void NotifyGotItem(UHV_Item* ItemToShow, UHV_Item* ItemAcquired, int32 Count);

	void OnStart() override;

	/** True from LoadMapWithLoadingScreen until the level has been opened. */
	UPROPERTY(BlueprintReadOnly)
	bool bLoadingMap = false;

	/** Package path of the map being loaded. */
	UPROPERTY(BlueprintReadOnly)
	FString CurrentlyLoadingMapPackage;

	/** Level name opened when loading has finished. */
	UPROPERTY(BlueprintReadOnly)
	FName CurrentlyLoadingMap;

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	FHV_GameSaveEvent OnGameSaving;

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	FHV_GameSaveEvent OnWorldStateChange;

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	FHV_AreaChangeEvent OnAreaChanged;

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	FHV_InventoryChangeEvent OnInventoryChanged;

	/** The active world save. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_SaveGame* BaseActiveSave = nullptr;

private:
	/** The background load's completion, failed loads included: arms the one-second open timer. */
	void OnMapPackageLoaded(const FName& PackageName, UPackage* LoadedPackage, EAsyncLoadingResult::Type Result);

	/** Opens CurrentlyLoadingMap, raises MapFinishedLoading and ends the load. */
	UFUNCTION()
	void CompletedMapPackageLoad();

	FTimerHandle MapLoadTimerHandle;
};

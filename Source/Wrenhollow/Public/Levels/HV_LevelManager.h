#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "GameFramework/Info.h"
#include "Levels/HV_LevelManagerTypes.h"

class ULevelStreaming;
class UHV_LevelList;
class UHV_LevelManagerEntry;

/**
 * Decides which of the world's dynamic streaming levels are visible. Level
 * lists are pushed onto a normal and a trigger stack; the highest-priority
 * list (or a priority load, which beats both) gives the wanted level names,
 * which become a queue of show and hide actions carried out one streaming
 * level per tick. Every managed level is loaded once, at StartUp; afterwards
 * only visibility changes. One per world, made on first use by the game mode.
 *
 * Notifications: OnLevelStartToRemove when a level meant to be visible stops
 * being wanted; OnLevelBecameVisible when a show finds its level visible
 * (again on every tick while that finished show stays the active action);
 * OnLevelLoadingFinished when the manager goes from busy to idle.
 */
UCLASS()
class WRENHOLLOW_API AHV_LevelManager : public AInfo
{
	DECLARE_UCLASS(AHV_LevelManager, AInfo)
public:
	/** The world's level manager, made and started on first use; none without the game's game mode. */
	UFUNCTION(BlueprintCallable)
	static AHV_LevelManager* GetLevelManager(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable)
	static void AddLevelListToStack(UObject* WorldContextObject, UHV_LevelList* List, bool bTrigger,
									bool bOverridePriority, int32 PriorityOverride);

	UFUNCTION(BlueprintCallable)
	static void RemoveLevelListFromStack(UObject* WorldContextObject, UHV_LevelList* List, bool bTrigger,
										 bool bOverridePriority, int32 PriorityOverride);

	/** Empties the trigger stack and rebuilds at once (also during a flush). */
	UFUNCTION(BlueprintCallable)
	static void ClearTriggerLevelLists(UObject* WorldContextObject);

	/** Makes List (none allowed) the priority-load list, which beats both stacks, and rebuilds at once. */
	UFUNCTION(BlueprintCallable)
	static void RunPriorityLoad(UObject* WorldContextObject, UHV_LevelList* List, bool bMoveToTriggerListAfterFinished);

	/** While frozen, rebuilds choose the active list but change neither the wanted set nor the queue. */
	UFUNCTION(BlueprintCallable)
	static void SetFreezeLevelListUpdates(UObject* WorldContextObject, bool bFreeze);

	/** Blocking: applies the whole queue and streams now. Otherwise a flush starts once the active action is done. */
	UFUNCTION(BlueprintCallable)
	static void FlushLevelManagerActions(UObject* WorldContextObject, bool bBlocking);

	/** Whether level changes are under way; false without a level manager. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool IsProcessingLevelChanges(UObject* WorldContextObject);

	/** Holds the calling script (Run) until the level manager is idle, or ends that wait (Cancel). */
	UFUNCTION(BlueprintCallable, meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void HV_WaitForLevelManagement(const UObject* WorldContextObject, EHV_WaitForLevelManagementMode Mode,
										  FLatentActionInfo LatentInfo);

	/** Makes one entry per dynamic streaming level (not "LevelInstance" ones) and loads them all. */
	UFUNCTION(BlueprintCallable)
	void StartUp();

	/** Copies both stacks aside as the safe-location state. */
	UFUNCTION(BlueprintCallable)
	void CacheSafeLocationState();

	UFUNCTION(BlueprintCallable)
	FHV_LevelLoadSuspendState GetSafeLocationSuspendState();

	/** Both stacks from the safe-location state, then a rebuild. */
	UFUNCTION(BlueprintCallable)
	void RestoreSafeLocationState();

	/** The safe-location state and both stacks from StateToRestore, then a rebuild. */
	UFUNCTION(BlueprintCallable)
	void RestoreFromSuspendState(FHV_LevelLoadSuspendState StateToRestore);

	/** Puts List on a stack once per priority (none: a debug message) and rebuilds, or after a running flush. */
	void PushLevelList(UHV_LevelList* List, bool bTrigger, bool bOverridePriority, int32 PriorityOverride);
	/** Takes every element with List off the stack and rebuilds, or after a running flush. */
	void PopLevelList(UHV_LevelList* List, bool bTrigger, bool bOverridePriority, int32 PriorityOverride);
	/** Flush actions waiting, actions queued, the active one under way, or a priority load running. */
	bool IsBusy() const;

	AHV_LevelManager();

	void Tick(float DeltaSeconds) override;

	UPROPERTY(BlueprintAssignable)
	FLevelManagerUpdate OnLevelStartToRemove;

	UPROPERTY(BlueprintAssignable)
	FLevelManagerUpdate OnLevelBecameVisible;

	UPROPERTY(BlueprintAssignable)
	FLevelManagerDoneLoading OnLevelLoadingFinished;

	/** When set, StartUp and Tick do nothing. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDisableLevelManagement = false;

protected:
	/** The list chosen by the last rebuild. */
	UPROPERTY()
	UHV_LevelList* ActiveList = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString OceanBlockerName = TEXT("060_Ocean_Shadow");

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString ZovavovoLevelName = TEXT("760_Zovavovo");

	/** A non-blocking flush is pending. */
	UPROPERTY(VisibleAnywhere)
	bool bNextActionIsFlush = false;

	/** A stack change arrived during a flush; the tick rebuilds from then on. */
	UPROPERTY(VisibleAnywhere)
	bool bRebuildListAfterFlush = false;

	UPROPERTY()
	TArray<FHV_LevelManagerAction> FlushActions;

	UPROPERTY()
	TArray<FHV_LevelListStackEntry> LevelListStack;

	UPROPERTY()
	TArray<FHV_LevelListStackEntry> TriggerLevelListStack;

	UPROPERTY()
	UHV_LevelList* PriorityLoadList = nullptr;

	UPROPERTY()
	TMap<ULevelStreaming*, UHV_LevelManagerEntry*> Entries;

	UPROPERTY()
	UHV_LevelManagerEntry* OceanBlockerEntry = nullptr;

	UPROPERTY()
	TArray<FHV_LevelManagerAction> Actions;

	UPROPERTY()
	FHV_LevelManagerAction ActiveAction;

	UPROPERTY()
	TArray<FHV_LevelListStackEntry> SafeLocLevelListStack;

	UPROPERTY()
	TArray<FHV_LevelListStackEntry> SafeLocTriggerLevelListStack;

	/** The busy state last announced. */
	UPROPERTY()
	bool bCurrentlyProcessingCached = false;

private:
	/** Picks the winning list and applies its names (with the Zovavovo rule). */
	void Rebuild();
	/** Queues one action per managed level for Names, unless frozen or unchanged. */
	void ApplyNames(const TArray<FString>& Names);
	/** The winning list of the two stacks, ignoring elements without a list; none when there is none. */
	UHV_LevelList* ChooseStackedList() const;
	/** Whether the save's "ZovavovoEventState" is above 0. */
	bool IsZovavovoEventActive();
	/** Queues a correction for the first managed level whose visibility is not the wanted one. */
	bool QueueVisibilityCorrection();
	/** Sets every queued level's visibility target at once and empties the queue. */
	void ApplyAllActions();
	/** Removes the flush actions whose levels reached their targets, announcing shows. */
	void WatchFlushActions();
	/** Raises OnLevelBecameVisible with Entry's name. */
	void AnnounceBecameVisible(const UHV_LevelManagerEntry& Entry);
	void StartFlush();
	/** Pushes or pops go through here: rebuild now, or after a running flush. */
	void RebuildOrDefer();
	TArray<FHV_LevelListStackEntry>& StackFor(bool bTrigger)
	{
		return bTrigger ? TriggerLevelListStack : LevelListStack;
	}
	UHV_LevelManagerEntry* FindEntry(const ULevelStreaming* Level) const;

	bool bFreezeLevelListUpdates = false;
	bool bMoveToTriggerListAfterFinished = false;
	bool bActiveActionDone = false;
	TArray<FString> WantedLevelNames;
	/** The name OnLevelBecameVisible was last raised with. */
	FString AnnouncedLevelName;
};

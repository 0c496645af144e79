#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "TimerManager.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <string>

class UHV_ChallengeData;
class UHV_ChallengeSaveGame;
class UHV_Item;
class UKW_AsyncSaveGameOperation;
class UKW_AsyncSaveSystem;
class USteamUserStats;
struct FHV_ChallengeDefinition;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FChallengeCompletedEvent, FName, ID);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FStatUpdatedEvent, FName, ID, int32, Value);

/**
 * The game mode's challenge component: evaluates the challenge data against
 * the active world save, keeps progress in a challenge save of its own
 * ("Challenges" and its "_Backup" in the save root folder, written from the
 * tick after a change, backup first) and mirrors stats and completions to
 * Steam while Steam runs. A store that meets a studio save in progress waits
 * for the saves running then (not for later ones, which could follow each
 * other without end); the end of play writes a store still waiting and
 * waits for every challenge write started. Challenges newly completed by a full refresh are
 * announced together, half a second after the tick that follows it.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_ChallengeSystemComponent : public UActorComponent
{
	DECLARE_UCLASS(UHV_ChallengeSystemComponent, UActorComponent)
public:
	/** Evaluates one challenge; may set its stat and complete it. */
	UFUNCTION(BlueprintCallable)
	void UpdateChallenge(FName ID);

	/** The full refresh: every challenge, then the repair of Steam achievements. */
	UFUNCTION(BlueprintCallable)
	void UpdateAllChallenges();

	/** Raises the stored stat to NewValue (never lowers it), sends NewValue to Steam and broadcasts it. */
	UFUNCTION(BlueprintCallable)
	void SetChallengeStat(FName ID, int32 NewValue);

	UFUNCTION(BlueprintCallable)
	void CompleteChallenge(FName ID);

	/** Completed IDs of the challenge save that are still defined and are not activity tasks. */
	UFUNCTION(BlueprintCallable)
	int32 GetTotalChallengesCompleted();

	/** Starts over with an empty challenge save and writes both files at once, whatever else is saving. */
	UFUNCTION(BlueprintCallable)
	void ClearChallengeSave();

	/** Writes the challenge save now (deferred while a studio save runs) and sends the Steam statistics. */
	UFUNCTION()
	void StoreChallengeDataNow();

	/** Bound to the game instance's inventory notification; the arguments are not used. */
	UFUNCTION()
	void OnInventoryChanged(UHV_Item* Item, bool bAdded, bool bNewItem);

	/** Bound to the game instance's world-state notification. */
	UFUNCTION()
	void OnWorldStateChange();

	/** The cached challenge save, loaded (main file, then backup) or created on first use. */
	UHV_ChallengeSaveGame* GetChallengeSave();

	UHV_ChallengeSystemComponent();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UHV_ChallengeData* ChallengeData = nullptr;

	UPROPERTY(BlueprintAssignable)
	FChallengeCompletedEvent OnChallengeCompleted;

	UPROPERTY(BlueprintAssignable)
	FStatUpdatedEvent OnChallengeStatUpdated;

	/** Newly completed by the running or last full refresh, waiting to be announced. */
	UPROPERTY(BlueprintReadOnly)
	TArray<FName> ChallengesCompletedDuringFullRefresh;

protected:
	UPROPERTY()
	UHV_ChallengeSaveGame* CachedChallengeSave = nullptr;

	UPROPERTY()
	TSet<FName> ActivityTasksCompletedThisSession;

private:
	/** Writes the cached save, backup then main, when it is dirty. */
	void StoreChallengeSave();
	/** Stores now, or defers while a studio save runs; the store part of the tick and of StoreChallengeDataNow. */
	void StoreOrDefer();
	/** Defers the store behind the studio saves running now; a store already deferred keeps waiting for its own. */
	void DeferStore();
	/** Every studio save the deferred store waits for has ended. */
	bool HaveDeferringSavesEnded() const;
	/** Unlocks the challenge's Steam achievement (with Steam) and requests a store. */
	void SetSteamAchievement(FName ID);
	/** Sets achievements again that the challenge save holds but Steam does not. */
	void RepairSteamAchievements();
	/** Broadcasts the challenges the last full refresh completed, then forgets them. */
	void AnnounceFullRefreshCompletions();
	/** A full refresh's announcement is still to come: the tick has not armed its timer, or it has not fired. */
	bool IsAnnouncementPending() const;
	bool IsAsyncSaveInProgress() const;
	const FHV_ChallengeDefinition* FindDefinition(FName ID) const;
	/** The amount the automatic mode's condition needs and the part of it the active save has. */
	void CountCondition(const FHV_ChallengeDefinition& Definition, int32& OutTotal, int32& OutHave);

	/** The challenge save's slots: the save root folder's "Challenges" and "Challenges_Backup". */
	const FString& MainSaveName();
	const FString& BackupSaveName();
	/** Makes the slot names again when the save root folder has changed (Steam started or stopped). */
	void UpdateSaveNames();
	/**
	 * The achievement's API name: the ID's text with ASCII capitals lowered, in UTF-8; the stat's
	 * is that and "_stat". Valid until the next name is asked for.
	 */
	const char* AchievementName(FName ID);
	const char* StatName(FName ID);

	static UKW_AsyncSaveSystem* GetAsyncSaveSystem();
	/** The Steam bridge's statistics wrapper, made sure to exist. */
	static USteamUserStats* GetSteamUserStatsDefault();

	TArray<FName> InventoryDependentChallenges;
	TArray<FName> WorldStateDependentChallenges;
	FTimerHandle AnnouncementTimer;
	/** The studio saves that were running when the store was deferred. */
	TArray<TWeakObjectPtr<UKW_AsyncSaveGameOperation>> DeferringSaves;
	// Names are built in these, kept from one store to the next.
	FString SaveRootFolder;
	FString MainSaveSlot;
	FString BackupSaveSlot;
	FString NameScratch;
	std::string SteamName;
	bool bStoreRequested = false;
	bool bStoreDeferred = false;
	bool bFullRefreshFinished = false;
	bool bInFullRefresh = false;
};

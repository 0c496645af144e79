#pragma once

#include "Core/HV_UpdateBudgetPool.h"
#include "CoreMinimal.h"
#include "RW_GameModeBase.h"
#include "UObject/ScriptDelegates.h"

class AHV_LevelManager;
class AHV_MusicSystemBase;
class UActorUROManager;
class UHV_ChallengeSystemComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FEnemySetPausedTDL, bool, Paused);

/**
 * The game's game mode (its script subclass is the configured one): owns the
 * challenge component, the level manager and the music system (made or found
 * on first use) and the per-frame update-budget pools, whose pass hands a
 * bounded number of update-rate managers a budgeted update each frame, in
 * rotation, skipping those out of range.
 */
UCLASS(Config = Game, NotPlaceable)
class WRENHOLLOW_API AHV_GameModeCore : public ARW_GameModeBase
{
	DECLARE_UCLASS(AHV_GameModeCore, ARW_GameModeBase)
public:
	/** Removes null and pending-kill managers from every pool. */
	UFUNCTION(BlueprintCallable)
	void CleanUpBudgetedUpdateComps();

	UFUNCTION(BlueprintCallable)
	UHV_ChallengeSystemComponent* GetChallengeSystemComponent();

	/** The level manager, spawned and started on the first call; null when the spawn fails. */
	UFUNCTION(BlueprintCallable)
	AHV_LevelManager* GetLevelManager();

	/** The world's first music system, looked up until one is found; may be null. */
	UFUNCTION(BlueprintCallable)
	AHV_MusicSystemBase* GetMusicSystem();

	/** Adds Comp to its configured pool (no duplicate check); an unknown pool leaves it unbudgeted. */
	void RegisterBudgetedComponent(UActorUROManager* Comp);
	/** Removes Comp's first occurrence from its pool. */
	void UnregisterBudgetedComponent(UActorUROManager* Comp);

	/** The budget pass over every pool, in the order StartPlay built them. */
	void UpdateBudgetedPools();

	AHV_GameModeCore();

	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void Tick(float DeltaSeconds) override;
	void StartPlay() override;

	UPROPERTY(EditAnywhere)
	TMap<FName, FHV_UpdateBudgetPoolConfig> UpdatePoolConfigs;

	UPROPERTY()
	TMap<FName, FHV_UpdateBudgetPool> BudgetedUpdatePools;

	UPROPERTY()
	AHV_MusicSystemBase* MusicSystem = nullptr;

	/** Scripts bind and broadcast it; no native code raises it. */
	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	FEnemySetPausedTDL EnemyPauseEvent;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	AHV_LevelManager* LevelManager = nullptr;

	/** Copied into the level manager when it is made. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	bool bDisableLevelManagement = false;

	/** For scripts; no native code reads it. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	bool bRanInitialSpawnAlready = false;

	/** The pool names in the order StartPlay built the pools. */
	TArray<FName> BudgetPoolOrder;

private:
	/** One pool's pass around the reference point. */
	void UpdateBudgetedPool(FHV_UpdateBudgetPool& Pool, const FHV_UpdateBudgetPoolConfig& Config,
							const FVector& Reference, float WorldTime) const;
	/** The pool Comp names, or null after the message with MessageFormat. */
	FHV_UpdateBudgetPool* FindPoolOf(const UActorUROManager* Comp, const TCHAR* MessageFormat);

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UHV_ChallengeSystemComponent* ChallengeSystemComp = nullptr;
};

// The sample content's enemy spawner: placed in a level, it keeps one enemy
// of its kind alive while the player is about. Its decisions come in budgeted
// updates of the game mode's "Spawners" pool: with no enemy (or a dead one)
// it spawns one once the stored respawn time has passed, with the hit points
// the save remembers; with a living one it despawns it when the game's
// heartbeat rule says so, storing its hit points. Its GUID keys the enemy's
// save state. When its level leaves the world its enemy goes with it.
#pragma once

#include "CoreMinimal.h"
#include "Enemy/HV_SpawnerInterface.h"
#include "GameFramework/Actor.h"

class ABP_Enemy_C;
class AHV_EnemyCharacterBase;
class UActorUROManager;
class UBP_EnemyData_C;

UCLASS()
class WRENHOLLOWCONTENT_API ABP_EnemySpawner_C : public AActor, public IHV_SpawnerInterface
{
	DECLARE_UCLASS(ABP_EnemySpawner_C, AActor)
public:
	// Script events.
	AActor* GetEnemySaveState(FTimerHandle& RespawnTimer, FGuid& SpawnerGUID);
	void ReceiveBeginPlay();
	void ReceiveEndPlay(EEndPlayReason::Type EndPlayReason);

	/** One decision of the spawner, from the budget pool. */
	UFUNCTION()
	void OnBudgetedUpdate(float DeltaTime);

	/** The managed enemy died: it respawns RespawnDelay seconds of play later. */
	UFUNCTION()
	void OnManagedEnemyDied(bool bNoRewards, AHV_EnemyCharacterBase* EnemyThatDied);

	ABP_EnemySpawner_C();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UActorUROManager* SpawnerUpdates = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TSubclassOf<ABP_Enemy_C> EnemyClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UBP_EnemyData_C* EnemyData = nullptr;

	/** Keys the enemy's save state; unique per spawner. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FGuid SpawnerGUID;

	/** Seconds of play before a killed enemy comes back. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float RespawnDelay = 60.0f;

	/** The player comes this near before an enemy is spawned. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float ActivationRange = 4000.0f;

	/** The heartbeat's distances: from the player and from the spawner. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float PlayerDespawnDistance = 6000.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float SpawnerDespawnDistance = 4000.0f;

	UPROPERTY(BlueprintReadOnly)
	ABP_Enemy_C* ManagedEnemy = nullptr;

	FTimerHandle RespawnTimerHandle;

private:
	void SpawnEnemy(float StartHealth);
	/** Removes the managed enemy, storing its hit points so that it comes back as it was. */
	void DespawnEnemy();
	bool IsPlayerNear() const;
};

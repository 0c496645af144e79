#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class AActor;
class AHV_EnemyCharacterBase;

/** What a spawner does in this update. */
UENUM(BlueprintType)
enum class EHV_SpawnerUpdateMode : uint8
{
	/** The enemy is alive and not to be activated: check whether it should despawn. */
	ESUM_CheckHeartbeat = 0,
	/** There is no enemy or it is dead: check whether one should respawn. */
	ESUM_CheckRespawn = 1,
	/** Activate the enemy waiting in trap mode. */
	ESUM_ActivateEnemy = 2
};

/** The rules every spawner script shares, and the aim bending towards designer-placed points. */
UCLASS()
class WRENHOLLOW_API UHV_EnemyUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_EnemyUtils, UBlueprintFunctionLibrary)
public:
	/**
	 * True when the spawner should despawn its enemy: never for a boss that may not
	 * despawn, in a world's first tenth of a second, for a poisoned or aggressive
	 * enemy; otherwise when the enemy is farther than PlayerDistanceDespawnCheck from
	 * the player (the camera; the character while paused) or farther than
	 * SpawnerDistanceDespawnCheck from the spawner. False when that cannot be judged.
	 */
	UFUNCTION(BlueprintCallable)
	static bool CheckHeartbeat(AHV_EnemyCharacterBase* ManagedEnemy, AActor* Spawner, bool bBoss,
							   bool bAllowBossDespawn, bool bEnemyPoisoned, float PlayerDistanceDespawnCheck,
							   float SpawnerDistanceDespawnCheck);

	/**
	 * Respawn check without a living enemy; activation of a trapped enemy while the
	 * player is near and the camera looks away from the spawner; else the heartbeat.
	 */
	UFUNCTION(BlueprintCallable)
	static void DoSpawnerUpdate(AActor* Spawner, AHV_EnemyCharacterBase* ManagedEnemy,
								EHV_SpawnerUpdateMode& OutUpdateMode, bool bPlayerInActivationRange,
								bool bEnemyInTrapMode);

	/** The point nearest the segment from TargetPosition to StartPosition (the first of equals); TargetPosition without
	 * points. */
	UFUNCTION(BlueprintCallable)
	static FVector MassageIndirectAimDirection(const TArray<FVector>& MassagePoints, FVector TargetPosition,
											   FVector StartPosition);
};

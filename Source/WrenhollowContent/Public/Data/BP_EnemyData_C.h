// The data of one enemy kind in the sample content: the game's enemy data
// (attacks, bestiary entry) plus what the content's enemy script reads: hit
// points, speed, sight, awareness, the damage of its attacks and its drops.
#pragma once

#include "CoreMinimal.h"
#include "Data/S_EnemyDrop.h"
#include "Enemy/WH_EnemyData_base.h"

class UEnemyAwarenessProfile;

UCLASS(BlueprintType)
class WRENHOLLOWCONTENT_API UBP_EnemyData_C : public UWH_EnemyData_base
{
	DECLARE_UCLASS(UBP_EnemyData_C, UWH_EnemyData_base)
public:
	/** The name the session's records use. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FString DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxHealth = 100.0f;

	/** Walking speed while chasing, in units per second. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float ChaseSpeed = 300.0f;

	/** Damage of an attack with a motion value of 1. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float AttackDamage = 10.0f;

	/** Horizontal reach of the line of sight, and its height limit. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float SightRange = 1500.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float SightHeight = 400.0f;

	/** The eye above the enemy's root. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float EyeHeight = 60.0f;

	/** Awareness gained per second at a cone sensitivity of 1; aggression at 1. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float AwarenessRate = 2.0f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UEnemyAwarenessProfile* AwarenessProfile = nullptr;

	/** Rolled in order when the enemy dies. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FS_EnemyDrop> Drops;

	/** The challenge whose stat counts kills of this kind; none for no challenge. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName KillChallenge;
};

#pragma once

#include "Animation/InputScaleBias.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UHV_EnemyAction;

/** The kinds of status inflicted on enemies; only poison, weaken, disease, heavy and paralysis have native state. */
UENUM(BlueprintType)
enum class EEnemyStatusType : uint8
{
	EST_None = 0,
	EST_Poison = 1,
	EST_Heavy = 2,
	EST_Weaken = 3,
	EST_Sticky = 4,
	EST_Disease = 5,
	EST_MagicFire = 6,
	EST_MagicPoison = 7,
	EST_Binding = 8,
	EST_Wound = 9,
};

/**
 * One attack of an enemy; its index in the enemy data's AttackConfiguration
 * is the attack index everywhere. Ranges are in world units, angles in
 * degrees, times in seconds. Note the asymmetric defaults: AllowedState 0
 * (state 0 only) but AllowedSubState -1 (any phase).
 */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_EnemyAttackConfig
{
	DECLARE_USTRUCT(FHV_EnemyAttackConfig)

	/** Short recovery time after the attack. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GlobalCooldownShort = 2.0f;

	/** Long recovery time after the attack. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float GlobalCooldownLong = 5.0f;

	/** Chance of the long recovery time. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LongGlobalCooldownChance = 0.2f;

	/** Reaction-time range before the attack. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FInputRange AttackReactionSpeed = FInputRange(0.2f, 0.5f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CooldownMin = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CooldownMax = 0.5f;

	/** Least distance to the target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MinAttackRange = 0.0f;

	/** Greatest distance to the target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AttackRange = 250.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bUseLocalAngleRestriction = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bStopAllMovementOnAttackStart = true;

	/** Greatest angle between the turned forward and the target direction, on either side. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LocalAngleCheckWidth = 45.0f;

	/** Yaw by which the forward is turned for the local angle window. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LocalAngleCheckForward = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EEnemyStatusType StatusOverride = EEnemyStatusType::EST_None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float StatusOverrideChance = 0.5f;

	/** Selection weight; 0 excludes the attack from selection. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Weight = 1.0f;

	/** The only CurrentStateIndex the attack is usable in; -1 for any. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 AllowedState = 0;

	/** The only CurrentSubState the attack is usable in; -1 for any. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 AllowedSubState = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float TurnSpeedMultDuringAttack = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float RotationTargetOffset = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UAnimMontage* AttackMontageDefault = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DefaultAttackMotionValue = 1.0f;

	/** Class of the attack's action object; none for an attack without one. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<UHV_EnemyAction> ActionOverride;

	/** Name of the attack; key of the data asset's key maps. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName AttackKey = FName(TEXT("Default"));

	/** Designer notes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Comments;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FInputRange AttackCooldownRange = FInputRange(0.0f, 1.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnablePlayerKnockdown = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 PlayerKnockdownStyle = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnablePlayerPushback = false;

	/** Bone the push starts from. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName PushbackBoneOrigin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PlayerPushbackHorizontalStrength = 1000.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PlayerPushbackVerticalStrength = 200.0f;

	/** The range check measures in 3-D instead of on the horizontal plane. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool b3DDistanceCheck = false;
};

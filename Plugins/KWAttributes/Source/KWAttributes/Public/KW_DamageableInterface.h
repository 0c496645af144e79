#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameplayTagContainer.h"
#include "KW_DamageAttributeSet.h"
#include "Math/Vector.h"
#include "UObject/Interface.h"

class AActor;

UINTERFACE(BlueprintType, Blueprintable)
class KWATTRIBUTES_API UKW_DamageableInterface : public UInterface
{
	DECLARE_UINTERFACE(UKW_DamageableInterface, UInterface)
};

/**
 * What damageable actors answer, implemented in script: applying damage, the
 * point line-of-sight checks aim at, the best point to aim at near a ray, and
 * whether homing attacks leave the actor alone. The native defaults report
 * nothing (false, a zero vector, cleared out flags, AppliedDamage untouched).
 * Call through the Execute_ functions so a script implementation runs.
 */
class KWATTRIBUTES_API IKW_DamageableInterface
{
	DECLARE_IINTERFACE(IKW_DamageableInterface, UKW_DamageableInterface)
public:
	virtual ~IKW_DamageableInterface() = default;

	/** True when homing attacks carrying Tags should skip the actor. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	virtual bool ShouldNotBeTargetedByHoming_Implementation(FGameplayTagContainer Tags);

	/** The point line-of-sight checks aim at; bPosOverridden when the actor supplies its own. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	virtual FVector GetLOSCheckPos_Implementation(bool& bPosOverridden);

	/** The actor's point best aimed at near the ray, whether it is a critical target and whether one was found. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	virtual FVector GetOptimalTargetNearRay_Implementation(FVector LOSOrigin, FVector RayOrigin, FVector RayDirection,
														   float CritSnapAngle, bool& bWasCritTarget,
														   bool& bWasValidTarget,
														   const TArray<AActor*>& ActorsToIgnore);

	/** Tries to apply the hit's damage; returns whether it was applied, with what was applied in AppliedDamage. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	virtual bool TryApplyDamage_Implementation(FHitResult Hit, FKW_DamageAttributeSet DamageToApply, AActor* Applier,
											   FKW_DamageAttributeSet& AppliedDamage, FVector HitLocation,
											   bool HitLocationIsValid);

	static bool Execute_ShouldNotBeTargetedByHoming(UObject* Object, FGameplayTagContainer Tags);
	static FVector Execute_GetLOSCheckPos(UObject* Object, bool& bPosOverridden);
	static FVector Execute_GetOptimalTargetNearRay(UObject* Object, FVector LOSOrigin, FVector RayOrigin,
												   FVector RayDirection, float CritSnapAngle, bool& bWasCritTarget,
												   bool& bWasValidTarget, const TArray<AActor*>& ActorsToIgnore);
	static bool Execute_TryApplyDamage(UObject* Object, FHitResult Hit, FKW_DamageAttributeSet DamageToApply,
									   AActor* Applier, FKW_DamageAttributeSet& AppliedDamage, FVector HitLocation,
									   bool HitLocationIsValid);
};

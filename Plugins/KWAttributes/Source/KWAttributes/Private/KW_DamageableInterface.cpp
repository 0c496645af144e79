/*
 * Declares the events through which an object can be aimed at and damaged, and gives each a native
 * default for implementers that do not override it. The defaults describe an object that offers no
 * target position and takes no damage. Callers go through the static Execute_ functions, which
 * pass the object, the event name and the matching default to ExecuteInterfaceEvent.
 */
#include "KW_DamageableInterface.h"

#include "GameFramework/Actor.h"

IMPLEMENT_UCLASS(UKW_DamageableInterface, "/Script/KWAttributes")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
	// The template argument gives the event's signature, and the names that follow must stay in
	// the same order as its parameters. Non-const references such as bPosOverridden carry results
	// back to the caller.
	Builder.Event<bool(FGameplayTagContainer)>(TEXT("ShouldNotBeTargetedByHoming"),
											   FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable, {TEXT("Tags")});
	Builder.Event<FVector(bool&)>(TEXT("GetLOSCheckPos"), FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable,
								  {TEXT("bPosOverridden")});
	Builder.Event<FVector(FVector, FVector, FVector, float, bool&, bool&, const TArray<AActor*>&)>(
		TEXT("GetOptimalTargetNearRay"), FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable,
		{TEXT("LOSOrigin"), TEXT("RayOrigin"), TEXT("RayDirection"), TEXT("CritSnapAngle"), TEXT("bWasCritTarget"),
		 TEXT("bWasValidTarget"), TEXT("ActorsToIgnore")});
	Builder.Event<bool(FHitResult, FKW_DamageAttributeSet, AActor*, FKW_DamageAttributeSet&, FVector, bool)>(
		TEXT("TryApplyDamage"), FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable,
		{TEXT("Hit"), TEXT("DamageToApply"), TEXT("Applier"), TEXT("AppliedDamage"), TEXT("HitLocation"),
		 TEXT("HitLocationIsValid")});
}

bool IKW_DamageableInterface::ShouldNotBeTargetedByHoming_Implementation(FGameplayTagContainer Tags)
{
	return false;
}

FVector IKW_DamageableInterface::GetLOSCheckPos_Implementation(bool& bPosOverridden)
{
	// False tells the caller that the zero vector returned is a placeholder and not a position to
	// check.
	bPosOverridden = false;
	return FVector::ZeroVector;
}

FVector IKW_DamageableInterface::GetOptimalTargetNearRay_Implementation(FVector LOSOrigin, FVector RayOrigin,
																		FVector RayDirection, float CritSnapAngle,
																		bool& bWasCritTarget, bool& bWasValidTarget,
																		const TArray<AActor*>& ActorsToIgnore)
{
	// Both outputs are written so that the caller never reads stale flags; with bWasValidTarget
	// false, the returned zero vector is no target.
	bWasCritTarget = false;
	bWasValidTarget = false;
	return FVector::ZeroVector;
}

bool IKW_DamageableInterface::TryApplyDamage_Implementation(FHitResult Hit, FKW_DamageAttributeSet DamageToApply,
															AActor* Applier, FKW_DamageAttributeSet& AppliedDamage,
															FVector HitLocation, bool HitLocationIsValid)
{
	// Reports that no damage was applied and leaves AppliedDamage as the caller passed it, so its
	// contents mean nothing new after a false result.
	return false;
}

// Takes a plain UObject because a class that implements the interface in Blueprint has no native
// interface pointer to call through. The name given here must match the one registered above; the
// other Execute_ functions follow the same rule.
bool IKW_DamageableInterface::Execute_ShouldNotBeTargetedByHoming(UObject* Object, FGameplayTagContainer Tags)
{
	return ExecuteInterfaceEvent<IKW_DamageableInterface>(
		Object, TEXT("ShouldNotBeTargetedByHoming"),
		&IKW_DamageableInterface::ShouldNotBeTargetedByHoming_Implementation, Tags);
}

FVector IKW_DamageableInterface::Execute_GetLOSCheckPos(UObject* Object, bool& bPosOverridden)
{
	return ExecuteInterfaceEvent<IKW_DamageableInterface>(
		Object, TEXT("GetLOSCheckPos"), &IKW_DamageableInterface::GetLOSCheckPos_Implementation, bPosOverridden);
}

FVector IKW_DamageableInterface::Execute_GetOptimalTargetNearRay(UObject* Object, FVector LOSOrigin, FVector RayOrigin,
																 FVector RayDirection, float CritSnapAngle,
																 bool& bWasCritTarget, bool& bWasValidTarget,
																 const TArray<AActor*>& ActorsToIgnore)
{
	return ExecuteInterfaceEvent<IKW_DamageableInterface>(
		Object, TEXT("GetOptimalTargetNearRay"), &IKW_DamageableInterface::GetOptimalTargetNearRay_Implementation,
		LOSOrigin, RayOrigin, RayDirection, CritSnapAngle, bWasCritTarget, bWasValidTarget, ActorsToIgnore);
}

bool IKW_DamageableInterface::Execute_TryApplyDamage(UObject* Object, FHitResult Hit,
													 FKW_DamageAttributeSet DamageToApply, AActor* Applier,
													 FKW_DamageAttributeSet& AppliedDamage, FVector HitLocation,
													 bool HitLocationIsValid)
{
	// Arguments follow the registered order, with the AppliedDamage output between Applier and
	// HitLocation.
	return ExecuteInterfaceEvent<IKW_DamageableInterface>(
		Object, TEXT("TryApplyDamage"), &IKW_DamageableInterface::TryApplyDamage_Implementation, Hit, DamageToApply,
		Applier, AppliedDamage, HitLocation, HitLocationIsValid);
}

#pragma once

#include "CoreMinimal.h"
#include "Items/HV_WeaponTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Combines a weapon's first-person arm pose with a base pose. Angle triples
 * become rotators as (pitch Y, yaw Z, roll X); composing A with B is the
 * rotation A followed by B. Stateless.
 */
UCLASS()
class WRENHOLLOW_API UHV_WeaponPoseUtil : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_WeaponPoseUtil, UBlueprintFunctionLibrary)
public:
	/**
	 * Products of the two poses' blend and animation strengths; the composed
	 * hand rotation and summed hand position; the base pose's shoulder
	 * position; the elbow joint (-50, 0, -40) turned by the composed shoulder
	 * rotation; and the arm offset: the transform's translation plus the
	 * weapon's whole-arm offset, turned by the weapon's whole-arm rotation and
	 * then the transform's rotation.
	 */
	UFUNCTION(BlueprintCallable)
	static void CalculateFullWeaponPose(FHV_WeaponViewConfig WeaponPose, FHV_WeaponViewConfig BasePose,
										FTransform GlobalRightArmOffsetTransform, float& LocalToMeshAdditiveBlend,
										float& JumpAnimStr, float& WalkAnimStr, float& IdleAnimStr,
										FRotator& RHandRotationOffset, FVector& RHandLocation, FVector& RClavicleOffset,
										FVector& RJointLoc, FVector& GlobalRightArmOffsetLoc,
										FRotator& GlobalRightArmOffsetRot);
};

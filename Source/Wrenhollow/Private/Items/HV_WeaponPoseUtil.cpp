/*
 * Merges a weapon's pose with a base pose into the values that place the right arm. Strengths are
 * multiplied, hand positions added and rotations composed, while the whole-arm offset builds on a
 * separate global transform. The function keeps no state and returns its results through the
 * reference parameters.
 */
#include "Items/HV_WeaponPoseUtil.h"

#include "Kismet/KismetMathLibrary.h"

IMPLEMENT_UCLASS(UHV_WeaponPoseUtil, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("CalculateFullWeaponPose"), &UHV_WeaponPoseUtil::CalculateFullWeaponPose,
					 FUNC_BlueprintCallable,
					 {TEXT("WeaponPose"), TEXT("BasePose"), TEXT("GlobalRightArmOffsetTransform"),
					  TEXT("LocalToMeshAdditiveBlend"), TEXT("JumpAnimStr"), TEXT("WalkAnimStr"), TEXT("IdleAnimStr"),
					  TEXT("RHandRotationOffset"), TEXT("RHandLocation"), TEXT("RClavicleOffset"), TEXT("RJointLoc"),
					  TEXT("GlobalRightArmOffsetLoc"), TEXT("GlobalRightArmOffsetRot")});
}

namespace
{
// Angles about X, Y and Z as a rotator: roll X, pitch Y, yaw Z.
FRotator AnglesToRotator(float X, float Y, float Z)
{
	// FRotator takes pitch, yaw and roll in that order, so angles of 10, 20 and 30 about X, Y and
	// Z become FRotator(20, 30, 10).
	return FRotator(Y, Z, X);
}

// Where the elbow joint lies when the combined shoulder rotation is zero.
const FVector ElbowJointRest(-50.0f, 0.0f, -40.0f);
} // namespace

void UHV_WeaponPoseUtil::CalculateFullWeaponPose(FHV_WeaponViewConfig WeaponPose, FHV_WeaponViewConfig BasePose,
												 FTransform GlobalRightArmOffsetTransform,
												 float& LocalToMeshAdditiveBlend, float& JumpAnimStr,
												 float& WalkAnimStr, float& IdleAnimStr, FRotator& RHandRotationOffset,
												 FVector& RHandLocation, FVector& RClavicleOffset, FVector& RJointLoc,
												 FVector& GlobalRightArmOffsetLoc, FRotator& GlobalRightArmOffsetRot)
{
	const FHV_WeaponViewConfig& W = WeaponPose;
	const FHV_WeaponViewConfig& B = BasePose;
	// Either pose can silence a value with 0 or leave the other's unchanged with 1: 0.5 and 0.8
	// give 0.4.
	LocalToMeshAdditiveBlend = W.LocalToMeshSpaceInterp * B.LocalToMeshSpaceInterp;
	JumpAnimStr = W.JumpAnimIntensity * B.JumpAnimIntensity;
	WalkAnimStr = W.WalkAnimIntensity * B.WalkAnimIntensity;
	IdleAnimStr = W.IdleAnimIntensity * B.IdleAnimIntensity;
	// ComposeRotators applies its first argument first, so the weapon's rotation comes before the
	// base's. Rotations don't commute: swapping the two changes the pose.
	RHandRotationOffset =
		UKismetMathLibrary::ComposeRotators(AnglesToRotator(W.HandRotationX, W.HandRotationY, W.HandRotationZ),
											AnglesToRotator(B.HandRotationX, B.HandRotationY, B.HandRotationZ));
	RHandLocation = W.HandPosition + B.HandPosition;
	// Taken from the base pose alone; a ShoulderPosition set on the weapon pose has no effect.
	RClavicleOffset = B.ShoulderPosition;
	const FRotator Shoulder = UKismetMathLibrary::ComposeRotators(
		AnglesToRotator(W.ShoulderRotationX, W.ShoulderRotationY, W.ShoulderRotationZ),
		AnglesToRotator(B.ShoulderRotationX, B.ShoulderRotationY, B.ShoulderRotationZ));
	// Rotating the rest vector swings the elbow around the shoulder at a fixed distance: a yaw of
	// 180 degrees moves it to (50, 0, -40).
	RJointLoc = Shoulder.RotateVector(ElbowJointRest);
	// The offset is added unrotated, and the transform's scale is not used.
	GlobalRightArmOffsetLoc = GlobalRightArmOffsetTransform.GetTranslation() + W.WholeArmOffset;
	GlobalRightArmOffsetRot = UKismetMathLibrary::ComposeRotators(
		AnglesToRotator(W.WholeArmOffsetRotationX, W.WholeArmOffsetRotationY, W.WholeArmOffsetRotationZ),
		GlobalRightArmOffsetTransform.Rotator());
}

/*
 * Builds, composes and inverts transforms that apply scale, then rotation, then translation, and
 * carries boxes and bounds through them. In A * B, A acts first. GetRelativeTransform relies on
 * that order when it multiplies by the inverse of Other.
 */
#include "Math/Transform.h"

#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "Math/QuatRotationTranslationMatrix.h"

FTransform::FTransform(const FMatrix& InMatrix)
{
	Scale3D = InMatrix.GetScaleVector();
	Rotation = InMatrix.ToQuat();
	Translation = InMatrix.GetOrigin();
}

FVector FTransform::GetUnitAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
		case EAxis::X:
			return Rotation.GetAxisX();
		case EAxis::Y:
			return Rotation.GetAxisY();
		case EAxis::Z:
			return Rotation.GetAxisZ();
		default:
			checkNoEntry();
	}
}

FVector FTransform::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
		case EAxis::X:
			return Rotation.GetAxisX() * Scale3D.X;
		case EAxis::Y:
			return Rotation.GetAxisY() * Scale3D.Y;
		case EAxis::Z:
			return Rotation.GetAxisZ() * Scale3D.Z;
		default:
			checkNoEntry();
	}
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& InScale, float Tolerance)
{
	// A component within Tolerance of zero yields 0 instead of a huge or infinite reciprocal: (2,
	// 0, 4) becomes (0.5, 0, 0.25).
	const auto SafeReciprocal = [Tolerance](float Value) { return FMath::Abs(Value) <= Tolerance ? 0.f : 1.f / Value; };
	return FVector(SafeReciprocal(InScale.X), SafeReciprocal(InScale.Y), SafeReciprocal(InScale.Z));
}

FTransform FTransform::Inverse() const
{
	if (Scale3D.IsNearlyZero(SMALL_NUMBER))
	{
		return Identity;
	}
	const FQuat InvRotation = Rotation.Inverse();
	const FVector InvScale = GetSafeScaleReciprocal(Scale3D);
	// The inverse applies InvScale before InvRotation, so its translation is
	// chosen in that order: Translation maps to the origin for any scale, and
	// the whole mapping is exact for uniform scale (a rotated non-uniform
	// scale has no exact inverse of this form).
	const FVector InvTranslation = InvRotation.RotateVector(InvScale * -Translation);
	return FTransform(InvRotation, InvTranslation, InvScale);
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
	return *this * Other.Inverse();
}

FTransform FTransform::operator*(const FTransform& Other) const
{
	FTransform Result;
	// The right-hand quaternion turns first, so Rotation precedes Other.Rotation.
	Result.Rotation = Other.Rotation * Rotation;
	Result.Scale3D = Scale3D * Other.Scale3D;
	// Translation passes through all of Other: (1, 0, 0) under scale 2, yaw 90 and offset (0, 0,
	// 5) becomes (0, 2, 5).
	Result.Translation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
	return Result;
}

FMatrix FTransform::ToMatrixWithScale() const
{
	FMatrix Result = FQuatRotationTranslationMatrix(Rotation, Translation);
	// Rows 0 to 2 hold the axes, so scaling whole rows applies scale before rotation. Row 3, the
	// translation, stays unscaled.
	for (int32 Column = 0; Column < 3; ++Column)
	{
		Result.M[0][Column] *= Scale3D.X;
		Result.M[1][Column] *= Scale3D.Y;
		Result.M[2][Column] *= Scale3D.Z;
	}
	return Result;
}

FMatrix FTransform::ToMatrixNoScale() const
{
	return FQuatRotationTranslationMatrix(Rotation, Translation);
}

FBox FBox::TransformBy(const FTransform& M) const
{
	if (!IsValid)
	{
		return FBox();
	}
	FBox Result;
	// The bits of Corner pick Max or Min per axis: 5 takes Max.X, Min.Y, Max.Z. All eight are
	// needed because rotation can make any corner the extreme one.
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		const FVector Point((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y, (Corner & 4) ? Max.Z : Min.Z);
		Result += M.TransformPosition(Point);
	}
	return Result;
}

FBoxSphereBounds FBoxSphereBounds::TransformBy(const FTransform& M) const
{
	const FBox NewBox = GetBox().TransformBy(M);
	// The largest axis scale keeps the sphere enclosing under non-uniform scale.
	return FBoxSphereBounds(NewBox.GetCenter(), NewBox.GetExtent(), SphereRadius * M.GetMaximumAxisScale());
}

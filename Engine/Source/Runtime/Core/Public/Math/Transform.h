// FTransform: scale, then rotation, then translation, as the engine's
// transform: TransformPosition(P) = Rotation * (Scale3D * P) + Translation.
// A * B applies A first, then B (child * parent gives the child in the
// parent's space). Scale is combined component-wise, so a rotated non-uniform
// scale is not representable exactly (as in the engine); Inverse is exact for
// uniform scale, while InverseTransformPosition/Vector are exact for any
// non-zero scale. Left out: the negative-scale matrix path, blending and SIMD.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;

struct FTransform
{
	static const FTransform Identity;

	// The identity.
	constexpr FTransform() = default;
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	// From a matrix with rotation, (positive) scale and translation rows.
	explicit FTransform(const FMatrix& InMatrix);

	// ---- Access ----

	const FQuat& GetRotation() const { return Rotation; }
	const FVector& GetTranslation() const { return Translation; }
	const FVector& GetLocation() const { return Translation; }
	const FVector& GetScale3D() const { return Scale3D; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	void SetRotation(const FQuat& NewRotation) { Rotation = NewRotation; }
	void SetTranslation(const FVector& NewTranslation) { Translation = NewTranslation; }
	void SetLocation(const FVector& NewLocation) { Translation = NewLocation; }
	void SetScale3D(const FVector& NewScale3D) { Scale3D = NewScale3D; }
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	void SetIdentity() { *this = FTransform(); }
	void AddToTranslation(const FVector& Delta) { Translation += Delta; }
	void ConcatenateRotation(const FQuat& DeltaRotation) { Rotation = Rotation * DeltaRotation; }

	// The rotated unit axis (scale ignored). EAxis::None is a programming error.
	FVector GetUnitAxis(EAxis::Type Axis) const;
	// The rotated axis times its scale component.
	FVector GetScaledAxis(EAxis::Type Axis) const;
	float GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	float GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

	// ---- Transforming ----

	// Rotation * (Scale3D * V) + Translation.
	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	// Rotation * V + Translation.
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	// Rotation * (Scale3D * V).
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	// The inverse mapping: safe reciprocal of Scale3D * (Rotation^-1 * (V - Translation)); axes
	// with a scale of magnitude 1e-8 or less map to 0.
	FVector InverseTransformPosition(const FVector& V) const
	{
		return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
	}
	FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	FVector InverseTransformVector(const FVector& V) const
	{
		return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
	}
	FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

	// ---- Whole-transform operations ----

	// The inverse transform. The identity when every scale component has magnitude 1e-8 or less;
	// otherwise rotation inverted, scale reciprocal (0 for such components) and the translation
	// that maps Translation back to the origin.
	FTransform Inverse() const;
	// The relative transform of this in Other's space: this * Other.Inverse().
	FTransform GetRelativeTransform(const FTransform& Other) const;
	// Composition: the result applies this first, then Other.
	FTransform operator*(const FTransform& Other) const;
	FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }

	// Translation, rotator (pitch, yaw, roll) and scale as "%f,%f,%f|%f,%f,%f|%f,%f,%f".
	FString ToString() const;

	FMatrix ToMatrixWithScale() const;
	FMatrix ToMatrixNoScale() const;

	bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
			   Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }
	bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	void NormalizeRotation() { Rotation.Normalize(); }

	// 1 / component, with 0 for every component of magnitude Tolerance or less.
	static FVector GetSafeScaleReciprocal(const FVector& InScale, float Tolerance = SMALL_NUMBER);

private:
	FQuat Rotation;
	FVector Translation;
	FVector Scale3D = FVector::OneVector;
};

inline const FTransform FTransform::Identity{};

// FMatrix: a 4x4 float matrix in the engine's row-vector convention. Points
// are rows multiplied on the left (P' = P * M); rows 0..2 are the transformed
// X, Y and Z axes (with scale) and row 3 the translation; A * B applies A
// first, then B. Our choice: the default value is the identity (the engine
// leaves it uninitialised). Left out: SIMD, projection-matrix builders and
// mirroring.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/Plane.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/AssertionMacros.h"

struct FQuat;

struct FMatrix
{
	float M[4][4] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};

	static const FMatrix Identity;

	constexpr FMatrix() = default;
	// Zero matrix for ForceInitToZero, identity for ForceInit.
	constexpr explicit FMatrix(EForceInit ZeroOrNot)
	{
		if (ZeroOrNot == ForceInitToZero)
		{
			for (auto& Row : M)
			{
				for (float& Value : Row)
				{
					Value = 0.f;
				}
			}
		}
	}
	// Rows from four planes.
	constexpr FMatrix(const FPlane& InX, const FPlane& InY, const FPlane& InZ, const FPlane& InW)
		: M{{InX.X, InX.Y, InX.Z, InX.W},
			{InY.X, InY.Y, InY.Z, InY.W},
			{InZ.X, InZ.Y, InZ.Z, InZ.W},
			{InW.X, InW.Y, InW.Z, InW.W}}
	{
	}
	// Axis rows (fourth column 0) and the translation row (fourth column 1).
	constexpr FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
		: M{{InX.X, InX.Y, InX.Z, 0.f},
			{InY.X, InY.Y, InY.Z, 0.f},
			{InZ.X, InZ.Y, InZ.Z, 0.f},
			{InW.X, InW.Y, InW.Z, 1.f}}
	{
	}

	void SetIdentity() { *this = FMatrix(); }

	// Product: the result applies this matrix first, then Other.
	FMatrix operator*(const FMatrix& Other) const;
	FMatrix& operator*=(const FMatrix& Other) { return *this = *this * Other; }
	FMatrix operator+(const FMatrix& Other) const;
	FMatrix operator*(float Other) const;
	bool operator==(const FMatrix& Other) const;
	bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
	bool Equals(const FMatrix& Other, float Tolerance = KINDA_SMALL_NUMBER) const;

	// ---- Transforming ----

	FVector4 TransformFVector4(const FVector4& V) const;
	// P * M with w = 1 (rotation, scale and translation).
	FVector4 TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V, 1.f)); }
	// V * M with w = 0 (no translation).
	FVector4 TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V, 0.f)); }
	// Through the full inverse (identity when the matrix is singular).
	FVector InverseTransformPosition(const FVector& V) const { return Inverse().TransformPosition(V).ToVector(); }
	FVector InverseTransformVector(const FVector& V) const { return Inverse().TransformVector(V).ToVector(); }

	// ---- Whole-matrix operations ----

	FMatrix GetTransposed() const;
	float Determinant() const;
	// Determinant of the upper 3x3 part.
	float RotDeterminant() const;
	// The inverse; the identity when the matrix is singular (determinant 0).
	FMatrix Inverse() const;

	// ---- Axes, origin and scale ----

	FVector GetOrigin() const { return FVector(M[3][0], M[3][1], M[3][2]); }
	void SetOrigin(const FVector& NewOrigin)
	{
		M[3][0] = NewOrigin.X;
		M[3][1] = NewOrigin.Y;
		M[3][2] = NewOrigin.Z;
	}
	// Row X, Y or Z (the axis with its scale). EAxis::None is a programming error.
	FVector GetScaledAxis(EAxis::Type Axis) const;
	void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const;
	// The axis row normalised (zero when it is zero).
	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
	void GetUnitAxes(FVector& X, FVector& Y, FVector& Z) const;
	void SetAxis(int32 i, const FVector& Axis);
	void SetAxes(const FVector* Axis0, const FVector* Axis1 = nullptr, const FVector* Axis2 = nullptr,
				 const FVector* Origin = nullptr);
	FVector GetColumn(int32 i) const;

	// Lengths of the three axis rows (0 for rows shorter than Tolerance).
	FVector GetScaleVector(float Tolerance = SMALL_NUMBER) const;
	// Makes the three axis rows unit length (rows shorter than Tolerance are left).
	void RemoveScaling(float Tolerance = SMALL_NUMBER);
	FMatrix GetMatrixWithoutScale(float Tolerance = SMALL_NUMBER) const;
	FMatrix RemoveTranslation() const;
	FMatrix ConcatTranslation(const FVector& Translation) const;
	FMatrix ApplyScale(float Scale) const;
	bool ContainsNaN() const;

	// The rotator of the axis rows (scale ignored): pitch and yaw from the X row, roll from the
	// Z and Y rows measured against the unrolled Y axis. A zero matrix gives the zero rotator.
	FRotator Rotator() const;
	// The rotation of the axis rows as a quaternion (scale is removed first).
	FQuat ToQuat() const;
};

inline const FMatrix FMatrix::Identity{};

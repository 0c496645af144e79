// FQuat: a rotation as a unit quaternion (X, Y, Z, W), in the engine's
// convention: A * B is the rotation that applies B first and then A (the
// parent on the left), and Q * V rotates the vector V. Our choice: the default
// value is the identity (0, 0, 0, 1), where the engine leaves it uninitialised.
// Conversions to and from FRotator run in double precision internally. Left out:
// SIMD, Log/Exp, Squad and the swing-twist helpers.
#pragma once

#include "CoreTypes.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;

struct FMatrix;

struct FQuat
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 1.f;

	static const FQuat Identity;

	constexpr FQuat() = default;
	constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	// ForceInit gives the identity, ForceInitToZero all zeros.
	constexpr explicit FQuat(EForceInit ZeroOrNot) : W(ZeroOrNot == ForceInitToZero ? 0.f : 1.f) {}
	// Rotation by AngleRad radians about Axis (a unit vector), right-handed about the axis.
	FQuat(const FVector& Axis, float AngleRad);
	explicit FQuat(const FRotator& R);
	// The rotation part of M (rows are the axes; scale must already be removed).
	explicit FQuat(const FMatrix& M);

	// ---- Arithmetic ----

	// Composition: the result applies Q first, then this.
	FQuat operator*(const FQuat& Q) const
	{
		return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
					 W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
	// Rotates V (same as RotateVector).
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	constexpr FQuat operator+(const FQuat& Q) const { return FQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	constexpr FQuat operator-(const FQuat& Q) const { return FQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	constexpr FQuat operator-() const { return FQuat(-X, -Y, -Z, -W); }
	constexpr FQuat operator*(float Scale) const { return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	constexpr FQuat operator/(float Scale) const { return FQuat(X / Scale, Y / Scale, Z / Scale, W / Scale); }
	FQuat& operator+=(const FQuat& Q) { return *this = *this + Q; }
	FQuat& operator-=(const FQuat& Q) { return *this = *this - Q; }
	FQuat& operator*=(float Scale) { return *this = *this * Scale; }
	// Four-component dot product.
	constexpr float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	// Exact comparison of the components (Q and -Q differ here; Equals treats them alike).
	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	// True when every component is within Tolerance of Q's, or of -Q's (the same rotation).
	bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool IsIdentity(float Tolerance = SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
	bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}

	// "X=%.9f Y=%.9f Z=%.9f W=%.9f".
	FString ToString() const;

	// ---- Length ----

	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_QUAT_NORMALIZED; }
	// Scales to unit length when the squared length is at least Tolerance; otherwise becomes
	// the identity.
	void Normalize(float Tolerance = SMALL_NUMBER);
	FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const
	{
		FQuat Result = *this;
		Result.Normalize(Tolerance);
		return Result;
	}

	// ---- Rotation ----

	// The inverse rotation of a unit quaternion (its conjugate).
	constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }
	// V rotated by this quaternion (assumed unit length).
	FVector RotateVector(const FVector& V) const
	{
		const FVector Q(X, Y, Z);
		const FVector T = (Q ^ V) * 2.f;
		return V + (T * W) + (Q ^ T);
	}
	// V rotated by the inverse of this quaternion.
	FVector UnrotateVector(const FVector& V) const
	{
		const FVector Q(-X, -Y, -Z);
		const FVector T = (Q ^ V) * 2.f;
		return V + (T * W) + (Q ^ T);
	}

	FVector GetAxisX() const { return RotateVector(FVector(1.f, 0.f, 0.f)); }
	FVector GetAxisY() const { return RotateVector(FVector(0.f, 1.f, 0.f)); }
	FVector GetAxisZ() const { return RotateVector(FVector(0.f, 0.f, 1.f)); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	FVector Vector() const { return GetAxisX(); }

	// The rotation angle in radians, in [0, 2 pi].
	float GetAngle() const { return 2.f * FMath::Acos(W); }
	// The unit rotation axis; the X axis when the rotation is (nearly) the identity.
	FVector GetRotationAxis() const;
	void ToAxisAndAngle(FVector& Axis, float& Angle) const
	{
		Angle = GetAngle();
		Axis = GetRotationAxis();
	}
	// The angle in radians between the rotations of this and Q, in [0, pi].
	float AngularDistance(const FQuat& Q) const;
	// Flips the sign of this quaternion when that brings it closer to Other (same rotation).
	void EnforceShortestArcWith(const FQuat& Other)
	{
		if ((*this | Other) < 0.f)
		{
			*this = -*this;
		}
	}

	// The rotator of this rotation. Near pitch +-90 degrees (gimbal lock) pitch is taken as
	// exactly +-90 and the yaw/roll split follows the engine's rule; when the forward axis
	// points straight up or down to float precision, yaw carries the whole turn and roll is 0.
	FRotator Rotator() const;
	// (Roll, Pitch, Yaw) in degrees as X, Y, Z.
	FVector Euler() const { return Rotator().Euler(); }
	// From (Roll, Pitch, Yaw) in degrees packed as X, Y, Z.
	static FQuat MakeFromEuler(const FVector& Euler) { return FRotator::MakeFromEuler(Euler).Quaternion(); }

	// The shortest rotation turning the direction of A onto the direction of B; A and B need
	// not be normalised. Opposite directions give a half turn about an axis perpendicular to A;
	// a zero input gives the identity.
	static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
	// As FindBetweenVectors, for unit vectors.
	static FQuat FindBetweenNormals(const FVector& A, const FVector& B);
	static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }

	// Spherical interpolation along the shorter arc, Alpha in [0, 1]; the result is normalised.
	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, float Alpha);
	// As Slerp, without normalising the result.
	static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Alpha);
	// Component-wise blend along the shorter arc, not normalised.
	static FQuat FastLerp(const FQuat& A, const FQuat& B, float Alpha);
};

inline constexpr FQuat FQuat::Identity(0.f, 0.f, 0.f, 1.f);

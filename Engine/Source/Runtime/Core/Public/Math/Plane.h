// FPlane: the plane of points P with (X, Y, Z) | P == W, the normal (X, Y, Z)
// usually unit length. As in the engine it derives from FVector, so the normal
// is the vector part. Also used as a row of FMatrix. Left out: transforms of
// planes by matrices.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

struct FPlane : public FVector
{
	float W = 0.f;

	constexpr FPlane() = default;
	constexpr FPlane(float InX, float InY, float InZ, float InW) : FVector(InX, InY, InZ), W(InW) {}
	constexpr explicit FPlane(EForceInit) {}
	constexpr explicit FPlane(const FVector4& V) : FVector(V.X, V.Y, V.Z), W(V.W) {}
	// The plane with normal InNormal at distance InW from the origin along it.
	constexpr FPlane(const FVector& InNormal, float InW) : FVector(InNormal), W(InW) {}
	// The plane through InBase with normal InNormal.
	constexpr FPlane(const FVector& InBase, const FVector& InNormal) : FVector(InNormal), W(InBase | InNormal) {}
	// The plane through A, B and C, with the unit normal (B - A) ^ (C - A) (zero when the
	// points are collinear).
	FPlane(const FVector& A, const FVector& B, const FVector& C) : FVector(((B - A) ^ (C - A)).GetSafeNormal())
	{
		W = A | static_cast<const FVector&>(*this);
	}

	// Signed distance of P from the plane, in units of the normal's length.
	constexpr float PlaneDot(const FVector& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
	constexpr FVector GetNormal() const { return FVector(X, Y, Z); }
	constexpr FVector GetOrigin() const { return GetNormal() * W; }
	constexpr FPlane Flip() const { return FPlane(-X, -Y, -Z, -W); }
	// The plane scaled so that its normal has unit length; unchanged when the normal is
	// shorter than Tolerance. Returns false in that case.
	bool Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
			return true;
		}
		return false;
	}

	constexpr bool operator==(const FPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const FPlane& V) const { return !(*this == V); }
	bool Equals(const FPlane& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) < Tolerance && FMath::Abs(Y - V.Y) < Tolerance && FMath::Abs(Z - V.Z) < Tolerance &&
			   FMath::Abs(W - V.W) < Tolerance;
	}
	// Four-component dot product.
	constexpr float operator|(const FPlane& V) const { return X * V.X + Y * V.Y + Z * V.Z + W * V.W; }
	constexpr FPlane operator+(const FPlane& V) const { return FPlane(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr FPlane operator-(const FPlane& V) const { return FPlane(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	constexpr FPlane operator*(float Scale) const { return FPlane(X * Scale, Y * Scale, Z * Scale, W * Scale); }
};

// FVector4: four floats (homogeneous points, plane rows, packed parameters).
// Arithmetic is component-wise over all four components; the dot products
// say how many components they use. The default value is zero. Left out:
// the rotation helpers of the engine's 4-vector.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Misc/AssertionMacros.h"

class FString;

struct FVector4
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 0.f;

	constexpr FVector4() = default;
	constexpr FVector4(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	constexpr FVector4(const FVector& V, float InW = 1.f) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}
	constexpr explicit FVector4(EForceInit) {}
	constexpr FVector4(const FVector2D& XY, const FVector2D& ZW) : X(XY.X), Y(XY.Y), Z(ZW.X), W(ZW.Y) {}

	constexpr FVector4 operator+(const FVector4& V) const { return FVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr FVector4 operator-(const FVector4& V) const { return FVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	constexpr FVector4 operator*(const FVector4& V) const { return FVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	constexpr FVector4 operator/(const FVector4& V) const { return FVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	constexpr FVector4 operator*(float S) const { return FVector4(X * S, Y * S, Z * S, W * S); }
	constexpr FVector4 operator/(float S) const { return FVector4(X / S, Y / S, Z / S, W / S); }
	constexpr FVector4 operator-() const { return FVector4(-X, -Y, -Z, -W); }
	// Cross product of the XYZ parts; W of the result is 0.
	constexpr FVector4 operator^(const FVector4& V) const
	{
		return FVector4(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, 0.f);
	}
	FVector4& operator+=(const FVector4& V) { return *this = *this + V; }
	FVector4& operator-=(const FVector4& V) { return *this = *this - V; }
	FVector4& operator*=(const FVector4& V) { return *this = *this * V; }
	FVector4& operator*=(float S) { return *this = *this * S; }
	FVector4& operator/=(float S) { return *this = *this / S; }

	constexpr bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }
	bool Equals(const FVector4& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
			   FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
	}

	float& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 4);
		return Index == 0 ? X : Index == 1 ? Y : Index == 2 ? Z : W;
	}
	float operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 4);
		return Index == 0 ? X : Index == 1 ? Y : Index == 2 ? Z : W;
	}

	float Size3() const { return FMath::Sqrt(SizeSquared3()); }
	constexpr float SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	bool IsNearlyZero3(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}
	// The XYZ part made unit length (zero when shorter than the tolerance); W becomes 0.
	FVector4 GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = SizeSquared3();
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			return FVector4(X * Scale, Y * Scale, Z * Scale, 0.f);
		}
		return FVector4(0.f, 0.f, 0.f, 0.f);
	}

	// "X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f".
	FString ToString() const;

	constexpr FVector ToVector() const { return FVector(X, Y, Z); }
};

// Dot product of the XYZ parts.
constexpr float Dot3(const FVector4& A, const FVector4& B)
{
	return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

// Dot product of all four components.
constexpr float Dot4(const FVector4& A, const FVector4& B)
{
	return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
}

constexpr FVector4 operator*(float Scale, const FVector4& V)
{
	return V * Scale;
}

// FVector2D: a pair of floats (screen positions, stick input, ranges given as
// (min, max)). Engine semantics: | is the dot product, ^ the 2D cross product
// (a scalar), the default value is zero. Left out: spherical and polar helpers.
#pragma once

#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/AssertionMacros.h"

class FString;

struct FVector2D
{
	float X = 0.f;
	float Y = 0.f;

	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;

	constexpr FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
	constexpr explicit FVector2D(EForceInit) {}
	constexpr explicit FVector2D(FIntPoint Point) : X(static_cast<float>(Point.X)), Y(static_cast<float>(Point.Y)) {}
	// X and Y of V; defined with FVector.
	explicit FVector2D(const FVector& V);

	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	constexpr FVector2D operator*(float Scale) const { return FVector2D(X * Scale, Y * Scale); }
	constexpr FVector2D operator/(float Scale) const { return FVector2D(X / Scale, Y / Scale); }
	constexpr FVector2D operator+(float A) const { return FVector2D(X + A, Y + A); }
	constexpr FVector2D operator-(float A) const { return FVector2D(X - A, Y - A); }
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }
	// Dot product.
	constexpr float operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	// 2D cross product X*V.Y - Y*V.X (positive when V is counter-clockwise from this).
	constexpr float operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

	FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
	FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
	FVector2D& operator*=(const FVector2D& V) { return *this = *this * V; }
	FVector2D& operator/=(const FVector2D& V) { return *this = *this / V; }
	FVector2D& operator*=(float Scale) { return *this = *this * Scale; }
	FVector2D& operator/=(float Scale) { return *this = *this / Scale; }

	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
	// Component-wise comparisons: true only when it holds for both components.
	constexpr bool operator<(const FVector2D& V) const { return X < V.X && Y < V.Y; }
	constexpr bool operator>(const FVector2D& V) const { return X > V.X && Y > V.Y; }
	constexpr bool operator<=(const FVector2D& V) const { return X <= V.X && Y <= V.Y; }
	constexpr bool operator>=(const FVector2D& V) const { return X >= V.X && Y >= V.Y; }

	float& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}
	float operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}

	static constexpr float DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	static constexpr float CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	static constexpr float DistSquared(const FVector2D& A, const FVector2D& B) { return (B - A).SizeSquared(); }
	static float Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }
	static constexpr FVector2D Max(const FVector2D& A, const FVector2D& B)
	{
		return FVector2D(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y));
	}
	static constexpr FVector2D Min(const FVector2D& A, const FVector2D& B)
	{
		return FVector2D(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y));
	}

	void Set(float InX, float InY)
	{
		X = InX;
		Y = InY;
	}

	constexpr float SizeSquared() const { return X * X + Y * Y; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	constexpr float GetMax() const { return FMath::Max(X, Y); }
	constexpr float GetMin() const { return FMath::Min(X, Y); }
	float GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	constexpr FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }
	constexpr FVector2D GetSignVector() const { return FVector2D(X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f); }

	// Unchanged when the squared length is exactly 1, zero when it is below Tolerance,
	// otherwise scaled by the reciprocal of the length.
	FVector2D GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = SizeSquared();
		if (SquareSum == 1.f)
		{
			return *this;
		}
		if (SquareSum < Tolerance)
		{
			return ZeroVector;
		}
		return *this * FMath::InvSqrt(SquareSum);
	}

	// Scales to unit length in place when the squared length is above Tolerance, else zeroes.
	void Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = SizeSquared();
		*this = SquareSum > Tolerance ? *this * FMath::InvSqrt(SquareSum) : ZeroVector;
	}

	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
	}
	constexpr bool IsZero() const { return X == 0.f && Y == 0.f; }
	bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

	// The vector turned counter-clockwise (X towards Y) by AngleDeg degrees.
	FVector2D GetRotated(float AngleDeg) const
	{
		float S, C;
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		return FVector2D(C * X - S * Y, S * X + C * Y);
	}

	FVector2D ClampAxes(float MinAxisVal, float MaxAxisVal) const
	{
		return FVector2D(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
	}

	// "X=%3.3f Y=%3.3f".
	FString ToString() const;

	FIntPoint IntPoint() const { return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y)); }
};

inline constexpr FVector2D FVector2D::ZeroVector(0.f, 0.f);
inline constexpr FVector2D FVector2D::UnitVector(1.f, 1.f);

constexpr FVector2D operator*(float Scale, const FVector2D& V)
{
	return V * Scale;
}

// FIntPoint: a pair of int32 (screen sizes, pixel positions, grid cells).
// Arithmetic is plain int32 arithmetic: callers keep values in range. Left
// out: the string and hashing helpers.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <cmath>

// Supplies a two-component integer value type whose operators work on X and Y separately and
// return new points. The compound assignments are built on the binary operators, so operator/=
// also passes through the divisor check in operator/. Length comes in two forms: SizeSquared stays
// in int32, while Size computes in double and converts back at the end.
class FString;

struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	// Only declared here, because the struct is still incomplete inside its own body; the
	// constexpr definitions follow it.
	static const FIntPoint ZeroValue;
	// (INDEX_NONE, INDEX_NONE): "no point".
	static const FIntPoint NoneValue;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}
	// The argument is ignored; the member initialisers leave the point at (0, 0).
	constexpr explicit FIntPoint(EForceInit) {}

	int32& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}
	int32 operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 2);
		return Index == 0 ? X : Y;
	}

	constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

	constexpr FIntPoint operator+(const FIntPoint& Other) const { return FIntPoint(X + Other.X, Y + Other.Y); }
	constexpr FIntPoint operator-(const FIntPoint& Other) const { return FIntPoint(X - Other.X, Y - Other.Y); }
	constexpr FIntPoint operator*(const FIntPoint& Other) const { return FIntPoint(X * Other.X, Y * Other.Y); }
	constexpr FIntPoint operator*(int32 Scale) const { return FIntPoint(X * Scale, Y * Scale); }
	// Integer division truncating towards zero; Divisor must not be 0.
	FIntPoint operator/(int32 Divisor) const
	{
		check(Divisor != 0);
		return FIntPoint(X / Divisor, Y / Divisor);
	}
	FIntPoint& operator+=(const FIntPoint& Other) { return *this = *this + Other; }
	FIntPoint& operator-=(const FIntPoint& Other) { return *this = *this - Other; }
	FIntPoint& operator*=(int32 Scale) { return *this = *this * Scale; }
	FIntPoint& operator/=(int32 Divisor) { return *this = *this / Divisor; }

	// "X=%d Y=%d".
	FString ToString() const;

	constexpr int32 GetMax() const { return X > Y ? X : Y; }
	constexpr int32 GetMin() const { return X < Y ? X : Y; }
	// The sum itself must fit in int32: (30000, 30000) gives 1800000000, but (40000, 40000) would
	// need 3200000000.
	constexpr int32 SizeSquared() const { return X * X + Y * Y; }
	// Euclidean length, truncated to int32.
	int32 Size() const;
	constexpr FIntPoint ComponentMin(const FIntPoint& Other) const
	{
		// Each axis is chosen independently, so the result can differ from both inputs: (1, 5) and
		// (3, 2) give (1, 2).
		return FIntPoint(X < Other.X ? X : Other.X, Y < Other.Y ? Y : Other.Y);
	}
	constexpr FIntPoint ComponentMax(const FIntPoint& Other) const
	{
		return FIntPoint(X > Other.X ? X : Other.X, Y > Other.Y ? Y : Other.Y);
	}
};

inline constexpr FIntPoint FIntPoint::ZeroValue(0, 0);
inline constexpr FIntPoint FIntPoint::NoneValue(INDEX_NONE, INDEX_NONE);

inline int32 FIntPoint::Size() const
{
	// The casts come before the multiplications so that the squares are formed in double: (50000,
	// 50000) sums to 5000000000, beyond int32, and yields 70710.
	const double Length = std::sqrt(static_cast<double>(X) * X + static_cast<double>(Y) * Y);
	return static_cast<int32>(Length);
}

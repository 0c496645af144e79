// FFrameNumber: a whole frame index on some frame rate's grid (sequencer
// times), a thin wrapper of int32 with the engine's operators. Left out:
// the conversions to FFrameTime through multiplication by a float.
#pragma once

#include "CoreTypes.h"

#include <compare>

struct FFrameNumber
{
	int32 Value = 0;

	constexpr FFrameNumber() = default;
	constexpr FFrameNumber(int32 InValue) : Value(InValue) {}

	constexpr FFrameNumber operator+(FFrameNumber Other) const { return FFrameNumber(Value + Other.Value); }
	constexpr FFrameNumber operator-(FFrameNumber Other) const { return FFrameNumber(Value - Other.Value); }
	constexpr FFrameNumber operator-() const { return FFrameNumber(-Value); }
	constexpr FFrameNumber operator*(int32 Scale) const { return FFrameNumber(Value * Scale); }
	// Integer division truncating towards zero; Divisor must not be 0.
	constexpr FFrameNumber operator/(int32 Divisor) const { return FFrameNumber(Value / Divisor); }
	constexpr FFrameNumber operator%(FFrameNumber Other) const { return FFrameNumber(Value % Other.Value); }
	FFrameNumber& operator+=(FFrameNumber Other)
	{
		Value += Other.Value;
		return *this;
	}
	FFrameNumber& operator-=(FFrameNumber Other)
	{
		Value -= Other.Value;
		return *this;
	}
	FFrameNumber& operator++()
	{
		++Value;
		return *this;
	}
	FFrameNumber& operator--()
	{
		--Value;
		return *this;
	}
	FFrameNumber operator++(int)
	{
		const FFrameNumber Previous = *this;
		++Value;
		return Previous;
	}
	FFrameNumber operator--(int)
	{
		const FFrameNumber Previous = *this;
		--Value;
		return Previous;
	}

	constexpr bool operator==(const FFrameNumber&) const = default;
	constexpr auto operator<=>(const FFrameNumber&) const = default;
};

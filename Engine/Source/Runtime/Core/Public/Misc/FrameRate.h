// FFrameRate: frames per second as a ratio Numerator / Denominator (24/1,
// 30000/1001, a sequence's tick resolution such as 24000/1), and
// ConvertFrameTime between two rates. A rate with a non-positive part is
// invalid; conversions involving one give frame 0. Left out: the
// common-rate tables and the string forms.
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameNumber.h"
#include "Misc/FrameTime.h"

struct FFrameRate
{
	int32 Numerator = 60000;
	int32 Denominator = 1000;

	// 60 frames per second, as 60000 / 1000.
	constexpr FFrameRate() = default;
	constexpr FFrameRate(int32 InNumerator, int32 InDenominator) : Numerator(InNumerator), Denominator(InDenominator) {}

	constexpr bool IsValid() const { return Numerator > 0 && Denominator > 0; }
	// Frames per second.
	constexpr double AsDecimal() const { return static_cast<double>(Numerator) / Denominator; }
	// Seconds per frame.
	constexpr double AsInterval() const { return static_cast<double>(Denominator) / Numerator; }
	// The time Time (frames on this rate) in seconds.
	double AsSeconds(FFrameTime Time) const { return Time.AsDecimal() * Denominator / Numerator; }
	// Seconds as a frame time on this rate.
	FFrameTime AsFrameTime(double TimeInSeconds) const
	{
		return FFrameTime::FromDecimal(TimeInSeconds * Numerator / Denominator);
	}
	// Seconds as the frame that contains them (rounded down).
	FFrameNumber AsFrameNumber(double TimeInSeconds) const { return AsFrameTime(TimeInSeconds).FloorToFrame(); }
	constexpr FFrameRate Reciprocal() const { return FFrameRate(Denominator, Numerator); }
	// True when frames of this rate land on frames of Other (Other's rate is a whole multiple).
	bool IsMultipleOf(FFrameRate Other) const;
	bool IsFactorOf(FFrameRate Other) const { return Other.IsMultipleOf(*this); }

	// SourceTime on SourceRate expressed on DestinationRate.
	static FFrameTime TransformTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate);

	// Equal as ratios: 24/1 equals 48/2.
	constexpr bool operator==(const FFrameRate& Other) const
	{
		return static_cast<int64>(Numerator) * Other.Denominator == static_cast<int64>(Denominator) * Other.Numerator;
	}
	constexpr bool operator!=(const FFrameRate& Other) const { return !(*this == Other); }
};

// SourceTime on SourceRate expressed on DestinationRate. The whole-frame part is converted
// with exact integer arithmetic so that large frame numbers keep their precision; the remainder and
// sub-frame in double. Equal rates return SourceTime unchanged; an invalid rate gives frame 0.
FFrameTime ConvertFrameTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate);

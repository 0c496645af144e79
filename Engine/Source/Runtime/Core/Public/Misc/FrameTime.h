// FFrameTime: a time on a frame grid as a whole frame plus a sub-frame
// fraction in [0, 1), as the engine's frame time. Arithmetic carries the
// sub-frame into the frame number, so the sub-frame always stays in [0, 1)
// (negative times have a frame below and a positive sub-frame).
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameNumber.h"

struct FFrameTime
{
	// The largest float below 1.
	static constexpr float MaxSubframe = 0.99999994f;

	FFrameNumber FrameNumber;

	constexpr FFrameTime() = default;
	constexpr FFrameTime(int32 InFrameNumber) : FrameNumber(InFrameNumber) {}
	constexpr FFrameTime(FFrameNumber InFrameNumber) : FrameNumber(InFrameNumber) {}
	// SubFrame is clamped into [0, MaxSubframe] (NaN gives 0).
	constexpr FFrameTime(FFrameNumber InFrameNumber, float InSubFrame)
		: FrameNumber(InFrameNumber), SubFrame(ClampSubFrame(InSubFrame))
	{
	}

	// The time nearest to Decimal frames: floor for the frame, the rest as sub-frame. Frames
	// beyond the int32 range saturate.
	static FFrameTime FromDecimal(double Decimal);

	constexpr FFrameNumber GetFrame() const { return FrameNumber; }
	constexpr float GetSubFrame() const { return SubFrame; }
	constexpr double AsDecimal() const { return static_cast<double>(FrameNumber.Value) + SubFrame; }
	constexpr FFrameNumber FloorToFrame() const { return FrameNumber; }
	constexpr FFrameNumber CeilToFrame() const
	{
		return SubFrame == 0.f ? FrameNumber : FFrameNumber(FrameNumber.Value + 1);
	}
	// Halves round up.
	constexpr FFrameNumber RoundToFrame() const
	{
		return SubFrame < 0.5f ? FrameNumber : FFrameNumber(FrameNumber.Value + 1);
	}

	// Sum of both frames and sub-frames, the sub-frame overflow carried into the frame.
	FFrameTime operator+(const FFrameTime& Other) const;
	FFrameTime operator-(const FFrameTime& Other) const;
	FFrameTime operator-() const;
	FFrameTime operator*(float Scale) const { return FromDecimal(AsDecimal() * Scale); }
	FFrameTime operator/(float Divisor) const { return FromDecimal(AsDecimal() / Divisor); }
	FFrameTime& operator+=(const FFrameTime& Other) { return *this = *this + Other; }
	FFrameTime& operator-=(const FFrameTime& Other) { return *this = *this - Other; }

	constexpr bool operator==(const FFrameTime& Other) const
	{
		return FrameNumber == Other.FrameNumber && SubFrame == Other.SubFrame;
	}
	constexpr bool operator!=(const FFrameTime& Other) const { return !(*this == Other); }
	constexpr bool operator<(const FFrameTime& Other) const
	{
		return FrameNumber < Other.FrameNumber || (FrameNumber == Other.FrameNumber && SubFrame < Other.SubFrame);
	}
	constexpr bool operator>(const FFrameTime& Other) const { return Other < *this; }
	constexpr bool operator<=(const FFrameTime& Other) const { return !(Other < *this); }
	constexpr bool operator>=(const FFrameTime& Other) const { return !(*this < Other); }

private:
	static constexpr float ClampSubFrame(float InSubFrame)
	{
		return InSubFrame >= 0.f ? (InSubFrame < MaxSubframe ? InSubFrame : MaxSubframe) : 0.f;
	}

	float SubFrame = 0.f;
};

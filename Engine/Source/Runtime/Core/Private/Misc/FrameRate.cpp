#include "Misc/FrameRate.h"

#include "Math/UnrealMathUtility.h"

#include <cmath>

namespace
{
FFrameTime FrameTimeFromParts(int64 WholeFrames, double Fraction)
{
	// Carry a fraction that reaches a whole frame (by rounding) into the frame number.
	const double Carry = std::floor(Fraction);
	WholeFrames += static_cast<int64>(Carry);
	Fraction -= Carry;
	const int32 Frame = FMath::SaturateToInt32(static_cast<double>(WholeFrames));
	return FFrameTime(FFrameNumber(Frame), static_cast<float>(Fraction));
}
} // namespace

FFrameTime FFrameTime::FromDecimal(double Decimal)
{
	if (!std::isfinite(Decimal))
	{
		return FFrameTime();
	}
	const double Floor = std::floor(Decimal);
	return FrameTimeFromParts(static_cast<int64>(FMath::Clamp(Floor, -9.0e18, 9.0e18)), Decimal - Floor);
}

FFrameTime FFrameTime::operator+(const FFrameTime& Other) const
{
	const int64 Frames = static_cast<int64>(FrameNumber.Value) + Other.FrameNumber.Value;
	return FrameTimeFromParts(Frames, static_cast<double>(SubFrame) + Other.SubFrame);
}

FFrameTime FFrameTime::operator-(const FFrameTime& Other) const
{
	const int64 Frames = static_cast<int64>(FrameNumber.Value) - Other.FrameNumber.Value;
	return FrameTimeFromParts(Frames, static_cast<double>(SubFrame) - Other.SubFrame);
}

FFrameTime FFrameTime::operator-() const
{
	return FFrameTime() - *this;
}

bool FFrameRate::IsMultipleOf(FFrameRate Other) const
{
	// This rate is k times Other for a whole k: (N / D) / (ON / OD) = N * OD / (D * ON).
	const int64 Numer = static_cast<int64>(Numerator) * Other.Denominator;
	const int64 Denom = static_cast<int64>(Denominator) * Other.Numerator;
	return IsValid() && Other.IsValid() && Numer >= Denom && Numer % Denom == 0;
}

FFrameTime FFrameRate::TransformTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate)
{
	return ConvertFrameTime(SourceTime, SourceRate, DestinationRate);
}

FFrameTime ConvertFrameTime(FFrameTime SourceTime, FFrameRate SourceRate, FFrameRate DestinationRate)
{
	if (!SourceRate.IsValid() || !DestinationRate.IsValid())
	{
		return FFrameTime();
	}
	if (SourceRate == DestinationRate)
	{
		return SourceTime;
	}
	// Destination frames = source frames * (DN / DD) / (SN / SD) = source * Scale / Divisor.
	const int64 Scale = static_cast<int64>(DestinationRate.Numerator) * SourceRate.Denominator;
	const int64 Divisor = static_cast<int64>(DestinationRate.Denominator) * SourceRate.Numerator;
	// The whole frames in exact 128-bit arithmetic, floor-divided; the remainder and the
	// sub-frame in double.
	const __int128 Scaled = static_cast<__int128>(SourceTime.FrameNumber.Value) * Scale;
	__int128 Whole = Scaled / Divisor;
	__int128 Remainder = Scaled % Divisor;
	if (Remainder < 0)
	{
		Remainder += Divisor;
		--Whole;
	}
	const double Fraction =
		(static_cast<double>(Remainder) + static_cast<double>(SourceTime.GetSubFrame()) * static_cast<double>(Scale)) /
		static_cast<double>(Divisor);
	const double WholeClamped = static_cast<double>(Whole);
	return FrameTimeFromParts(static_cast<int64>(FMath::Clamp(WholeClamped, -9.0e18, 9.0e18)), Fraction);
}

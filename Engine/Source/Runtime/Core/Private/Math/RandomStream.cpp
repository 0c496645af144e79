/*
 * Each value is drawn by advancing the single Seed one linear congruential step, so the number and
 * order of calls decide every later result. The vector and integer helpers draw through
 * GetFraction.
 */
#include "Math/RandomStream.h"

#include "LinearCongruential.h"
#include "RandomSampling.h"

float FRandomStream::GetFraction()
{
	Seed = UE::Math::Private::NextLcgState(Seed);
	return UE::Math::Private::FractionFromLcgState(Seed);
}

uint32 FRandomStream::GetUnsignedInt()
{
	Seed = UE::Math::Private::NextLcgState(Seed);
	return Seed;
}

FVector FRandomStream::GetUnitVector()
{
	return UE::Math::Private::RandomUnitVector([this] { return GetFraction(); });
}

FVector FRandomStream::VRandCone(const FVector& Dir, float ConeHalfAngleRad)
{
	return UE::Math::Private::RandomConeVector(Dir, ConeHalfAngleRad, [this] { return GetFraction(); });
}

int32 FRandomStream::RandHelper(int32 A)
{
	// Returns without a draw, so Seed stays unchanged.
	if (A <= 0)
	{
		return 0;
	}
	// GetFraction is below 1, so the product stays below A; the min guards float rounding.
	const int32 Value = FMath::TruncToInt(static_cast<double>(GetFraction()) * A);
	return FMath::Min(Value, A - 1);
}

int32 FRandomStream::RandRange(int32 Min, int32 Max)
{
	// Both ends are inclusive: 3 to 5 gives Range 3 and offsets 0 to 2.
	const int64 Range = static_cast<int64>(Max) - Min + 1;
	const int32 ClampedRange = Range > 2147483647 ? 2147483647 : static_cast<int32>(Range);
	return static_cast<int32>(Min + static_cast<int64>(RandHelper(ClampedRange)));
}

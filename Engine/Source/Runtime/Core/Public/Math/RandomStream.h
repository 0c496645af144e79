// FRandomStream: a small seeded generator with its own state, for results that
// must repeat for the same seed (sampling a mesh, procedural placement). A
// 32-bit linear congruential step; fractions come from the top 23 bits placed
// in a float's mantissa, so GetFraction is in [0, 1) in steps of 2^-23. The
// sequence is deterministic but not the engine's. Left out: the FName seed
// constructor and the string form.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FRandomStream
{
public:
	// Seed 0.
	constexpr FRandomStream() = default;
	constexpr explicit FRandomStream(int32 InSeed) : InitialSeed(InSeed), Seed(static_cast<uint32>(InSeed)) {}

	// Restarts the stream from InSeed.
	void Initialize(int32 InSeed)
	{
		InitialSeed = InSeed;
		Seed = static_cast<uint32>(InSeed);
	}
	// Restarts the stream from its initial seed.
	void Reset() { Seed = static_cast<uint32>(InitialSeed); }
	int32 GetInitialSeed() const { return InitialSeed; }
	// The current state (changes with every draw).
	int32 GetCurrentSeed() const { return static_cast<int32>(Seed); }
	// Restarts from a seed drawn from the C library rand().
	void GenerateNewSeed() { Initialize(FMath::Rand() | (FMath::Rand() << 15)); }

	// Next value in [0, 1).
	float GetFraction();
	// Same as GetFraction.
	float FRand() { return GetFraction(); }
	// Next 32 random bits.
	uint32 GetUnsignedInt();
	// A uniformly distributed unit vector.
	FVector GetUnitVector();
	FVector VRand() { return GetUnitVector(); }
	// A unit vector within ConeHalfAngleRad of Dir (Dir need not be normalised).
	FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad);

	// A whole number in [0, A - 1] (0 when A <= 0).
	int32 RandHelper(int32 A);
	// A whole number in [Min, Max].
	int32 RandRange(int32 Min, int32 Max);
	// Min + (Max - Min) * GetFraction().
	float FRandRange(float Min, float Max) { return Min + (Max - Min) * GetFraction(); }
	float RandRange(float Min, float Max) { return FRandRange(Min, Max); }

private:
	int32 InitialSeed = 0;
	uint32 Seed = 0;
};

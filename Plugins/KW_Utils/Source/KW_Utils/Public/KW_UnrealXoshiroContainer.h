// One named random pool's generator: xoshiro128++ (32-bit output, 128-bit
// state) whose state is filled from a 64-bit seed with SplitMix64. Both are
// the published algorithms, unchanged.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <array>

USTRUCT(BlueprintType)
struct KW_UTILS_API FKW_UnrealXoshiroContainer
{
	DECLARE_USTRUCT(FKW_UnrealXoshiroContainer)

	/** Seeds from the C runtime's rand(), as a container made without arguments by the engine or a script is. */
	FKW_UnrealXoshiroContainer();

	/** Seeds from Seed (see Seed()). */
	explicit FKW_UnrealXoshiroContainer(uint64 InSeed);

	/** Replaces the state with the four SplitMix64 outputs of InSeed, low 32 bits each. */
	void Seed(uint64 InSeed);

	/** Advances the generator and returns its next 32-bit output. */
	uint32 Next()
	{
		const uint32 Result = RotateLeft(State[0] + State[3], 7) + State[0];
		const uint32 Shifted = State[1] << 9;
		State[2] ^= State[0];
		State[3] ^= State[1];
		State[1] ^= State[2];
		State[0] ^= State[3];
		State[2] ^= Shifted;
		State[3] = RotateLeft(State[3], 11);
		return Result;
	}

	/** The four state words a seed gives: the low halves of its first four SplitMix64 outputs. */
	static constexpr std::array<uint32, 4> SplitMix64State(uint64 InSeed)
	{
		std::array<uint32, 4> Words{};
		uint64 X = InSeed;
		for (uint32& Word : Words)
		{
			X += 0x9E3779B97F4A7C15ull;
			uint64 Z = X;
			Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
			Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
			Z ^= Z >> 31;
			Word = static_cast<uint32>(Z);
		}
		return Words;
	}

	/** The seed the generator starts from before either constructor replaces its state. */
	static constexpr uint64 InitialSeed = 1234567890;

	/** The state words s0..s3. Not visible to reflection and never saved. */
	std::array<uint32, 4> State = SplitMix64State(InitialSeed);

private:
	static constexpr uint32 RotateLeft(uint32 Value, int32 Shift) { return (Value << Shift) | (Value >> (32 - Shift)); }
};

// The 32-bit linear congruential step shared by FMath::SRand and
// FRandomStream, and the conversion of a state into a fraction in [0, 1).
#pragma once

#include "CoreTypes.h"

#include <bit>

namespace UE::Math::Private
{
inline uint32 NextLcgState(uint32 State)
{
	return State * 1664525u + 1013904223u;
}

// The top 23 bits of State as the mantissa of a float in [1, 2), minus 1: [0, 1) in steps of 2^-23.
inline float FractionFromLcgState(uint32 State)
{
	return std::bit_cast<float>(0x3F800000u | (State >> 9)) - 1.f;
}
} // namespace UE::Math::Private

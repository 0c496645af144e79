#include "KW_UnrealXoshiroContainer.h"

#include <cstdlib>

namespace
{
// The engine's bounded random integer for the bound 2,147,483,647, on the
// 15-bit value of the C runtime's rand(): trunc(r x 65538.0), capped at
// 2,147,483,646, taken as a signed 32-bit value.
int32 DefaultSeedFromRand()
{
	const double Scaled = static_cast<double>(std::rand() & 0x7FFF) * 65538.0;
	const int64 Bounded = FMath::Min(static_cast<int64>(Scaled), static_cast<int64>(2147483646));
	return static_cast<int32>(Bounded);
}
}

IMPLEMENT_USTRUCT(FKW_UnrealXoshiroContainer, "/Script/KW_Utils")
{
}

FKW_UnrealXoshiroContainer::FKW_UnrealXoshiroContainer()
{
	Seed(static_cast<uint64>(static_cast<int64>(DefaultSeedFromRand())));
}

FKW_UnrealXoshiroContainer::FKW_UnrealXoshiroContainer(uint64 InSeed)
{
	Seed(InSeed);
}

void FKW_UnrealXoshiroContainer::Seed(uint64 InSeed)
{
	State = SplitMix64State(InSeed);
}

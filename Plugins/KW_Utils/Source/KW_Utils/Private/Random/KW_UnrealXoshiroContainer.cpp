#include "KW_UnrealXoshiroContainer.h"

#include "Math/UnrealMathUtility.h"

namespace
{
// The engine's bounded random integer for the bound 2,147,483,647, in single
// precision as the engine computes it; its cap at 2,147,483,646 is reached
// because the float product rounds up near the top.
int32 DefaultSeedFromRand()
{
	return FMath::RandHelper(2147483647);
}
} // namespace

IMPLEMENT_USTRUCT(FKW_UnrealXoshiroContainer, "/Script/KW_Utils") {}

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

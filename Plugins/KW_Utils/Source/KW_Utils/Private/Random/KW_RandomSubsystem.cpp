/*
 * Holds a map of named random generators, each seeded from clock ticks plus a random part.
 * Initialize fills it through ResetRandomPools, which can be called again to reseed. FindPool
 * remembers its last hit, and unknown names fall back to the NAME_None pool, which each reset
 * guarantees.
 */
#include "KW_RandomSubsystem.h"

#include "KW_Settings.h"
#include "Logging/MessageLog.h"
#include "Misc/DateTime.h"

IMPLEMENT_UCLASS(UKW_RandomSubsystem, "/Script/KW_Utils")
{
	Builder.Function(TEXT("ResetRandomPools"), &UKW_RandomSubsystem::ResetRandomPools, FUNC_BlueprintCallable);
}

void UKW_RandomSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	ResetRandomPools();
}

uint64 UKW_RandomSubsystem::DrawSeedPart()
{
	return static_cast<uint64>(static_cast<int64>(FMath::RandRange(2, 1000001)));
}

uint64 UKW_RandomSubsystem::ReadClockTicks()
{
	return static_cast<uint64>(FDateTime::Now().GetTicks());
}

void UKW_RandomSubsystem::ResetRandomPools()
{
	// LastPool points into the storage of Pools, so it must be dropped before the map is emptied.
	// References returned by FindPool also end with a reset.
	LastPool = nullptr;
	const UKW_Settings* Settings = GetDefault<UKW_Settings>();
	const int32 ConfiguredCount = Settings->RandomPools.Num();
	if (ConfiguredCount == 0)
	{
		Pools.Empty();
		const uint64 SeedPart = DrawSeedPart();
		const uint64 Ticks = ReadClockTicks();
		Pools.Add(NAME_None, FKW_UnrealXoshiroContainer(Ticks + SeedPart));
		return;
	}

	// Reserves room for the configured pools up front.
	Pools.Empty(ConfiguredCount);
	TArray<FName> PoolNames;
	Settings->RandomPools.GenerateKeyArray(PoolNames);

	// The running sum makes pools seeded within one clock tick differ.
	uint64 SeedSum = 0;
	for (const FName& PoolName : PoolNames)
	{
		// Each part is at least 2, so the sum keeps growing: parts 5 and 9 within one tick T give
		// seeds T + 5 and T + 14.
		SeedSum += DrawSeedPart();
		const uint64 Ticks = ReadClockTicks();
		Pools.Add(PoolName, FKW_UnrealXoshiroContainer(SeedSum + Ticks));
	}

	if (!Pools.Contains(NAME_None))
	{
		const uint64 SeedPart = DrawSeedPart();
		const uint64 Ticks = ReadClockTicks();
		Pools.Add(NAME_None, FKW_UnrealXoshiroContainer(Ticks + SeedPart + SeedSum));
	}
}

FKW_UnrealXoshiroContainer& UKW_RandomSubsystem::FindPool(FName Pool)
{
	if (FKW_UnrealXoshiroContainer* Found = Pools.Find(Pool))
	{
		LastPoolName = Pool;
		LastPool = Found;
		return *Found;
	}
	// The cached pool is left alone here, so an unknown name is not remembered as a hit.
	FMessageLog(TEXT("PIE")).Error(
		FText::FromString(FString(TEXT("Tried to use invalid random pool: \"")) + Pool.ToString() + TEXT("\"")));
	// FindChecked asserts if the entry is missing, so ResetRandomPools must have run first.
	return Pools.FindChecked(NAME_None);
}

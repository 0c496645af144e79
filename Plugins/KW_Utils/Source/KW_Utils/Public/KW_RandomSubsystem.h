#pragma once

#include "CoreMinimal.h"
#include "KW_UnrealXoshiroContainer.h"
#include "Engine/Engine.h"
#include "Subsystems/EngineSubsystem.h"

/**
 * The studio's named random pools: one independent xoshiro128++ generator per
 * pool name configured in UKW_Settings::RandomPools, plus the default pool
 * under NAME_None, which exists in every state after Initialize. Game thread
 * only: drawing takes no lock.
 */
UCLASS()
class KW_UTILS_API UKW_RandomSubsystem : public UEngineSubsystem
{
	DECLARE_UCLASS(UKW_RandomSubsystem, UEngineSubsystem)
public:
	/** The engine's instance; null only while no engine runs. */
	static UKW_RandomSubsystem* Get()
	{
		return GEngine != nullptr ? GEngine->GetEngineSubsystem<UKW_RandomSubsystem>() : nullptr;
	}

	/**
	 * Replaces every pool with a freshly seeded one: one per configured name, in
	 * the settings map's order, each seeded from rand() and the clock, then the
	 * default pool when the settings do not list it.
	 */
	UFUNCTION(BlueprintCallable)
	void ResetRandomPools();

	/**
	 * The stored generator of Pool, advanced in place by the caller's draw. A name
	 * without a pool is reported to the message log "PIE" on every call and the
	 * default pool is returned instead.
	 */
	FKW_UnrealXoshiroContainer& GetPool(FName Pool)
	{
		// Draws tend to repeat one pool: the pool found last is served without a lookup.
		if (LastPool != nullptr && Pool == LastPoolName)
		{
			return *LastPool;
		}
		return FindPool(Pool);
	}

	/** The pools by name; for inspection. */
	const TMap<FName, FKW_UnrealXoshiroContainer>& GetPools() const { return Pools; }

	void Initialize(FSubsystemCollectionBase& Collection) override;

private:
	/** The hash lookup behind GetPool, with the invalid-pool report and fallback. */
	FKW_UnrealXoshiroContainer& FindPool(FName Pool);

	/** FMath::RandRange(2, 1000001) on the C runtime's rand(): one seed part of every pool. */
	static uint64 DrawSeedPart();

	/** The local clock in 100 ns ticks, read at the moment of use. */
	static uint64 ReadClockTicks();

	TMap<FName, FKW_UnrealXoshiroContainer> Pools;

	/** The pool GetPool found last; entries of Pools keep their address until the next reset. */
	FName LastPoolName;
	FKW_UnrealXoshiroContainer* LastPool = nullptr;
};

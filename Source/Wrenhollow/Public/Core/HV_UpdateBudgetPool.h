#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

class UActorUROManager;

/** The per-frame budget of one named update pool. */
USTRUCT()
struct WRENHOLLOW_API FHV_UpdateBudgetPoolConfig
{
	DECLARE_USTRUCT(FHV_UpdateBudgetPoolConfig)

	/** Members farther than this from the player's pawn (units) are skipped. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxUpdateRange = 10000.0f;

	/** Budgeted updates per frame at most; the pass also stops after ten times this many visits. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 MaxUpdateCountPerFrame = 50;

	/** Also stop a pool's pass once it has used MaxMSPerFrame. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bTimeBudget = false;

	/** Time budget of a pool's pass, in milliseconds. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxMSPerFrame = 0.5f;
};

/**
 * The members of one pool with the world time of each one's last budgeted
 * update (parallel arrays, changed together) and where the next pass starts.
 */
USTRUCT()
struct WRENHOLLOW_API FHV_UpdateBudgetPool
{
	DECLARE_USTRUCT(FHV_UpdateBudgetPool)

	UPROPERTY(Instanced)
	TArray<UActorUROManager*> UROComps;

	/** World time in seconds of each member's last budgeted update; 0 when it joined. */
	UPROPERTY()
	TArray<float> LastUpdateTimes;

	/** The next pass starts at LastIndex + 1 (modulo the member count). */
	UPROPERTY()
	int32 LastIndex = 0;
};

#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Script draws from the named random pools. Each call advances its pool by
 * exactly one output, so callers that need one value for several uses store
 * it first. A name without a pool is reported and served by the default pool.
 * With no engine running there are no pools: the draws return 0, Min and false.
 */
UCLASS()
class KW_UTILS_API UKW_RandomUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_RandomUtils, UBlueprintFunctionLibrary)
public:
	/** True when Weight is at least the pool's next value u in [0, 1); false for a Weight that is not a number. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool KW_GetRandomBool(FName Pool, float Weight);

	/** The pool's next value u in [0, 1), one of the 2^24 values k / 2^24. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static float KW_GetRandomFloat(FName Pool);

	/** Min + u x (Max - Min) with the pool's next u; Min and Max are not reordered. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static float KW_GetRandomFloatInRange(FName Pool, float Min, float Max);

	/** The unit value of one generator output: its top 24 bits x 2^-24, exact in single precision. */
	static float ToUnitFloat(uint32 Output) { return static_cast<float>(Output >> 8) * (1.0f / 16777216.0f); }

private:
	/** Draws the next u of Pool; false when no engine runs. */
	static bool DrawUnit(FName Pool, float& OutUnit);
};

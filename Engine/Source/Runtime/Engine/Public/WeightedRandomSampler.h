// Draws an index with probability proportional to its weight, in constant
// time, by the alias method (Vose): every entry holds a probability and an
// alias; GetEntryIndex picks an entry from one random fraction and keeps it
// when a second fraction is below the entry's probability, else takes the
// alias. Subclasses say what the weights are (GetWeights); Initialize builds
// the tables from them.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FWeightedRandomSampler
{
public:
	virtual ~FWeightedRandomSampler() = default;

	/** Fills OutWeights (non-negative) and returns their sum. */
	virtual float GetWeights(TArray<float>& OutWeights) = 0;

	/** Rebuilds the tables from GetWeights; a sum of 0 or less leaves no entries. */
	void Initialize();

	/** The index drawn from two fractions in [0, 1); 0 when there are no entries. */
	int32 GetEntryIndex(float R0, float R1) const;

	int32 GetNumEntries() const { return Prob.Num(); }
	float GetTotalWeight() const { return TotalWeight; }

protected:
	TArray<float> Prob;
	TArray<int32> Alias;
	float TotalWeight = 0.f;
};

/*
 * Draws indices in proportion to their weights in constant time, by the alias method. Initialize
 * must run first to build the tables; GetEntryIndex then uses R0 to pick a slot and R1 to choose
 * between that slot and its alias.
 */
#include "WeightedRandomSampler.h"

void FWeightedRandomSampler::Initialize()
{
	TArray<float> Weights;
	TotalWeight = GetWeights(Weights);
	Prob.Reset();
	Alias.Reset();
	const int32 NumEntries = Weights.Num();
	// The negated test also catches a NaN total; the empty tables make GetEntryIndex return 0.
	if (NumEntries == 0 || !(TotalWeight > 0.f))
	{
		TotalWeight = FMath::Max(TotalWeight, 0.f);
		return;
	}
	Prob.SetNumZeroed(NumEntries);
	Alias.SetNumZeroed(NumEntries);

	// Scaled so that the mean is 1: entries below 1 borrow from entries above.
	TArray<float> Scaled;
	Scaled.SetNumUninitialized(NumEntries);
	TArray<int32> Small;
	TArray<int32> Large;
	for (int32 Index = 0; Index < NumEntries; ++Index)
	{
		// Weights 1 and 3 scale to 0.5 and 1.5: slot 0 keeps itself half the time and otherwise
		// yields 1, so index 0 comes up a quarter of the time.
		Scaled[Index] = Weights[Index] * float(NumEntries) / TotalWeight;
		(Scaled[Index] < 1.f ? Small : Large).Add(Index);
	}
	while (Small.Num() > 0 && Large.Num() > 0)
	{
		const int32 Less = Small.Pop();
		const int32 More = Large.Pop();
		Prob[Less] = Scaled[Less];
		Alias[Less] = More;
		Scaled[More] = (Scaled[More] + Scaled[Less]) - 1.f;
		(Scaled[More] < 1.f ? Small : Large).Add(More);
	}
	// What is left is 1 up to rounding: always kept.
	for (const int32 Index : Large)
	{
		Prob[Index] = 1.f;
		Alias[Index] = Index;
	}
	for (const int32 Index : Small)
	{
		Prob[Index] = 1.f;
		Alias[Index] = Index;
	}
}

int32 FWeightedRandomSampler::GetEntryIndex(float R0, float R1) const
{
	const int32 NumEntries = Prob.Num();
	if (NumEntries == 0)
	{
		return 0;
	}
	// The clamp keeps an R0 of 1 inside the last slot.
	const int32 Index = FMath::Clamp(FMath::TruncToInt(R0 * float(NumEntries)), 0, NumEntries - 1);
	return R1 < Prob[Index] ? Index : Alias[Index];
}

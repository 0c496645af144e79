// An animation asset that plays over time: the base of sequences and
// montages, and what animation notifies are told they fire from.
//
// Models the engine's UAnimSequenceBase with its play length. Leaves out
// keys, notifies tracks, curves data and compression.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract, BlueprintType)
class ENGINE_API UAnimSequenceBase : public UObject
{
	DECLARE_UCLASS(UAnimSequenceBase, UObject)
public:
	/** Seconds the asset takes at rate 1. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetPlayLength() const { return SequenceLength; }

	/** Seconds the asset takes at rate 1. */
	UPROPERTY(EditAnywhere)
	float SequenceLength = 0.0f;

	/** Factor on every play rate of the asset. */
	UPROPERTY(EditAnywhere)
	float RateScale = 1.0f;
};

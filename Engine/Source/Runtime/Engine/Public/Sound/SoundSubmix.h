// A submix: a bus that sounds are mixed into, with its output, wet and dry
// levels.
//
// Stand-in for the engine's USoundSubmix: the three levels as properties.
// Audio devices take level changes through FAudioDevice::SetSubmixWetDryLevel;
// nothing is mixed.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class ENGINE_API USoundSubmix : public UObject
{
	DECLARE_UCLASS(USoundSubmix, UObject)
public:
	/** Linear gain of the submix's output. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float OutputVolume = 1.0f;

	/** Linear gain of the processed (effect) signal. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float WetLevel = 1.0f;

	/** Linear gain of the unprocessed signal. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float DryLevel = 0.0f;
};

// A playable sound asset.
//
// Stand-in for the engine's USoundBase: a duration, with the engine's marker
// for sounds that loop indefinitely. No audio is decoded or played.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract, BlueprintType)
class ENGINE_API USoundBase : public UObject
{
	DECLARE_UCLASS(USoundBase, UObject)
public:
	/** The duration the engine gives a sound that loops indefinitely. */
	static constexpr float IndefinitelyLoopingDuration = 10000.0f;

	/** True for a sound that loops indefinitely. */
	bool IsLooping() const { return Duration >= IndefinitelyLoopingDuration; }

	/** Seconds the sound plays; IndefinitelyLoopingDuration for a looping sound. */
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;
};

// A sound wave asset: one imported recording.
//
// Stand-in for the engine's USoundWave: its duration and looping flag, and
// the parse that makes its wave instance. The instance counts as playing
// until the active sound has played the wave's duration past the point the
// instance started (a looping wave plays on). Leaves out sample data,
// streaming and decoding; a streaming request (priming) is only counted.
#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundBase.h"

UCLASS(BlueprintType)
class ENGINE_API USoundWave : public USoundBase
{
	DECLARE_UCLASS(USoundWave, USoundBase)
public:
	/** INDEFINITELY_LOOPING_DURATION for a looping wave, else its Duration. */
	float GetDuration() const override;

	void Parse(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
			   const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances) override;

	/** Asks for the wave's first data ahead of play (stand-in: counted). */
	void Prime() { ++PrimeRequests; }

	/** How many times the wave was primed. */
	int32 GetPrimeRequests() const { return PrimeRequests; }

	/** The wave loops when it reaches its end. */
	UPROPERTY(EditAnywhere)
	bool bLooping = false;

private:
	int32 PrimeRequests = 0;
};

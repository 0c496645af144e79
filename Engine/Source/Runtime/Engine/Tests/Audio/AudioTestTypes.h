// Test doubles of the audio tests: a sound node whose input limit a test
// chooses, and a listener for the audio components' finish event.
#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundNode.h"
#include "UObject/Object.h"

class USoundCue;
class USoundNodeWavePlayer;
class USoundWave;

/** A pass-through node taking at most MaxChildren inputs (at least MinChildren). */
UCLASS()
class UTestSoundNode : public USoundNode
{
	DECLARE_UCLASS(UTestSoundNode, USoundNode)
public:
	int32 GetMaxChildNodes() const override { return MaxChildren; }
	int32 GetMinChildNodes() const override { return MinChildren; }

	int32 MaxChildren = 4;
	int32 MinChildren = 0;
};

/** Counts the finish events it is bound to. */
UCLASS()
class UAudioFinishListener : public UObject
{
	DECLARE_UCLASS(UAudioFinishListener, UObject)
public:
	UFUNCTION()
	void OnFinished() { ++Finished; }

	int32 Finished = 0;
};

namespace AudioTest
{
/** A wave of Seconds, looping when asked. */
USoundWave* MakeWave(float Seconds, bool bLooping = false);

/** A wave player of Wave. */
USoundNodeWavePlayer* MakeWavePlayer(USoundWave* Wave, bool bLooping = false);

/** A cue whose first node is FirstNode. */
USoundCue* MakeCue(USoundNode* FirstNode, float VolumeMultiplier = 0.75f);
} // namespace AudioTest

/*
 * Turns each parse of a wave into an update of its wave instance, looked up by hash in the active
 * sound.
 */
#include "Sound/SoundWave.h"

#include "ActiveSound.h"

IMPLEMENT_UCLASS(USoundWave, "/Script/Engine")
{
	Builder.Property(TEXT("bLooping"), &USoundWave::bLooping, CPF_Edit);
}

float USoundWave::GetDuration() const
{
	return bLooping ? INDEFINITELY_LOOPING_DURATION : Duration;
}

void USoundWave::Parse(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
					   const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances)
{
	FWaveInstance& Instance = ActiveSound.FindOrAddWaveInstance(NodeWaveInstanceHash, this);
	// Later parses leave the start time alone; a negative one, such as the default -1, becomes 0.
	if (Instance.ParseCount == 0)
	{
		Instance.StartTime = ParseParams.StartTime > 0.0f ? ParseParams.StartTime : 0.0f;
	}
	++Instance.ParseCount;
	Instance.Volume = ParseParams.VolumeMultiplier;
	Instance.Pitch = ParseParams.Pitch;
	Instance.bIsLooping = bLooping || ParseParams.bLooping;
	WaveInstances.Add(&Instance);
	// One unfinished wave is enough to keep the whole active sound going.
	if (!Instance.IsFinished())
	{
		ActiveSound.bFinished = false;
	}
}

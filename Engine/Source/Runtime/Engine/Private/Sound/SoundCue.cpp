/*
 * Plays a tree of sound nodes through its first node, which supplies the duration and fills the
 * wave instances. A cue without a first node lasts 0 seconds and adds no waves.
 */
#include "Sound/SoundCue.h"

#include "ActiveSound.h"

IMPLEMENT_UCLASS(USoundCue, "/Script/Engine")
{
	Builder.Property(TEXT("FirstNode"), &USoundCue::FirstNode);
	Builder.Property(TEXT("VolumeMultiplier"), &USoundCue::VolumeMultiplier, CPF_Edit);
	Builder.Property(TEXT("PitchMultiplier"), &USoundCue::PitchMultiplier, CPF_Edit);
}

float USoundCue::GetDuration() const
{
	return FirstNode != nullptr ? FirstNode->GetDuration() : 0.0f;
}

void USoundCue::Parse(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
					  const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances)
{
	if (FirstNode == nullptr)
	{
		return;
	}
	// Copied because the caller's parameters are const. The cue scales what it receives: an
	// incoming volume of 0.5 with a multiplier of 0.8 reaches the nodes as 0.4.
	FSoundParseParameters CueParams = ParseParams;
	CueParams.VolumeMultiplier *= VolumeMultiplier;
	CueParams.Pitch *= PitchMultiplier;
	// The first node's address starts the chain of path hashes that the nodes below extend.
	FirstNode->ParseNodes(AudioDevice, reinterpret_cast<UPTRINT>(FirstNode), ActiveSound, CueParams, WaveInstances);
}

/*
 * Passes a sound graph parse on to a single wave, which is held both as an editable asset pointer
 * and as a transient resolved one. Duration and parsing read only the resolved pointer, so
 * LoadAsset or SetSoundWave has to run first; until then the duration is 0 and a parse adds no
 * wave.
 */
#include "Sound/SoundNodeWavePlayer.h"

#include "ActiveSound.h"
#include "Sound/SoundWave.h"

IMPLEMENT_UCLASS(USoundNodeWavePlayer, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_EditInlineNew);
	Builder.Property(TEXT("SoundWaveAssetPtr"), &USoundNodeWavePlayer::SoundWaveAssetPtr, CPF_Edit);
	Builder.Property(TEXT("bLooping"), &USoundNodeWavePlayer::bLooping, CPF_Edit);
	Builder.Property(TEXT("SoundWave"), &USoundNodeWavePlayer::SoundWave, CPF_Transient);
}

void USoundNodeWavePlayer::SetSoundWave(USoundWave* Wave)
{
	SoundWaveAssetPtr = Wave;
	SoundWave = Wave;
}

void USoundNodeWavePlayer::LoadAsset()
{
	SoundWave = Cast<USoundWave>(SoundWaveAssetPtr.LoadSynchronous());
}

float USoundNodeWavePlayer::GetDuration() const
{
	if (SoundWave == nullptr)
	{
		return 0.0f;
	}
	return bLooping ? INDEFINITELY_LOOPING_DURATION : SoundWave->GetDuration();
}

void USoundNodeWavePlayer::ParseNodes(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash,
									  FActiveSound& ActiveSound, const FSoundParseParameters& ParseParams,
									  TArray<FWaveInstance*>& WaveInstances)
{
	if (SoundWave == nullptr)
	{
		return;
	}
	FSoundParseParameters WaveParams = ParseParams;
	// ORed into a copy: a loop set higher up survives, and the caller's parameters stay unchanged.
	WaveParams.bLooping |= bLooping;
	SoundWave->Parse(AudioDevice, NodeWaveInstanceHash, ActiveSound, WaveParams, WaveInstances);
}

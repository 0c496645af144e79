/*
 * Holds the state of one playing sound: wave instances and per-node payloads, each found by hash
 * and made on first request. A wave instance reads the playback clock of its active sound through
 * a pointer, so that sound must outlive it.
 */
#include "ActiveSound.h"

#include "Sound/SoundWave.h"

FWaveInstance::FWaveInstance(USoundWave* InWaveData, FActiveSound& InActiveSound, UPTRINT InWaveInstanceHash)
	: WaveData(InWaveData), ActiveSound(&InActiveSound), WaveInstanceHash(InWaveInstanceHash),
	  ActiveSoundTimeAtStart(InActiveSound.PlaybackTime)
{
}

// No wave means finished, looping means never finished. Otherwise, an instance begun at clock 2
// with StartTime 1 has played 4 seconds at clock 5.
bool FWaveInstance::IsFinished() const
{
	if (bIsLooping || WaveData == nullptr)
	{
		return WaveData == nullptr;
	}
	const double Played = ActiveSound->PlaybackTime - ActiveSoundTimeAtStart + StartTime;
	return Played >= WaveData->GetDuration();
}

FSoundNodePayload& FActiveSound::FindOrAddNodePayload(UPTRINT NodeWaveInstanceHash, int32 Size)
{
	// Size matters only on the first request; later calls get the payload as it was made.
	std::unique_ptr<FSoundNodePayload>& Payload = NodePayloads.FindOrAdd(NodeWaveInstanceHash);
	if (Payload == nullptr)
	{
		Payload = std::make_unique<FSoundNodePayload>();
		Payload->Data.SetNumZeroed(FMath::Max(Size, 0));
	}
	return *Payload;
}

FWaveInstance& FActiveSound::FindOrAddWaveInstance(UPTRINT WaveInstanceHash, USoundWave* Wave)
{
	// For a known hash the Wave argument is ignored.
	if (FWaveInstance* const Existing = FindWaveInstance(WaveInstanceHash))
	{
		return *Existing;
	}
	WaveInstances.Add(std::make_unique<FWaveInstance>(Wave, *this, WaveInstanceHash));
	return *WaveInstances.Last();
}

FWaveInstance* FActiveSound::FindWaveInstance(UPTRINT WaveInstanceHash) const
{
	for (const std::unique_ptr<FWaveInstance>& Instance : WaveInstances)
	{
		if (Instance->WaveInstanceHash == WaveInstanceHash)
		{
			return Instance.get();
		}
	}
	return nullptr;
}

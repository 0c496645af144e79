// The leaf of a sound cue: plays one sound wave.
//
// Models the engine's USoundNodeWavePlayer: a reference to the wave by path,
// the loaded wave, and a looping switch; its parse hands the wave its path
// hash. A looping player lasts INDEFINITELY_LOOPING_DURATION.
#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundNodeAssetReferencer.h"
#include "UObject/SoftObjectPtr.h"

class USoundWave;

UCLASS(EditInlineNew)
class ENGINE_API USoundNodeWavePlayer : public USoundNodeAssetReferencer
{
	DECLARE_UCLASS(USoundNodeWavePlayer, USoundNodeAssetReferencer)
public:
	/** The loaded wave; null while the reference is empty or not loaded. */
	USoundWave* GetSoundWave() const { return SoundWave; }

	/** Refers to Wave and holds it as the loaded wave. */
	void SetSoundWave(USoundWave* Wave);

	void LoadAsset() override;
	void ClearAssetReferences() override { SoundWave = nullptr; }

	/** INDEFINITELY_LOOPING_DURATION when looping, the wave's duration otherwise, 0 without a wave. */
	float GetDuration() const override;
	void ParseNodes(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
					const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances) override;
	int32 GetMaxChildNodes() const override { return 0; }

	/** The wave by path, as the cue refers to it. */
	UPROPERTY(EditAnywhere)
	TSoftObjectPtr<USoundWave> SoundWaveAssetPtr;

	/** Play the wave again and again. */
	UPROPERTY(EditAnywhere)
	bool bLooping = false;

private:
	UPROPERTY(Transient)
	USoundWave* SoundWave = nullptr;
};

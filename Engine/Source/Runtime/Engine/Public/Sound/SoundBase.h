// A playable sound asset.
//
// Stand-in for the engine's USoundBase: a duration, the engine's rule for
// sounds that loop indefinitely, and the parse that turns the sound into the
// wave instances an audio device plays, and the asset user data attached to
// the sound. No audio is decoded or mixed.
#pragma once

#include "Audio.h"
#include "CoreMinimal.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "UObject/Object.h"

class FAudioDevice;
class UAssetUserData;
struct FActiveSound;
struct FSoundParseParameters;

UCLASS(Abstract, BlueprintType)
class ENGINE_API USoundBase : public UObject, public IInterface_AssetUserData
{
	DECLARE_UCLASS(USoundBase, UObject)
public:
	/** Seconds the sound plays; INDEFINITELY_LOOPING_DURATION or more for a looping sound. */
	virtual float GetDuration() const { return Duration; }

	/** True for a sound that loops indefinitely (its duration is the looping duration or more). */
	bool IsLooping() const { return GetDuration() >= INDEFINITELY_LOOPING_DURATION; }

	/**
	 * Adds what playing the sound for ActiveSound needs now to WaveInstances,
	 * clearing ActiveSound.bFinished while any part still plays. Nothing here.
	 */
	virtual void Parse(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
					   const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances)
	{
	}

	// IInterface_AssetUserData
	void AddAssetUserData(UAssetUserData* InUserData) override;
	UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	const TArray<UAssetUserData*>* GetAssetUserDataArray() const override { return &AssetUserData; }

	/** Seconds the sound plays, as imported. */
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;

	/** Project data attached to the sound (one object per class). */
	UPROPERTY(EditAnywhere, Instanced)
	TArray<UAssetUserData*> AssetUserData;
};

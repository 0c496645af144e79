// A sound playing in the world, at a place or attached to a component.
//
// Stand-in for the engine's UAudioComponent: it records the sound, its
// volume and pitch multipliers and whether it plays; no audio device runs.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

class USoundBase;

UCLASS(ClassGroup = Audio, meta = (BlueprintSpawnableComponent))
class ENGINE_API UAudioComponent : public USceneComponent
{
	DECLARE_UCLASS(UAudioComponent, USceneComponent)
public:
	/** Starts the sound StartTime seconds in. */
	UFUNCTION(BlueprintCallable)
	void Play(float StartTime = 0.0f);

	UFUNCTION(BlueprintCallable)
	void Stop();

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsPlaying() const { return bIsPlaying; }

	UFUNCTION(BlueprintCallable)
	void SetVolumeMultiplier(float NewVolumeMultiplier) { VolumeMultiplier = NewVolumeMultiplier; }

	UFUNCTION(BlueprintCallable)
	void SetPitchMultiplier(float NewPitchMultiplier) { PitchMultiplier = NewPitchMultiplier; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USoundBase* Sound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float VolumeMultiplier = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PitchMultiplier = 1.0f;

	/** Destroy the component once the sound ends. */
	UPROPERTY()
	bool bAutoDestroy = false;

	/** Stop when the component it is attached to goes away. */
	UPROPERTY()
	bool bStopWhenOwnerDestroyed = true;

private:
	bool bIsPlaying = false;
};

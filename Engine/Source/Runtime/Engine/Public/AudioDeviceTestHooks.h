// Control of the stand-in audio devices, for tests only: refuse component
// creations, end a sound as if it had played out, add devices, and read the
// sound spawns UGameplayStatics recorded. The state belongs to the running
// engine's device manager and starts empty with every engine.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class FAudioDevice;
class UAudioComponent;
class USceneComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

/** One call of a UGameplayStatics sound function, with its arguments and its result. */
struct FSoundSpawnRecord
{
	/** "SpawnSoundAttached", "SpawnSoundAtLocation" or "PlaySoundAtLocation". */
	FName Function;
	TWeakObjectPtr<USoundBase> Sound;
	TWeakObjectPtr<USceneComponent> AttachToComponent;
	FName AttachPointName;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset;
	bool bStopWhenAttachedToDestroyed = false;
	float VolumeMultiplier = 1.0f;
	float PitchMultiplier = 1.0f;
	float StartTime = 0.0f;
	TWeakObjectPtr<USoundAttenuation> AttenuationSettings;
	TWeakObjectPtr<USoundConcurrency> ConcurrencySettings;
	bool bAutoDestroy = false;
	TWeakObjectPtr<AActor> OwningActor;
	/** The component returned; null for PlaySoundAtLocation and refused spawns. */
	TWeakObjectPtr<UAudioComponent> Component;
};

namespace AudioDeviceTestHooks
{
/** The next Count calls of FAudioDevice::CreateComponent return null. */
ENGINE_API void RefuseComponentCreations(int32 Count);

/** Ends the component's active sound as if it had played out; false when it has none. */
ENGINE_API bool FinishSound(UAudioComponent* Component);

/** Adds a device to the running engine's manager; null without one. */
ENGINE_API FAudioDevice* AddAudioDevice();

/** The sound spawns recorded since the engine started, in call order. */
ENGINE_API const TArray<FSoundSpawnRecord>& GetSoundSpawns();
ENGINE_API void ClearSoundSpawns();
} // namespace AudioDeviceTestHooks

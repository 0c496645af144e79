/*
 * Starts sounds for gameplay code, either attached to a component, placed at a point, or played
 * with no handle returned. Each entry point first gathers its arguments into a spawn record, then
 * tries to start the sound, and finally hands the record to FAudioDeviceStandInState whether or
 * not anything played. The two spawning calls create an audio component, position it and only then
 * start it, while the plain play call goes straight to the world's audio device. A missing sound,
 * world or attach target is not fatal: the request is still recorded, and the spawning calls
 * return null.
 */
#include "AudioDevice.h"
#include "AudioDeviceStandInState.h"
#include "Components/AttachLocation.h"
#include "Components/AudioComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundAttenuation.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundConcurrency.h"

// The namespaced enum's values are registered under their C++ names, so a value added to
// EAttachLocation needs an entry here too.
IMPLEMENT_UENUM_NAMESPACED(EAttachLocation, "/Script/Engine")
{
	Builder.Entry(TEXT("KeepRelativeOffset"), EAttachLocation::KeepRelativeOffset);
	Builder.Entry(TEXT("KeepWorldPosition"), EAttachLocation::KeepWorldPosition);
	Builder.Entry(TEXT("SnapToTarget"), EAttachLocation::SnapToTarget);
	Builder.Entry(TEXT("SnapToTargetIncludingScale"), EAttachLocation::SnapToTargetIncludingScale);
}

namespace
{
// Yields null when the engine does not exist yet, and also when the context object leads to no
// world; the second case is logged by the engine.
UWorld* SoundWorldOf(const UObject* WorldContextObject)
{
	return GEngine != nullptr
			   ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
			   : nullptr;
}

// Fills in what the three entry points have in common. Fields that belong to one kind of spawn,
// such as the attach point or the owning actor, are left at their defaults for the caller to set.
FSoundSpawnRecord MakeRecord(const TCHAR* Function, USoundBase* Sound, FVector Location, FRotator Rotation,
							 float VolumeMultiplier, float PitchMultiplier, float StartTime,
							 USoundAttenuation* AttenuationSettings, USoundConcurrency* ConcurrencySettings)
{
	FSoundSpawnRecord Record;
	Record.Function = FName(Function);
	Record.Sound = Sound;
	Record.Location = Location;
	Record.Rotation = Rotation;
	Record.VolumeMultiplier = VolumeMultiplier;
	Record.PitchMultiplier = PitchMultiplier;
	Record.StartTime = StartTime;
	Record.AttenuationSettings = AttenuationSettings;
	Record.ConcurrencySettings = ConcurrencySettings;
	return Record;
}

/** The creation parameters every spawn shares. */
void SetSpawnParams(FAudioDevice::FCreateComponentParams& Params, USoundAttenuation* AttenuationSettings,
					USoundConcurrency* ConcurrencySettings)
{
	Params.AttenuationSettings = AttenuationSettings;
	// Without concurrency settings the set stays empty instead of holding a null entry.
	if (ConcurrencySettings != nullptr)
	{
		Params.ConcurrencySet.Add(ConcurrencySettings);
	}
}

/** Applies the spawn's levels and lifetime and starts the sound. */
void StartSpawnedSound(UAudioComponent* Component, float VolumeMultiplier, float PitchMultiplier, float StartTime,
					   bool bAutoDestroy)
{
	// Levels and the auto-destroy flag go in before Play, so the sound starts with them already in
	// force.
	Component->SetVolumeMultiplier(VolumeMultiplier);
	Component->SetPitchMultiplier(PitchMultiplier);
	Component->bAutoDestroy = bAutoDestroy;
	Component->Play(StartTime);
}
} // namespace

UAudioComponent* UGameplayStatics::SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent,
													  FName AttachPointName, FVector Location, FRotator Rotation,
													  EAttachLocation::Type LocationType,
													  bool bStopWhenAttachedToDestroyed, float VolumeMultiplier,
													  float PitchMultiplier, float StartTime,
													  USoundAttenuation* AttenuationSettings,
													  USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
	// The record is built before the checks below, so a rejected request is logged with its
	// arguments as well.
	FSoundSpawnRecord Record = MakeRecord(TEXT("SpawnSoundAttached"), Sound, Location, Rotation, VolumeMultiplier,
										  PitchMultiplier, StartTime, AttenuationSettings, ConcurrencySettings);
	Record.AttachToComponent = AttachToComponent;
	Record.AttachPointName = AttachPointName;
	Record.LocationType = LocationType;
	Record.bStopWhenAttachedToDestroyed = bStopWhenAttachedToDestroyed;
	Record.bAutoDestroy = bAutoDestroy;

	UAudioComponent* Component = nullptr;
	if (Sound != nullptr && AttachToComponent != nullptr)
	{
		// World and owner both come from the attach target, which is why this call needs no world
		// context object.
		FAudioDevice::FCreateComponentParams Params(AttachToComponent->GetWorld(), AttachToComponent->GetOwner());
		SetSpawnParams(Params, AttenuationSettings, ConcurrencySettings);
		// The owner passed above is the target's actor, so the stop flag follows the lifetime of
		// that actor.
		Params.bStopWhenOwnerDestroyed = bStopWhenAttachedToDestroyed;
		Component = FAudioDevice::CreateComponent(Sound, Params);
	}
	if (Component != nullptr)
	{
		// Attaching comes before starting, so playback begins at the final position. LocationType
		// decides how Location and Rotation are read, as an offset or as a world placement, for
		// example.
		AttachLocation::AttachWithLocation(Component, AttachToComponent, AttachPointName, Location, Rotation,
										   LocationType);
		StartSpawnedSound(Component, VolumeMultiplier, PitchMultiplier, StartTime, bAutoDestroy);
	}
	// The outcome has to be stored before the record is moved away on the next line; null here
	// marks a spawn that produced no component.
	Record.Component = Component;
	FAudioDeviceStandInState::RecordSoundSpawn(MoveTemp(Record));
	return Component;
}

UAudioComponent* UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
														FVector Location, FRotator Rotation, float VolumeMultiplier,
														float PitchMultiplier, float StartTime,
														USoundAttenuation* AttenuationSettings,
														USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
	FSoundSpawnRecord Record = MakeRecord(TEXT("SpawnSoundAtLocation"), Sound, Location, Rotation, VolumeMultiplier,
										  PitchMultiplier, StartTime, AttenuationSettings, ConcurrencySettings);
	Record.bAutoDestroy = bAutoDestroy;

	// A null sound skips the world lookup altogether, so it does not also cause a log message
	// about the context object.
	UWorld* const World = Sound != nullptr ? SoundWorldOf(WorldContextObject) : nullptr;
	UAudioComponent* Component = nullptr;
	if (World != nullptr)
	{
		FAudioDevice::FCreateComponentParams Params(World);
		SetSpawnParams(Params, AttenuationSettings, ConcurrencySettings);
		// The location is supplied at creation, and again together with the rotation once the
		// component exists.
		Params.SetLocation(Location);
		Component = FAudioDevice::CreateComponent(Sound, Params);
	}
	if (Component != nullptr)
	{
		Component->SetWorldLocationAndRotation(Location, Rotation);
		StartSpawnedSound(Component, VolumeMultiplier, PitchMultiplier, StartTime, bAutoDestroy);
	}
	Record.Component = Component;
	FAudioDeviceStandInState::RecordSoundSpawn(MoveTemp(Record));
	return Component;
}

// Plays without creating a component here, so the caller gets nothing back with which to stop or
// adjust the sound.
void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
										   FRotator Rotation, float VolumeMultiplier, float PitchMultiplier,
										   float StartTime, USoundAttenuation* AttenuationSettings,
										   USoundConcurrency* ConcurrencySettings, AActor* OwningActor)
{
	FSoundSpawnRecord Record = MakeRecord(TEXT("PlaySoundAtLocation"), Sound, Location, Rotation, VolumeMultiplier,
										  PitchMultiplier, StartTime, AttenuationSettings, ConcurrencySettings);
	Record.OwningActor = OwningActor;
	if (UWorld* const World = Sound != nullptr ? SoundWorldOf(WorldContextObject) : nullptr)
	{
		// A world may have no audio device; the request is then recorded but stays silent.
		if (FAudioDevice* const Device = World->GetAudioDeviceRaw())
		{
			Device->PlaySoundAtLocation(Sound, World, VolumeMultiplier, PitchMultiplier, StartTime, Location, Rotation);
		}
	}
	FAudioDeviceStandInState::RecordSoundSpawn(MoveTemp(Record));
}

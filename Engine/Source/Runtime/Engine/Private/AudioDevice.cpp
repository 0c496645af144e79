/*
 * Creates audio components and keeps the list of sounds playing on one device. The device owns
 * each active sound through a unique pointer and links back to its component weakly. Update parses
 * the sounds each frame, removes those that finished and then reports to their components; Flush
 * does the same for sounds of one world. Throughout, entries leave the list before a component is
 * told, because its finish event may change that list.
 */
#include "AudioDevice.h"

#include "AudioDeviceManager.h"
#include "AudioDeviceStandInState.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundSubmix.h"

namespace
{
FAudioDevice* DeviceOfWorld(const UWorld* World)
{
	return World != nullptr ? World->GetAudioDeviceRaw() : nullptr;
}

// Null while there is no engine or manager, which makes CreateComponent return null for parameters
// built from it.
FAudioDevice* MainDevice()
{
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	return Manager != nullptr ? Manager->GetMainAudioDeviceRaw() : nullptr;
}
} // namespace

FAudioDevice::FCreateComponentParams::FCreateComponentParams() : AudioDevice(MainDevice()) {}

// A given world decides the device even when it has none; the main device is used only when no
// world is passed.
FAudioDevice::FCreateComponentParams::FCreateComponentParams(UWorld* InWorld, AActor* InActor)
	: World(InWorld), Actor(InActor), AudioDevice(InWorld != nullptr ? DeviceOfWorld(InWorld) : MainDevice())
{
}

FAudioDevice::FCreateComponentParams::FCreateComponentParams(AActor* InActor)
	: FCreateComponentParams(InActor != nullptr ? InActor->GetWorld() : nullptr, InActor)
{
}

FAudioDevice::FCreateComponentParams::FCreateComponentParams(FAudioDevice* InAudioDevice) : AudioDevice(InAudioDevice)
{
}

// Builds a component, places it, registers it and optionally plays it. Returns null when the sound
// or device is missing, the actor is being destroyed, or a refusal was requested.
UAudioComponent* FAudioDevice::CreateComponent(USoundBase* Sound, const FCreateComponentParams& Params)
{
	if (Sound == nullptr || Params.AudioDevice == nullptr)
	{
		return nullptr;
	}
	if (Params.Actor != nullptr && (Params.Actor->IsPendingKill() || Params.Actor->IsActorBeingDestroyed()))
	{
		return nullptr;
	}
	// Checked after the other conditions, so a call that would fail anyway does not use up a
	// requested refusal.
	if (FAudioDeviceStandInState::ConsumeComponentRefusal())
	{
		return nullptr;
	}
	// The actor is preferred as outer, then the world; with neither, a null outer is passed.
	UObject* const Outer = Params.Actor != nullptr	 ? static_cast<UObject*>(Params.Actor)
						   : Params.World != nullptr ? static_cast<UObject*>(Params.World)
													 : nullptr;
	UAudioComponent* const Component = NewObject<UAudioComponent>(Outer);
	Component->Sound = Sound;
	// Activation is turned off because playback is started explicitly at the end, once setup is
	// complete.
	Component->bAutoActivate = false;
	// Auto-destroy applies only to a component played here; one returned unplayed must stay usable
	// until the caller starts it.
	Component->bAutoDestroy = Params.bPlay && Params.bAutoDestroy;
	Component->bStopWhenOwnerDestroyed = Params.bStopWhenOwnerDestroyed;
	Component->AttenuationSettings = Params.AttenuationSettings;
	Component->ConcurrencySet = Params.ConcurrencySet;
	Component->AudioDeviceID = Params.AudioDevice->GetDeviceID();
	if (Params.Actor != nullptr && Params.Actor->GetRootComponent() != nullptr)
	{
		Component->SetupAttachment(Params.Actor->GetRootComponent());
	}
	// Done after attachment, so that the world position is resolved against the actor's root.
	if (Params.bLocationSet)
	{
		Component->SetWorldLocation(Params.Location);
	}
	if (Params.World != nullptr)
	{
		Component->RegisterComponentWithWorld(Params.World);
	}
	// Play comes last so that it sees the sound, device ID, position and registration set above.
	if (Params.bPlay)
	{
		Component->Play();
	}
	return Component;
}

FAudioDevice::FAudioDevice(Audio::FDeviceId InDeviceID) : DeviceID(InDeviceID) {}

FAudioDevice::~FAudioDevice() = default;

FActiveSound* FAudioDevice::FindActiveSound(uint64 AudioComponentID) const
{
	// ID 0 stands for no component and must not match an entry, here or in StopActiveSound.
	if (AudioComponentID == 0)
	{
		return nullptr;
	}
	for (const std::unique_ptr<FActiveSound>& Active : ActiveSounds)
	{
		if (Active->AudioComponentID == AudioComponentID)
		{
			return Active.get();
		}
	}
	return nullptr;
}

// The result holds borrowed pointers, valid only until the device removes the sound concerned.
TArray<FActiveSound*> FAudioDevice::GetActiveSounds() const
{
	TArray<FActiveSound*> Result;
	Result.Reserve(ActiveSounds.Num());
	for (const std::unique_ptr<FActiveSound>& Active : ActiveSounds)
	{
		Result.Add(Active.get());
	}
	return Result;
}

// Takes ownership and sets the back pointer before the sound enters the list; null is ignored.
void FAudioDevice::AddNewActiveSound(std::unique_ptr<FActiveSound> NewActiveSound)
{
	if (NewActiveSound != nullptr)
	{
		NewActiveSound->AudioDevice = this;
		ActiveSounds.Add(std::move(NewActiveSound));
	}
}

// Removing the entry destroys the sound. Unlike FinishActiveSound, this sends no
// PlaybackCompleted, so the caller must handle that side.
bool FAudioDevice::StopActiveSound(uint64 AudioComponentID)
{
	for (int32 Index = 0; Index < ActiveSounds.Num(); ++Index)
	{
		if (AudioComponentID != 0 && ActiveSounds[Index]->AudioComponentID == AudioComponentID)
		{
			ActiveSounds.RemoveAt(Index);
			return true;
		}
	}
	return false;
}

// Starts a sound with no component: the entry's component link is left unset, so Update has nobody
// to notify when it ends.
void FAudioDevice::PlaySoundAtLocation(USoundBase* Sound, UWorld* World, float VolumeMultiplier, float PitchMultiplier,
									   float StartTime, const FVector& Location, const FRotator& Rotation)
{
	if (Sound == nullptr)
	{
		return;
	}
	std::unique_ptr<FActiveSound> Active = std::make_unique<FActiveSound>();
	Active->Sound = Sound;
	Active->World = World;
	Active->VolumeMultiplier = VolumeMultiplier;
	Active->PitchMultiplier = PitchMultiplier;
	// Negative start times are raised to zero.
	Active->RequestedStartTime = FMath::Max(StartTime, 0.0f);
	Active->Location = Location;
	Active->Rotation = Rotation;
	AddNewActiveSound(std::move(Active));
}

void FAudioDevice::SetSubmixWetDryLevel(USoundSubmix* InSoundSubmix, float InOutputVolume, float InWetLevel,
										float InDryLevel)
{
	if (InSoundSubmix != nullptr)
	{
		SubmixWetDryLevels.Add({InSoundSubmix, InOutputVolume, InWetLevel, InDryLevel});
	}
}

// Advances and parses the sounds in list order, collecting the indices of finished ones and
// handling them after the loop.
void FAudioDevice::Update(bool bGameTicking, float DeltaSeconds)
{
	TArray<int32> Finished;
	for (int32 Index = 0; Index < ActiveSounds.Num(); ++Index)
	{
		// Refers to the heap object rather than the array slot, so it stays valid if the array
		// grows during parsing.
		FActiveSound& Active = *ActiveSounds[Index];
		if (Active.Sound == nullptr)
		{
			Finished.Add(Index);
			continue;
		}
		// While the game is not ticking, other sounds are skipped whole: they neither advance nor
		// finish, and resume where they were.
		if (!bGameTicking && !Active.bIsUISound)
		{
			continue;
		}
		// The first parse starts the sound where it was asked to; later ones see the time played since.
		if (Active.ParseCount > 0)
		{
			Active.PlaybackTime += DeltaSeconds;
		}
		FSoundParseParameters ParseParams;
		ParseParams.VolumeMultiplier = Active.VolumeMultiplier;
		ParseParams.Pitch = Active.PitchMultiplier;
		ParseParams.StartTime = Active.ParseCount == 0 ? Active.RequestedStartTime : -1.0f;
		ParseParams.Priority = Active.Priority;
		// Finished is assumed before parsing; a sound stays in the list only if its Parse clears
		// this flag.
		Active.bFinished = true;
		Active.LastParsedWaveInstances.Reset();
		Active.Sound->Parse(this, 0, Active, ParseParams, Active.LastParsedWaveInstances);
		++Active.ParseCount;
		if (Active.bFinished)
		{
			Finished.Add(Index);
		}
	}
	// Every finished sound leaves the list before any component hears of it: finish events may start or
	// stop other sounds of this device.
	TArray<TWeakObjectPtr<UAudioComponent>> Reports;
	// Walking backwards keeps the remaining indices valid: for finished indices 1 and 3, slot 3
	// goes first, then slot 1. Inserting at the front restores playing order for the reports.
	for (int32 Position = Finished.Num() - 1; Position >= 0; --Position)
	{
		Reports.Insert(ActiveSounds[Finished[Position]]->AudioComponent, 0);
		ActiveSounds.RemoveAt(Finished[Position]);
	}
	for (const TWeakObjectPtr<UAudioComponent>& Component : Reports)
	{
		// An earlier report may have destroyed this component, in which case the weak pointer
		// yields null.
		if (UAudioComponent* const Owner = Component.Get())
		{
			Owner->PlaybackCompleted(false);
		}
	}
}

// Stops the sounds of one world and tells their components with true, where a natural finish
// passes false. A null world stops nothing.
void FAudioDevice::Flush(UWorld* World)
{
	TArray<TWeakObjectPtr<UAudioComponent>> Stopped;
	for (int32 Index = ActiveSounds.Num() - 1; Index >= 0; --Index)
	{
		// The true argument also resolves a world already marked for destruction, so its sounds
		// are still found during teardown.
		if (World != nullptr && ActiveSounds[Index]->World.Get(true) == World)
		{
			Stopped.Add(ActiveSounds[Index]->AudioComponent);
			ActiveSounds.RemoveAt(Index);
		}
	}
	for (const TWeakObjectPtr<UAudioComponent>& Component : Stopped)
	{
		if (UAudioComponent* const Owner = Component.Get())
		{
			Owner->PlaybackCompleted(true);
		}
	}
}

// Active sounds are not reflected objects, so the collector learns of their assets and components
// only through this call.
void FAudioDevice::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (const std::unique_ptr<FActiveSound>& Active : ActiveSounds)
	{
		Collector.AddReferencedObject(Active->Sound);
		// Even when unreachable: the collector marks every object unreachable until it reaches it.
		if (UAudioComponent* Component = Active->AudioComponent.Get(true))
		{
			Collector.AddReferencedObject(Component);
		}
	}
}

void FAudioDevice::FinishActiveSound(int32 Index)
{
	if (!ActiveSounds.IsValidIndex(Index))
	{
		return;
	}
	// Copied first, because RemoveAt destroys the active sound that holds it.
	const TWeakObjectPtr<UAudioComponent> Component = ActiveSounds[Index]->AudioComponent;
	ActiveSounds.RemoveAt(Index);
	// The component may start new sounds from its finish event: the list is already consistent.
	if (UAudioComponent* const Owner = Component.Get())
	{
		Owner->PlaybackCompleted(false);
	}
}

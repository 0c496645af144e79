/*
 * Plays one sound for a component by handing an active sound to an audio device and tracking it by
 * the component's id. Play and PlayQuantized both end in PlayInternal, the latter once its clock
 * fires or when there is no clock. CancelPlayback silences the sound and clears the state without
 * telling anyone, while Stop also reports the end through PlaybackCompleted, which may destroy the
 * component. bIsPlaying, bWaitingForClock and PlayingDeviceID change together: a play waiting for
 * its clock already counts as playing.
 */
#include "Components/AudioComponent.h"

#include "AudioDevice.h"
#include "AudioDeviceManager.h"
#include "Engine/World.h"
#include "Sound/SoundAttenuation.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundConcurrency.h"
#include "Templates/UnrealTemplate.h"

#include <atomic>

IMPLEMENT_UENUM(EAudioFaderCurve, "/Script/Engine")
{
	Builder.Entry(TEXT("Linear"), EAudioFaderCurve::Linear);
	Builder.Entry(TEXT("Logarithmic"), EAudioFaderCurve::Logarithmic);
	Builder.Entry(TEXT("SCurve"), EAudioFaderCurve::SCurve);
	Builder.Entry(TEXT("Sin"), EAudioFaderCurve::Sin);
}

IMPLEMENT_UCLASS(UAudioComponent, "/Script/Engine")
{
	using ThisClass = UAudioComponent;
	Builder.Function(TEXT("Play"), &ThisClass::Play, FUNC_BlueprintCallable, {TEXT("StartTime")});
	Builder.Function(TEXT("Stop"), &ThisClass::Stop, FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsPlaying"), &ThisClass::IsPlaying, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("SetSound"), &ThisClass::SetSound, FUNC_BlueprintCallable, {TEXT("NewSound")});
	Builder.Function(TEXT("SetVolumeMultiplier"), &ThisClass::SetVolumeMultiplier, FUNC_BlueprintCallable,
					 {TEXT("NewVolumeMultiplier")});
	Builder.Function(TEXT("SetPitchMultiplier"), &ThisClass::SetPitchMultiplier, FUNC_BlueprintCallable,
					 {TEXT("NewPitchMultiplier")});
	Builder.Property(TEXT("Sound"), &ThisClass::Sound, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ConcurrencySet"), &ThisClass::ConcurrencySet, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttenuationSettings"), &ThisClass::AttenuationSettings, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("VolumeMultiplier"), &ThisClass::VolumeMultiplier, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PitchMultiplier"), &ThisClass::PitchMultiplier, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bOverridePriority"), &ThisClass::bOverridePriority, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Priority"), &ThisClass::Priority, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAllowSpatialization"), &ThisClass::bAllowSpatialization, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bIsUISound"), &ThisClass::bIsUISound, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAutoDestroy"), &ThisClass::bAutoDestroy);
	Builder.Property(TEXT("bStopWhenOwnerDestroyed"), &ThisClass::bStopWhenOwnerDestroyed);
	Builder.Property(TEXT("OnAudioFinished"), &ThisClass::OnAudioFinished, CPF_BlueprintAssignable);
}

namespace
{
// Ids are given out atomically from 1, so components built on different threads get different
// ones.
std::atomic<uint64> GNextAudioComponentID{1};
} // namespace

UAudioComponent::UAudioComponent() : AudioComponentID(GNextAudioComponentID.fetch_add(1)) {}

FAudioDevice* UAudioComponent::GetAudioDevice() const
{
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	if (Manager == nullptr)
	{
		return nullptr;
	}
	// A device chosen for this component comes first, then the world's, then the main device. An
	// id of 0 means that none was chosen.
	if (AudioDeviceID != 0)
	{
		return Manager->GetAudioDeviceRaw(AudioDeviceID);
	}
	if (const UWorld* const World = GetWorld())
	{
		return World->GetAudioDeviceRaw();
	}
	return Manager->GetMainAudioDeviceRaw();
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
	const bool bWasPlaying = bIsPlaying;
	if (bWasPlaying)
	{
		// Cancelling rather than stopping keeps the swap quiet: no finish event goes out and an
		// auto-destroy component survives. The new sound starts from its beginning, at once, even
		// if the old one was still waiting for a clock.
		CancelPlayback();
	}
	Sound = NewSound;
	if (bWasPlaying)
	{
		PlayInternal(0.0f, 0.0f, 1.0f);
	}
}

void UAudioComponent::SetVolumeMultiplier(float NewVolumeMultiplier)
{
	// The stored value serves the next play; the lookup below also changes a sound that is already
	// running.
	VolumeMultiplier = NewVolumeMultiplier;
	if (FAudioDevice* const Device = GetAudioDevice())
	{
		if (FActiveSound* const Active = Device->FindActiveSound(AudioComponentID))
		{
			Active->VolumeMultiplier = NewVolumeMultiplier;
		}
	}
}

void UAudioComponent::SetPitchMultiplier(float NewPitchMultiplier)
{
	PitchMultiplier = NewPitchMultiplier;
	if (FAudioDevice* const Device = GetAudioDevice())
	{
		if (FActiveSound* const Active = Device->FindActiveSound(AudioComponentID))
		{
			Active->PitchMultiplier = NewPitchMultiplier;
		}
	}
}

void UAudioComponent::Play(float StartTime)
{
	if (bIsPlaying)
	{
		// A restart reports the end of the old play but must not destroy the component.
		TGuardValue<bool> KeepComponent(bAutoDestroy, false);
		Stop();
	}
	PlayInternal(StartTime, 0.0f, 1.0f);
}

void UAudioComponent::PlayQuantized(const UObject* WorldContextObject, UQuartzClockHandle*& InClockHandle,
									FQuartzQuantizationBoundary& InQuantizationBoundary,
									const FOnQuartzCommandEventBP& InDelegate, float InStartTime,
									float InFadeInDuration, float InFadeVolumeLevel, EAudioFaderCurve InFadeCurve)
{
	if (bIsPlaying)
	{
		// As in Play, ending the old sound must not destroy the component that is about to start a
		// new one.
		TGuardValue<bool> KeepComponent(bAutoDestroy, false);
		Stop();
	}
	FAudioDevice* const Device = GetAudioDevice();
	if (Sound == nullptr || Device == nullptr)
	{
		return;
	}
	FQuartzQuantizedPlay Held;
	Held.Boundary = InQuantizationBoundary;
	Held.Delegate = InDelegate;
	Held.StartTime = InStartTime;
	Held.FadeInDuration = InFadeInDuration;
	Held.FadeVolumeLevel = InFadeVolumeLevel;
	Held.FadeCurve = InFadeCurve;
	// A missing clock handle is treated like a clock that cannot be found: the sound starts right
	// away instead of being dropped.
	const EQuartzPlayQueueResult Result = InClockHandle != nullptr
											  ? Device->QueueQuantizedPlay(*this, InClockHandle, Held)
											  : EQuartzPlayQueueResult::NoClock;
	switch (Result)
	{
		case EQuartzPlayQueueResult::Queued:
			// Marked as playing although nothing is heard yet, so that Stop and CancelPlayback can
			// withdraw the queued play.
			bIsPlaying = true;
			bWaitingForClock = true;
			PlayingDeviceID = Device->GetDeviceID();
			break;
		case EQuartzPlayQueueResult::Canceled:
			// The play never started, so no finish event is sent, but an auto-destroy component is
			// still cleaned up.
			PlaybackCompleted(true);
			break;
		case EQuartzPlayQueueResult::NoClock:
			PlayInternal(InStartTime, InFadeInDuration, InFadeVolumeLevel);
			break;
	}
}

void UAudioComponent::StartQuantizedPlay(const FQuartzQuantizedPlay& QuantizedPlay)
{
	// The wait may have been cancelled before the clock fires; the late call must then not start a
	// sound.
	if (!bWaitingForClock)
	{
		return;
	}
	// The waiting state is cleared first: from here on a cancel has to stop an active sound, not a
	// queued one.
	bWaitingForClock = false;
	bIsPlaying = false;
	PlayingDeviceID = 0;
	if (!PlayInternal(QuantizedPlay.StartTime, QuantizedPlay.FadeInDuration, QuantizedPlay.FadeVolumeLevel))
	{
		PlaybackCompleted(true);
	}
}

bool UAudioComponent::PlayInternal(float StartTime, float FadeInDuration, float FadeVolumeLevel)
{
	FAudioDevice* const Device = GetAudioDevice();
	if (Sound == nullptr || Device == nullptr || IsBeingDestroyed())
	{
		return false;
	}
	std::unique_ptr<FActiveSound> Active = std::make_unique<FActiveSound>();
	Active->Sound = Sound;
	Active->AudioComponentID = AudioComponentID;
	Active->AudioComponent = this;
	Active->AudioDevice = Device;
	Active->World = GetWorld();
	// A negative start time is raised to zero, so -0.5 plays from the beginning.
	Active->RequestedStartTime = FMath::Max(StartTime, 0.0f);
	Active->bIsUISound = bIsUISound;
	Active->bAllowSpatialization = bAllowSpatialization;
	Active->VolumeMultiplier = VolumeMultiplier;
	Active->PitchMultiplier = PitchMultiplier;
	// Priority counts only when the override is on; otherwise the sound gets 1.0 whatever the
	// property says.
	Active->Priority = bOverridePriority ? Priority : 1.0f;
	Active->FadeInDuration = FadeInDuration;
	Active->FadeVolumeLevel = FadeVolumeLevel;
	Active->Location = GetComponentLocation();
	Active->Rotation = GetComponentRotation();
	// Ownership moves to the device here, so every field must be filled in before and Active must
	// not be used after.
	Device->AddNewActiveSound(std::move(Active));
	bIsPlaying = true;
	// The device is remembered because GetAudioDevice may give another answer by the time the
	// sound is stopped.
	PlayingDeviceID = Device->GetDeviceID();
	return true;
}

bool UAudioComponent::CancelPlayback()
{
	if (!bIsPlaying)
	{
		return false;
	}
	// The device the sound plays on, found by id: the world may be gone already when the component is.
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	if (FAudioDevice* const Device = Manager != nullptr ? Manager->GetAudioDeviceRaw(PlayingDeviceID) : nullptr)
	{
		if (bWaitingForClock)
		{
			Device->CancelQuantizedPlay(AudioComponentID);
		}
		else
		{
			Device->StopActiveSound(AudioComponentID);
		}
	}
	// The state is cleared even when the device no longer exists, so the component never stays
	// marked as playing.
	bIsPlaying = false;
	bWaitingForClock = false;
	PlayingDeviceID = 0;
	return true;
}

void UAudioComponent::Stop()
{
	// The end is reported only if something was playing, so stopping twice sends one finish event.
	if (CancelPlayback())
	{
		PlaybackCompleted(false);
	}
}

void UAudioComponent::PlaybackCompleted(bool bFailedToStart)
{
	// A finish handler or the destruction below can lead back here; the flag keeps that from
	// sending the event again.
	if (bCompleting)
	{
		return;
	}
	TGuardValue<bool> Completing(bCompleting, true);
	// Cleared before the broadcast, so a handler that calls Play finds an idle component and
	// starts a new sound without a stop first.
	bIsPlaying = false;
	bWaitingForClock = false;
	PlayingDeviceID = 0;
	if (!bFailedToStart)
	{
		OnAudioFinished.Broadcast();
	}
	// Destruction follows the broadcast, so handlers still see a live component.
	if (bAutoDestroy && !IsBeingDestroyed())
	{
		DestroyComponent();
	}
}

void UAudioComponent::OnUnregister()
{
	Super::OnUnregister();
	// With an owner and bStopWhenOwnerDestroyed off, the sound is left to play on after the
	// component has gone from its world.
	if (bIsPlaying && (GetOwner() == nullptr || bStopWhenOwnerDestroyed))
	{
		// The component is leaving its world: it reports the end, but destroying it is its owner's business.
		TGuardValue<bool> KeepComponent(bAutoDestroy, false);
		Stop();
	}
}

void UAudioComponent::BeginDestroy()
{
	// Cancels without reporting, since handlers should not be called for an object that is already
	// being destroyed.
	CancelPlayback();
	Super::BeginDestroy();
}

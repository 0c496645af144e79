// An audio device: the place sounds play. It keeps the active sounds, each
// frame advances their playback time (a paused game stops all but the
// interface's sounds) and parses their sound graphs; a sound every part of
// which has played is finished and its component told so.
//
// Models the engine's FAudioDevice as a stand-in: nothing is mixed or heard.
// Component creation, active-sound lookup and submix level changes are
// kept; level changes are recorded for tests (AudioDeviceTestHooks.h).
// Quartz clocks belong to the AudioMixer module's device, which an
// IAudioDeviceModule makes; this device has none, so a play waiting for a
// clock plays at once. The engine reports what the devices play to the
// garbage collector. Leaves out listeners, attenuation, concurrency
// limits, effects and the audio thread (see AudioThread.h).
#pragma once

#include "ActiveSound.h"
#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <memory>

class AActor;
class FReferenceCollector;
class UAudioComponent;
class UQuartzClockHandle;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class USoundSubmix;
class UWorld;
struct FQuartzQuantizedPlay;

namespace Audio
{
/** Names one device of the device manager; 0 names none. */
using FDeviceId = uint32;
} // namespace Audio

/** What became of a play handed to a clock. */
enum class EQuartzPlayQueueResult : uint8
{
	/** The device has no such clock: the component plays at once. */
	NoClock,
	/** Held until the clock reaches the boundary. */
	Queued,
	/** Refused by the clock (it is not running and the boundary says so): nothing plays. */
	Canceled,
};

/** One wet and dry level change a device received. */
struct FSubmixWetDryLevel
{
	TWeakObjectPtr<USoundSubmix> Submix;
	float OutputVolume = 1.0f;
	float WetLevel = 1.0f;
	float DryLevel = 0.0f;
};

class ENGINE_API FAudioDevice
{
public:
	/** Where and how CreateComponent makes a component. */
	struct ENGINE_API FCreateComponentParams
	{
		/** No world: the main device. */
		FCreateComponentParams();
		/** In World (its device; none when it plays no audio), owned by Actor when given. */
		explicit FCreateComponentParams(UWorld* InWorld, AActor* InActor = nullptr);
		/** Owned by Actor, in its world; null: as the default. */
		explicit FCreateComponentParams(AActor* InActor);
		/** On a device, in no world. */
		explicit FCreateComponentParams(FAudioDevice* InAudioDevice);

		void SetLocation(const FVector& InLocation)
		{
			Location = InLocation;
			bLocationSet = true;
		}

		UWorld* World = nullptr;
		AActor* Actor = nullptr;
		FAudioDevice* AudioDevice = nullptr;
		/** Play at once. */
		bool bPlay = false;
		bool bStopWhenOwnerDestroyed = true;
		/** With bPlay: the component destroys itself when the sound ends. */
		bool bAutoDestroy = true;
		USoundAttenuation* AttenuationSettings = nullptr;
		TSet<USoundConcurrency*> ConcurrencySet;
		FVector Location = FVector::ZeroVector;
		bool bLocationSet = false;
	};

	/**
	 * A new audio component for Sound, registered with the world (owned by
	 * the actor, attached to its root when it has one). Null without a sound,
	 * without a device, for an actor being destroyed, or when the stand-in is
	 * told to refuse (AudioDeviceTestHooks.h).
	 */
	static UAudioComponent* CreateComponent(USoundBase* Sound,
											const FCreateComponentParams& Params = FCreateComponentParams());

	explicit FAudioDevice(Audio::FDeviceId InDeviceID);
	FAudioDevice(const FAudioDevice&) = delete;
	FAudioDevice& operator=(const FAudioDevice&) = delete;
	virtual ~FAudioDevice();

	Audio::FDeviceId GetDeviceID() const { return DeviceID; }

	/** True for the AudioMixer module's devices, which have Quartz clocks. */
	virtual bool IsAudioMixerEnabled() const { return false; }

	/** The active sound of the component with that id, or null. */
	FActiveSound* FindActiveSound(uint64 AudioComponentID) const;

	/** Every active sound, in the order they started. */
	TArray<FActiveSound*> GetActiveSounds() const;

	/** Takes over a new active sound; it is parsed from the next update. */
	void AddNewActiveSound(std::unique_ptr<FActiveSound> NewActiveSound);

	/** Ends the component's active sound now and tells the component; false when it has none. */
	bool StopActiveSound(uint64 AudioComponentID);

	/** Plays Sound at a place without a component; it ends when it has played out. */
	void PlaySoundAtLocation(USoundBase* Sound, UWorld* World, float VolumeMultiplier, float PitchMultiplier,
							 float StartTime, const FVector& Location, const FRotator& Rotation);

	/** Sets a submix's output, wet and dry levels on this device (recorded). */
	void SetSubmixWetDryLevel(USoundSubmix* InSoundSubmix, float InOutputVolume, float InWetLevel, float InDryLevel);

	/** The level changes received, in order. */
	const TArray<FSubmixWetDryLevel>& GetSubmixWetDryLevels() const { return SubmixWetDryLevels; }

	/** Hands Play to the clock of ClockHandle; this device has no clocks. */
	virtual EQuartzPlayQueueResult QueueQuantizedPlay(UAudioComponent& Component, UQuartzClockHandle* ClockHandle,
													  const FQuartzQuantizedPlay& Play)
	{
		return EQuartzPlayQueueResult::NoClock;
	}

	/** Drops a play held for a clock; false when none was held for the component. */
	virtual bool CancelQuantizedPlay(uint64 AudioComponentID) { return false; }

	/**
	 * One frame: advances every active sound not paused by DeltaSeconds (only
	 * the interface's sounds while the game is not ticking), parses it, and
	 * finishes those with nothing left to play.
	 */
	virtual void Update(bool bGameTicking, float DeltaSeconds);

	/**
	 * Ends every sound of World (a world being cleaned up); their components
	 * hear that they stopped without finishing, so no finish event fires.
	 */
	virtual void Flush(UWorld* World);

	/** Keeps the active sounds' sounds and components alive while they play. */
	virtual void AddReferencedObjects(FReferenceCollector& Collector);

protected:
	/** Ends the active sound at Index and reports to its component (when it has one). */
	void FinishActiveSound(int32 Index);

private:
	friend struct FAudioDeviceTestAccess;

	Audio::FDeviceId DeviceID;
	TArray<std::unique_ptr<FActiveSound>> ActiveSounds;
	TArray<FSubmixWetDryLevel> SubmixWetDryLevels;
};

/**
 * A module that makes the engine's audio devices (the AudioMixer module).
 * The device manager asks the module named by [Audio] AudioDeviceModuleName
 * of the engine configuration ("AudioMixer" by default), when it is linked in.
 */
class ENGINE_API IAudioDeviceModule : public IModuleInterface
{
public:
	virtual std::unique_ptr<FAudioDevice> CreateAudioDevice(Audio::FDeviceId DeviceID) = 0;
};

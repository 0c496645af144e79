// The engine's audio devices: made when the engine starts, updated once a
// frame after the worlds have ticked (UGameEngine::Tick), dropped at
// shut-down. There is one main device; tests may add more
// (AudioDeviceTestHooks.h).
//
// Models the engine's FAudioDeviceManager. Leaves out device swapping,
// per-world devices and editor previews.
#pragma once

#include "AudioDevice.h"
#include "AudioDeviceTestHooks.h"
#include "CoreMinimal.h"
#include "Templates/Function.h"

#include <memory>

class ENGINE_API FAudioDeviceManager
{
public:
	/** The running engine's manager; null without an engine, or before audio starts. */
	static FAudioDeviceManager* Get();

	/** Makes the main device (through the configured device module when there is one). */
	FAudioDeviceManager();
	FAudioDeviceManager(const FAudioDeviceManager&) = delete;
	FAudioDeviceManager& operator=(const FAudioDeviceManager&) = delete;
	~FAudioDeviceManager();

	/** Calls Function for every device, in creation order. */
	void IterateOverAllDevices(TFunctionRef<void(Audio::FDeviceId, FAudioDevice*)> Function);

	FAudioDevice* GetMainAudioDeviceRaw() const;

	/** The device of that id, or null. */
	FAudioDevice* GetAudioDeviceRaw(Audio::FDeviceId DeviceID) const;

	/** One frame of every device; bGameTicking is false while no game world runs unpaused. */
	void UpdateActiveAudioDevices(bool bGameTicking);

	/** Reports what every device plays to the garbage collector (the engine calls it). */
	void AddReferencedObjects(FReferenceCollector& Collector);

	/** Makes another device (tests; the game has one). */
	FAudioDevice* CreateAudioDevice();

private:
	friend struct FAudioDeviceStandInState;

	std::unique_ptr<FAudioDevice> MakeDevice(Audio::FDeviceId DeviceID) const;

	TArray<std::unique_ptr<FAudioDevice>> Devices;
	Audio::FDeviceId NextDeviceID = 1;

	// The stand-in's records and switches (AudioDeviceTestHooks.h).
	TArray<FSoundSpawnRecord> SoundSpawns;
	int32 ComponentRefusals = 0;
};

/*
 * Owns the audio devices and passes the frame update and garbage collection on to them. The
 * constructor makes the first device, which serves as the main one. The manager also holds the
 * spawn records and the count of component refusals; FAudioDeviceStandInState reaches them through
 * the engine's current manager, and the test hooks forward to it or act on the devices directly.
 * Without a manager these helpers do nothing or return an empty result.
 */
#include "AudioDeviceManager.h"

#include "AudioDeviceStandInState.h"
#include "AudioThread.h"
#include "Components/AudioComponent.h"
#include "Engine/Engine.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"

FAudioDeviceManager* FAudioDeviceManager::Get()
{
	return GEngine != nullptr ? GEngine->GetAudioDeviceManager() : nullptr;
}

FAudioDeviceManager::FAudioDeviceManager()
{
	// Device 0 in the array must exist from the start, since GetMainAudioDeviceRaw returns that
	// slot.
	CreateAudioDevice();
}

FAudioDeviceManager::~FAudioDeviceManager() = default;

// Asks the configured audio module for a device and falls back to the plain FAudioDevice if the
// name is empty, the module is unavailable or it returns null. The result is therefore not null.
std::unique_ptr<FAudioDevice> FAudioDeviceManager::MakeDevice(Audio::FDeviceId DeviceID) const
{
	FString ModuleName = TEXT("AudioMixer");
	if (GConfig != nullptr)
	{
		// The default name survives when the config has no such key, as GetString writes only on
		// success.
		GConfig->GetString(TEXT("Audio"), TEXT("AudioDeviceModuleName"), ModuleName, GEngineIni);
	}
	if (IAudioDeviceModule* const Module =
			ModuleName.IsEmpty() ? nullptr : FModuleManager::GetModulePtr<IAudioDeviceModule>(FName(*ModuleName)))
	{
		if (std::unique_ptr<FAudioDevice> Device = Module->CreateAudioDevice(DeviceID))
		{
			return Device;
		}
	}
	return std::make_unique<FAudioDevice>(DeviceID);
}

// IDs come from a rising counter, so each device of this manager gets its own. The returned
// pointer stays owned by Devices.
FAudioDevice* FAudioDeviceManager::CreateAudioDevice()
{
	Devices.Add(MakeDevice(NextDeviceID++));
	return Devices.Last().get();
}

void FAudioDeviceManager::IterateOverAllDevices(TFunctionRef<void(Audio::FDeviceId, FAudioDevice*)> Function)
{
	for (const std::unique_ptr<FAudioDevice>& Device : Devices)
	{
		Function(Device->GetDeviceID(), Device.get());
	}
}

FAudioDevice* FAudioDeviceManager::GetMainAudioDeviceRaw() const
{
	return Devices.Num() > 0 ? Devices[0].get() : nullptr;
}

// Looks up by ID rather than array position; an unknown ID gives null.
FAudioDevice* FAudioDeviceManager::GetAudioDeviceRaw(Audio::FDeviceId DeviceID) const
{
	for (const std::unique_ptr<FAudioDevice>& Device : Devices)
	{
		if (Device->GetDeviceID() == DeviceID)
		{
			return Device.get();
		}
	}
	return nullptr;
}

void FAudioDeviceManager::UpdateActiveAudioDevices(bool bGameTicking)
{
	// Read once so that all devices advance by the same step.
	const float DeltaSeconds = static_cast<float>(FApp::GetDeltaTime());
	// By index: a device's finish events may make a new device (tests do), which must not be walked this frame.
	for (int32 Index = 0, Count = Devices.Num(); Index < Count; ++Index)
	{
		Devices[Index]->Update(bGameTicking, DeltaSeconds);
	}
}

void FAudioDeviceManager::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (const std::unique_ptr<FAudioDevice>& Device : Devices)
	{
		Device->AddReferencedObjects(Collector);
	}
}

void FAudioDeviceStandInState::RecordSoundSpawn(FSoundSpawnRecord Record)
{
	if (FAudioDeviceManager* const Manager = FAudioDeviceManager::Get())
	{
		Manager->SoundSpawns.Add(MoveTemp(Record));
	}
}

// Uses up one pending refusal. After a request for 2, the next two calls return true and the third
// returns false.
bool FAudioDeviceStandInState::ConsumeComponentRefusal()
{
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	if (Manager == nullptr || Manager->ComponentRefusals <= 0)
	{
		return false;
	}
	--Manager->ComponentRefusals;
	return true;
}

void FAudioDeviceStandInState::RefuseComponentCreations(int32 Count)
{
	if (FAudioDeviceManager* const Manager = FAudioDeviceManager::Get())
	{
		// Replaces any count still pending instead of adding to it; negative values become zero.
		Manager->ComponentRefusals = FMath::Max(Count, 0);
	}
}

const TArray<FSoundSpawnRecord>& FAudioDeviceStandInState::GetSoundSpawns()
{
	// The function returns a reference, so the empty case needs an array that outlives the call.
	static const TArray<FSoundSpawnRecord> None;
	const FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	// This is the live list: later spawns or a clear change what the caller sees.
	return Manager != nullptr ? Manager->SoundSpawns : None;
}

void FAudioDeviceStandInState::ClearSoundSpawns()
{
	if (FAudioDeviceManager* const Manager = FAudioDeviceManager::Get())
	{
		Manager->SoundSpawns.Empty();
	}
}

// Runs the command at once on the calling thread, so its effects are complete on return. An empty
// command is skipped.
void FAudioThread::RunCommandOnAudioThread(TUniqueFunction<void()> Command)
{
	if (Command)
	{
		Command();
	}
}

// Ends a sound through FinishActiveSound, so its component gets the same completion report as for
// a natural end.
struct FAudioDeviceTestAccess
{
	static bool Finish(FAudioDevice& Device, uint64 AudioComponentID)
	{
		for (int32 Index = 0; Index < Device.ActiveSounds.Num(); ++Index)
		{
			if (Device.ActiveSounds[Index]->AudioComponentID == AudioComponentID)
			{
				Device.FinishActiveSound(Index);
				// Returns at once, because finishing changed the list being walked.
				return true;
			}
		}
		return false;
	}
};

namespace AudioDeviceTestHooks
{
void RefuseComponentCreations(int32 Count)
{
	FAudioDeviceStandInState::RefuseComponentCreations(Count);
}

// Ends the component's sound on the first device that has it and returns whether one was found.
bool FinishSound(UAudioComponent* Component)
{
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	if (Component == nullptr || Manager == nullptr)
	{
		return false;
	}
	bool bFinished = false;
	Manager->IterateOverAllDevices(
		[&](Audio::FDeviceId, FAudioDevice* Device)
		{ bFinished = bFinished || FAudioDeviceTestAccess::Finish(*Device, Component->GetAudioComponentID()); });
	return bFinished;
}

FAudioDevice* AddAudioDevice()
{
	FAudioDeviceManager* const Manager = FAudioDeviceManager::Get();
	return Manager != nullptr ? Manager->CreateAudioDevice() : nullptr;
}

const TArray<FSoundSpawnRecord>& GetSoundSpawns()
{
	return FAudioDeviceStandInState::GetSoundSpawns();
}

void ClearSoundSpawns()
{
	FAudioDeviceStandInState::ClearSoundSpawns();
}
} // namespace AudioDeviceTestHooks

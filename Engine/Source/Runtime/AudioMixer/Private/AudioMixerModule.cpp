#include "AudioDevice.h"
#include "AudioMixerDevice.h"
#include "Modules/ModuleManager.h"

/** Makes the engine's audio devices mixer devices, which carry Quartz clocks. */
class FAudioMixerModule : public IAudioDeviceModule
{
public:
	std::unique_ptr<FAudioDevice> CreateAudioDevice(Audio::FDeviceId DeviceID) override
	{
		return std::make_unique<Audio::FMixerDevice>(DeviceID);
	}
};

IMPLEMENT_MODULE(FAudioMixerModule, AudioMixer)

// The AudioMixer module's audio device: the engine's device with the audio
// engine's Quartz clocks, ticked with the device every frame (whether or not
// the game is paused), before the device advances its sounds.
//
// Models the engine's Audio::FMixerDevice as far as Quartz goes; nothing is
// mixed.
#pragma once

#include "AudioDevice.h"
#include "CoreMinimal.h"
#include "Quartz/AudioMixerClockManager.h"

namespace Audio
{
class AUDIOMIXER_API FMixerDevice : public FAudioDevice
{
public:
	/** The mixer device behind Device, or null for another kind of device. */
	static FMixerDevice* From(FAudioDevice* Device);

	explicit FMixerDevice(FDeviceId InDeviceID);

	/** The clocks of the audio engine on this device. */
	FQuartzClockManager& GetQuartzClockManager() { return QuartzClockManager; }

	bool IsAudioMixerEnabled() const override { return true; }
	EQuartzPlayQueueResult QueueQuantizedPlay(UAudioComponent& Component, UQuartzClockHandle* ClockHandle,
											  const FQuartzQuantizedPlay& Play) override;
	bool CancelQuantizedPlay(uint64 AudioComponentID) override;
	void Update(bool bGameTicking, float DeltaSeconds) override;
	/** Also drops the plays the clocks hold for components of World. */
	void Flush(UWorld* World) override;
	void AddReferencedObjects(FReferenceCollector& Collector) override;

private:
	FQuartzClockManager QuartzClockManager;
};
} // namespace Audio

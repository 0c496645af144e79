/*
 * Adds Quartz clocks to the audio device. Quantized plays are handed to a clock, advanced by
 * Update ahead of the base device, and cancelled by component ID or by world when the device is
 * flushed.
 */
#include "AudioMixerDevice.h"

#include "Quartz/AudioMixerClockHandle.h"

namespace Audio
{
FMixerDevice* FMixerDevice::From(FAudioDevice* Device)
{
	// The cast relies on IsAudioMixerEnabled: a device that answers true must be an FMixerDevice.
	return Device != nullptr && Device->IsAudioMixerEnabled() ? static_cast<FMixerDevice*>(Device) : nullptr;
}

FMixerDevice::FMixerDevice(FDeviceId InDeviceID) : FAudioDevice(InDeviceID) {}

EQuartzPlayQueueResult FMixerDevice::QueueQuantizedPlay(UAudioComponent& Component, UQuartzClockHandle* ClockHandle,
														const FQuartzQuantizedPlay& Play)
{
	// A null handle and a handle whose clock cannot be found both end as NoClock, with nothing
	// queued.
	FQuartzClock* const Clock = ClockHandle != nullptr ? ClockHandle->GetClock() : nullptr;
	return Clock != nullptr ? Clock->QueuePlay(Component, Play) : EQuartzPlayQueueResult::NoClock;
}

bool FMixerDevice::CancelQuantizedPlay(uint64 AudioComponentID)
{
	// The caller need not know the clock. The search ends at the first one that cancels a play, so
	// at most one play is cancelled per call.
	for (const FName& ClockName : QuartzClockManager.GetClockNames())
	{
		FQuartzClock* const Clock = QuartzClockManager.FindClock(ClockName);
		if (Clock != nullptr && Clock->CancelPlay(AudioComponentID))
		{
			return true;
		}
	}
	return false;
}

void FMixerDevice::Update(bool bGameTicking, float DeltaSeconds)
{
	// Plays that come due start first, so their sounds are parsed in this same update.
	QuartzClockManager.Tick(DeltaSeconds);
	FAudioDevice::Update(bGameTicking, DeltaSeconds);
}

void FMixerDevice::Flush(UWorld* World)
{
	// Each clock is found again by name: a cancellation's delegate may delete clocks.
	for (const FName& ClockName : QuartzClockManager.GetClockNames())
	{
		if (FQuartzClock* const Clock = QuartzClockManager.FindClock(ClockName))
		{
			Clock->CancelPlaysIn(World);
		}
	}
	FAudioDevice::Flush(World);
}

void FMixerDevice::AddReferencedObjects(FReferenceCollector& Collector)
{
	FAudioDevice::AddReferencedObjects(Collector);
	QuartzClockManager.AddReferencedObjects(Collector);
}
} // namespace Audio

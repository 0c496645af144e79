/*
 * Lets scripts drive a Quartz clock by name instead of by pointer. SubscribeToClock stores a
 * world, a clock name and the choice of manager, and must come first. Later operations go through
 * GetClock, which walks from the world to its subsystem, on to the manager and then to the clock.
 * When a step of that walk finds nothing, GetClock yields null and the operations become a no-op,
 * 0 or false.
 */
#include "Quartz/AudioMixerClockHandle.h"

#include "Engine/World.h"
#include "Quartz/AudioMixerClock.h"
#include "Quartz/AudioMixerClockManager.h"
#include "Quartz/QuartzSubsystem.h"

IMPLEMENT_UCLASS(UQuartzClockHandle, "/Script/AudioMixer")
{
	using ThisClass = UQuartzClockHandle;
	Builder.ClassFlags(CLASS_Transient);
	// The strings follow the order of the method's parameters, so a change of signature has to be
	// repeated here.
	Builder.Function(TEXT("StartClock"), &ThisClass::StartClock, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("ClockHandle")});
	Builder.Function(TEXT("StopClock"), &ThisClass::StopClock, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("CancelPendingEvents"), TEXT("ClockHandle")});
	Builder.Function(TEXT("SetBeatsPerMinute"), &ThisClass::SetBeatsPerMinute, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("QuantizationBoundary"), TEXT("Delegate"), TEXT("ClockHandle"),
					  TEXT("BeatsPerMinute")});
	Builder.Function(TEXT("GetSecondsPerTick"), &ThisClass::GetSecondsPerTick,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("IsClockRunning"), &ThisClass::IsClockRunning, FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetClockName"), &ThisClass::GetClockName, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void UQuartzClockHandle::SubscribeToClock(UWorld* InWorld, FName InClockName, bool bInUsesAudioEngineClockManager)
{
	// The world is kept weakly, so a handle left in a script does not keep an ended world alive.
	World = InWorld;
	ClockName = InClockName;
	bUsesAudioEngineClockManager = bInUsesAudioEngineClockManager;
}

Audio::FQuartzClock* UQuartzClockHandle::GetClock() const
{
	// World.Get() is null once the world is gone; Get passes that null on, so no check is needed
	// here.
	const UQuartzSubsystem* const Subsystem = UQuartzSubsystem::Get(World.Get());
	Audio::FQuartzClockManager* const Manager =
		Subsystem != nullptr ? Subsystem->GetClockManager(bUsesAudioEngineClockManager) : nullptr;
	return Manager != nullptr ? Manager->FindClock(ClockName) : nullptr;
}

void UQuartzClockHandle::StartClock(const UObject* WorldContextObject, UQuartzClockHandle*& ClockHandle)
{
	// Set before the lookup, so a chained call still has a handle when the clock is gone.
	ClockHandle = this;
	if (Audio::FQuartzClock* const Clock = GetClock())
	{
		Clock->Start();
	}
}

void UQuartzClockHandle::StopClock(const UObject* WorldContextObject, bool CancelPendingEvents,
								   UQuartzClockHandle*& ClockHandle)
{
	ClockHandle = this;
	if (Audio::FQuartzClock* const Clock = GetClock())
	{
		Clock->Stop(CancelPendingEvents);
	}
}

void UQuartzClockHandle::SetBeatsPerMinute(const UObject* WorldContextObject,
										   const FQuartzQuantizationBoundary& QuantizationBoundary,
										   const FOnQuartzCommandEventBP& Delegate, UQuartzClockHandle*& ClockHandle,
										   float BeatsPerMinute)
{
	ClockHandle = this;
	if (Audio::FQuartzClock* const Clock = GetClock())
	{
		// Without a clock the request is dropped and Delegate hears nothing.
		Clock->QueueTempoChange(QuantizationBoundary, Delegate, BeatsPerMinute);
	}
}

float UQuartzClockHandle::GetSecondsPerTick() const
{
	const Audio::FQuartzClock* const Clock = GetClock();
	// 0 means there is no clock, so a caller that divides by the result has to test it first.
	return Clock != nullptr ? Clock->GetSecondsPerBeat() : 0.0f;
}

bool UQuartzClockHandle::IsClockRunning(const UObject* WorldContextObject) const
{
	const Audio::FQuartzClock* const Clock = GetClock();
	return Clock != nullptr && Clock->IsRunning();
}

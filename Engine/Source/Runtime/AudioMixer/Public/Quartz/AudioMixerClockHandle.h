// A script's handle on a Quartz clock, named by the clock's name.
//
// Models the engine's UQuartzClockHandle: it starts and stops the clock,
// changes its tempo at a boundary and reads its beat length. A handle finds
// its clock again on every use (through its world's Quartz subsystem), so a
// deleted clock makes the handle inert rather than dangling.
#pragma once

#include "CoreMinimal.h"
#include "Sound/QuartzQuantizationUtilities.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UWorld;

namespace Audio
{
class FQuartzClock;
}

UCLASS(BlueprintType, Transient)
class AUDIOMIXER_API UQuartzClockHandle : public UObject
{
	DECLARE_UCLASS(UQuartzClockHandle, UObject)
public:
	/** Starts the clock (ClockHandle is this handle, passed back for chaining). */
	UFUNCTION(BlueprintCallable)
	void StartClock(const UObject* WorldContextObject, UQuartzClockHandle*& ClockHandle);

	/** Stops and rewinds the clock, cancelling what waits on it with CancelPendingEvents. */
	UFUNCTION(BlueprintCallable)
	void StopClock(const UObject* WorldContextObject, bool CancelPendingEvents, UQuartzClockHandle*& ClockHandle);

	/** Sets the tempo at QuantizationBoundary (at once for None); Delegate hears of the change. */
	UFUNCTION(BlueprintCallable)
	void SetBeatsPerMinute(const UObject* WorldContextObject, const FQuartzQuantizationBoundary& QuantizationBoundary,
						   const FOnQuartzCommandEventBP& Delegate, UQuartzClockHandle*& ClockHandle,
						   float BeatsPerMinute = 60.0f);

	/** Seconds of one beat at the clock's tempo (0.25 at 240 beats per minute); 0 without the clock. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetSecondsPerTick() const;

	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool IsClockRunning(const UObject* WorldContextObject) const;

	UFUNCTION(BlueprintCallable, BlueprintPure)
	FName GetClockName() const { return ClockName; }

	/** Names the clock of World this handle drives, in the audio engine's clocks or the game's. */
	void SubscribeToClock(UWorld* InWorld, FName InClockName, bool bInUsesAudioEngineClockManager);

	/** Whether the clock is the audio engine's (else the game's). */
	bool UsesAudioEngineClockManager() const { return bUsesAudioEngineClockManager; }

	/** The clock, or null once it is deleted or its world has gone. */
	Audio::FQuartzClock* GetClock() const;

private:
	FName ClockName;
	TWeakObjectPtr<UWorld> World;
	bool bUsesAudioEngineClockManager = true;
};

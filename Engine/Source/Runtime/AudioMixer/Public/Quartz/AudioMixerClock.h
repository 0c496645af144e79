// One Quartz clock: a musical timeline with a tempo and a time signature,
// and the commands waiting on it (plays held by audio components, tempo
// changes).
//
// Models the engine's Audio::FQuartzClock. The clock's time runs while it
// runs, advanced by whoever ticks its manager. A command runs at the
// boundary it asks for: None at the next tick, CurrentTimeRelative the multiplied
// duration after it was queued, BarRelative and TransportRelative on the
// next multiple of the multiplied duration after now, counted from the bar's
// start or the clock's start. Commands queued on a stopped clock wait for
// the start: with bFireOnClockStart they run as it starts, otherwise their
// boundary is counted from the start; with bCancelCommandIfClockIsNotRunning
// they are refused. A tempo change quantised to None takes effect at once,
// running or not, so durations read right after follow it. The clock is
// recorded, not heard: plays are handed to their components when due.
// Leaves out sample accuracy, pulse overrides and metronome events.
#pragma once

#include "AudioDevice.h"
#include "Components/AudioComponent.h"
#include "CoreMinimal.h"
#include "Sound/QuartzQuantizationUtilities.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FReferenceCollector;

namespace Audio
{
class AUDIOMIXER_API FQuartzClock
{
public:
	FQuartzClock(FName InName, const FQuartzClockSettings& InSettings);

	FName GetName() const { return Name; }
	const FQuartzClockSettings& GetSettings() const { return Settings; }
	void ChangeSettings(const FQuartzClockSettings& InSettings) { Settings = InSettings; }

	bool IsRunning() const { return bRunning; }

	/** Seconds of clock time since the clock started (0 while it never ran). */
	double GetElapsedSeconds() const { return ElapsedSeconds; }

	float GetBeatsPerMinute() const { return BeatsPerMinute; }

	/** Seconds of one beat (the time signature's note value) at the current tempo. */
	float GetSecondsPerBeat() const;

	/** Seconds one Quantization lasts at the current tempo and time signature (0 for None). */
	double GetQuantizationDuration(EQuartzCommandQuantization Quantization) const;

	/** Starts the clock, handing out the commands that waited for it; nothing when it runs. */
	void Start();

	/** Stops the clock and rewinds it to 0; with bCancelPendingEvents the waiting commands are cancelled. */
	void Stop(bool bCancelPendingEvents);

	/** Holds a play of Component until its boundary. */
	EQuartzPlayQueueResult QueuePlay(UAudioComponent& Component, const FQuartzQuantizedPlay& Play);

	/** Changes the tempo at Boundary (at once for None). */
	void QueueTempoChange(const FQuartzQuantizationBoundary& Boundary, const FOnQuartzCommandEventBP& Delegate,
						  float InBeatsPerMinute);

	/** Drops the play held for that component without telling it; false when none is held. */
	bool CancelPlay(uint64 AudioComponentID);

	/** Drops every waiting command; held plays are reported to their components as never started. */
	void CancelAll();

	/** Drops the held plays of components in World (or gone), reported as never started. */
	void CancelPlaysIn(const UWorld* World);

	/** Advances a running clock by DeltaSeconds and runs the commands that came due, in time order. */
	void Tick(float DeltaSeconds);

	int32 GetNumPendingCommands() const { return Pending.Num(); }

	/** Keeps the components of held plays alive. */
	void AddReferencedObjects(FReferenceCollector& Collector);

private:
	struct FCommand
	{
		FQuartzQuantizationBoundary Boundary;
		FOnQuartzCommandEventBP Delegate;
		/** A play of this component, or a tempo change when it has none. */
		TWeakObjectPtr<UAudioComponent> Component;
		uint64 AudioComponentID = 0;
		FQuartzQuantizedPlay Play;
		float BeatsPerMinute = 0.0f;
		/** Clock seconds at which it runs; only once scheduled. */
		double FireTime = 0.0;
		bool bScheduled = false;
		uint64 Sequence = 0;
	};

	/** Queues Command: runs it now, schedules it, leaves it waiting for the start, or refuses it. */
	bool Enqueue(FCommand&& Command);
	double NextBoundaryTime(const FQuartzQuantizationBoundary& Boundary, double Now) const;
	void Execute(FCommand& Command);
	void Cancel(FCommand& Command, bool bTellComponent);
	void Notify(const FCommand& Command, EQuartzCommandDelegateSubType Event) const;

	FName Name;
	FQuartzClockSettings Settings;
	float BeatsPerMinute = 60.0f;
	double ElapsedSeconds = 0.0;
	bool bRunning = false;
	TArray<FCommand> Pending;
	uint64 NextSequence = 0;
};
} // namespace Audio

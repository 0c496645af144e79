/*
 * Runs audio plays and tempo changes on the musical boundaries of a clock that counts its own
 * elapsed seconds. Commands wait in Pending; on a running clock they get a fire time when queued,
 * otherwise Start gives them one. Tick takes out the due commands and executes them in time order.
 * An AudioComponentID of 0 marks a tempo change. Fire times are not recomputed when the tempo
 * changes. Commands leave Pending before they are executed or cancelled, so delegates can queue or
 * cancel others without disturbing a loop over it.
 */
#include "Quartz/AudioMixerClock.h"

#include "Engine/World.h"
#include "UObject/UnrealType.h"

#include <cmath>

namespace Audio
{
namespace
{
/** Note values as fractions of a quarter note. */
double QuarterNotesIn(EQuartzCommandQuantization Quantization)
{
	// Dotted values last 1.5 times the plain note and triplets two thirds of it: a sixteenth is
	// 1/4, its triplet 1/4 * 2/3 = 1/6. Tick counts as a thirty-second note.
	switch (Quantization)
	{
		case EQuartzCommandQuantization::ThirtySecondNote:
		case EQuartzCommandQuantization::Tick:
			return 1.0 / 8.0;
		case EQuartzCommandQuantization::SixteenthNote:
			return 1.0 / 4.0;
		case EQuartzCommandQuantization::EighthNote:
			return 1.0 / 2.0;
		case EQuartzCommandQuantization::QuarterNote:
			return 1.0;
		case EQuartzCommandQuantization::HalfNote:
			return 2.0;
		case EQuartzCommandQuantization::WholeNote:
			return 4.0;
		case EQuartzCommandQuantization::DottedSixteenthNote:
			return 1.5 / 4.0;
		case EQuartzCommandQuantization::DottedEighthNote:
			return 1.5 / 2.0;
		case EQuartzCommandQuantization::DottedQuarterNote:
			return 1.5;
		case EQuartzCommandQuantization::DottedHalfNote:
			return 3.0;
		case EQuartzCommandQuantization::DottedWholeNote:
			return 6.0;
		case EQuartzCommandQuantization::SixteenthNoteTriplet:
			return 1.0 / 6.0;
		case EQuartzCommandQuantization::EighthNoteTriplet:
			return 1.0 / 3.0;
		case EQuartzCommandQuantization::QuarterNoteTriplet:
			return 2.0 / 3.0;
		case EQuartzCommandQuantization::HalfNoteTriplet:
			return 4.0 / 3.0;
		// Bar and Beat depend on the time signature, so GetQuantizationDuration handles them
		// before it calls this function.
		case EQuartzCommandQuantization::Bar:
		case EQuartzCommandQuantization::Beat:
		case EQuartzCommandQuantization::None:
			break;
	}
	return 0.0;
}

/** How many quarter notes one beat of the time signature lasts. */
double QuarterNotesPerBeat(EQuartzTimeSignatureQuantization BeatType)
{
	switch (BeatType)
	{
		case EQuartzTimeSignatureQuantization::HalfNote:
			return 2.0;
		case EQuartzTimeSignatureQuantization::QuarterNote:
			return 1.0;
		case EQuartzTimeSignatureQuantization::EighthNote:
			return 0.5;
		case EQuartzTimeSignatureQuantization::SixteenthNote:
			return 0.25;
		case EQuartzTimeSignatureQuantization::ThirtySecondNote:
			return 0.125;
	}
	// Reached only by a value outside the enumeration. A nonzero result matters because
	// GetQuantizationDuration divides by it.
	return 1.0;
}
} // namespace

FQuartzClock::FQuartzClock(FName InName, const FQuartzClockSettings& InSettings) : Name(InName), Settings(InSettings) {}

float FQuartzClock::GetSecondsPerBeat() const
{
	// A tempo of 0 gives a beat of 0 seconds instead of a division by zero. Durations then become
	// 0, and NextBoundaryTime returns the current time.
	return BeatsPerMinute > 0.0f ? 60.0f / BeatsPerMinute : 0.0f;
}

double FQuartzClock::GetQuantizationDuration(EQuartzCommandQuantization Quantization) const
{
	const double Beat = GetSecondsPerBeat();
	switch (Quantization)
	{
		case EQuartzCommandQuantization::None:
			return 0.0;
		case EQuartzCommandQuantization::Beat:
			return Beat;
		case EQuartzCommandQuantization::Bar:
			// A bar counts at least one beat, even if the time signature says 0 or less.
			return Beat * FMath::Max(Settings.TimeSignature.NumBeats, 1);
		default:
			// The beat is first converted to a quarter note, then scaled. At 120 beats per minute
			// with eighth-note beats, a beat is 0.5 s, a quarter note 0.5 / 0.5 = 1 s and a dotted
			// quarter 1.5 s.
			return Beat / QuarterNotesPerBeat(Settings.TimeSignature.BeatType) * QuarterNotesIn(Quantization);
	}
}

double FQuartzClock::NextBoundaryTime(const FQuartzQuantizationBoundary& Boundary, double Now) const
{
	// A negative multiplier counts as 0. A step of 0 has no grid, so the boundary is now; this
	// also keeps the divisions below valid.
	const double Step = GetQuantizationDuration(Boundary.Quantization) * FMath::Max(Boundary.Multiplier, 0.0f);
	if (Step <= 0.0)
	{
		return Now;
	}
	switch (Boundary.CountingReferencePoint)
	{
		case EQuarztQuantizationReference::CurrentTimeRelative:
			return Now + Step;
		case EQuarztQuantizationReference::TransportRelative:
			// Adding 1 after the floor makes the boundary strictly later than now, even when now
			// lies on one: at 1.0 s with a step of 0.5 s the result is 1.5 s.
			return (std::floor(Now / Step) + 1.0) * Step;
		case EQuarztQuantizationReference::BarRelative:
			break;
	}
	// The grid starts at the current bar instead of at time 0. With a 2 s bar, a 0.75 s step and
	// now at 2.5 s, the result is 2.0 + 0.75 = 2.75 s, where TransportRelative would give 3.0 s.
	const double Bar = GetQuantizationDuration(EQuartzCommandQuantization::Bar);
	const double BarStart = Bar > 0.0 ? std::floor(Now / Bar) * Bar : 0.0;
	return BarStart + (std::floor((Now - BarStart) / Step) + 1.0) * Step;
}

EQuartzPlayQueueResult FQuartzClock::QueuePlay(UAudioComponent& Component, const FQuartzQuantizedPlay& Play)
{
	FCommand Command;
	Command.Boundary = Play.Boundary;
	Command.Delegate = Play.Delegate;
	Command.Component = &Component;
	// The ID is stored beside the component so that CancelPlay can match it and the command still
	// counts as a play once the component is gone.
	Command.AudioComponentID = Component.GetAudioComponentID();
	Command.Play = Play;
	return Enqueue(MoveTemp(Command)) ? EQuartzPlayQueueResult::Queued : EQuartzPlayQueueResult::Canceled;
}

void FQuartzClock::QueueTempoChange(const FQuartzQuantizationBoundary& Boundary,
									const FOnQuartzCommandEventBP& Delegate, float InBeatsPerMinute)
{
	FCommand Command;
	Command.Boundary = Boundary;
	Command.Delegate = Delegate;
	Command.BeatsPerMinute = InBeatsPerMinute;
	// Without quantization the tempo changes at once, even on a stopped clock, and Enqueue's test
	// for a running clock is skipped.
	if (Boundary.Quantization == EQuartzCommandQuantization::None)
	{
		Notify(Command, EQuartzCommandDelegateSubType::CommandOnQueued);
		Execute(Command);
		return;
	}
	Enqueue(MoveTemp(Command));
}

bool FQuartzClock::Enqueue(FCommand&& Command)
{
	if (!bRunning && Command.Boundary.bCancelCommandIfClockIsNotRunning)
	{
		Notify(Command, EQuartzCommandDelegateSubType::CommandOnFailedToQueue);
		return false;
	}
	// The sequence number records arrival order, which Tick uses to break ties between equal fire
	// times.
	Command.Sequence = NextSequence++;
	Notify(Command, EQuartzCommandDelegateSubType::CommandOnQueued);
	// On a running clock even a command due now waits for the next tick: its sender is not done queueing it.
	if (bRunning)
	{
		Command.FireTime = NextBoundaryTime(Command.Boundary, ElapsedSeconds);
		Command.bScheduled = true;
	}
	Pending.Add(MoveTemp(Command));
	return true;
}

void FQuartzClock::Start()
{
	if (bRunning)
	{
		return;
	}
	bRunning = true;
	// The commands that waited run now or get their boundary counted from the start, in the order they came.
	TArray<FCommand> StartingNow;
	// The index advances only when nothing is removed, because RemoveAt moves the next command
	// into the current slot. Commands due at once are gathered here and executed after the loop.
	for (int32 Index = 0; Index < Pending.Num();)
	{
		FCommand& Command = Pending[Index];
		if (Command.bScheduled)
		{
			++Index;
			continue;
		}
		Command.FireTime =
			Command.Boundary.bFireOnClockStart ? ElapsedSeconds : NextBoundaryTime(Command.Boundary, ElapsedSeconds);
		Command.bScheduled = true;
		if (Command.FireTime <= ElapsedSeconds)
		{
			StartingNow.Add(MoveTemp(Command));
			Pending.RemoveAt(Index);
			continue;
		}
		++Index;
	}
	for (FCommand& Command : StartingNow)
	{
		Execute(Command);
	}
}

void FQuartzClock::Stop(bool bCancelPendingEvents)
{
	// Time restarts at 0, so fire times from the previous run no longer apply. Commands that are
	// kept lose their schedule and get new times from Start.
	bRunning = false;
	ElapsedSeconds = 0.0;
	if (bCancelPendingEvents)
	{
		CancelAll();
		return;
	}
	// Commands still waiting are counted again from the next start.
	for (FCommand& Command : Pending)
	{
		Command.bScheduled = false;
	}
}

void FQuartzClock::Tick(float DeltaSeconds)
{
	if (!bRunning)
	{
		return;
	}
	ElapsedSeconds += DeltaSeconds;
	TArray<FCommand> Due;
	for (int32 Index = 0; Index < Pending.Num();)
	{
		if (Pending[Index].bScheduled && Pending[Index].FireTime <= ElapsedSeconds)
		{
			Due.Add(MoveTemp(Pending[Index]));
			Pending.RemoveAt(Index);
			continue;
		}
		++Index;
	}
	// Several boundaries can fall within one tick. Fire times 1.5, 1.0 and 1.0, queued in that
	// order, run as second, third, first.
	Due.Sort([](const FCommand& A, const FCommand& B)
			 { return A.FireTime != B.FireTime ? A.FireTime < B.FireTime : A.Sequence < B.Sequence; });
	for (FCommand& Command : Due)
	{
		Execute(Command);
	}
}

bool FQuartzClock::CancelPlay(uint64 AudioComponentID)
{
	for (int32 Index = 0; Index < Pending.Num(); ++Index)
	{
		// Zero is refused because tempo changes carry it; otherwise a call with 0 would cancel one
		// of them.
		if (AudioComponentID != 0 && Pending[Index].AudioComponentID == AudioComponentID)
		{
			FCommand Command = MoveTemp(Pending[Index]);
			Pending.RemoveAt(Index);
			// Only the delegate hears of this cancellation; the component is not told that
			// playback completed.
			Cancel(Command, false);
			return true;
		}
	}
	return false;
}

void FQuartzClock::CancelAll()
{
	// The whole list is taken first, so a command queued by a cancellation delegate lands in the
	// emptied Pending and is not cancelled by this pass.
	TArray<FCommand> Cancelled = MoveTemp(Pending);
	Pending.Reset();
	for (FCommand& Command : Cancelled)
	{
		Cancel(Command, true);
	}
}

void FQuartzClock::CancelPlaysIn(const UWorld* World)
{
	TArray<FCommand> Cancelled;
	for (int32 Index = 0; Index < Pending.Num();)
	{
		const FCommand& Command = Pending[Index];
		const UAudioComponent* const Component = Command.Component.Get();
		// Tempo changes stay, as they belong to no world. A play whose component no longer exists
		// is cancelled whichever world is given.
		if (Command.AudioComponentID != 0 && (Component == nullptr || Component->GetWorld() == World))
		{
			Cancelled.Add(MoveTemp(Pending[Index]));
			Pending.RemoveAt(Index);
			continue;
		}
		++Index;
	}
	for (FCommand& Command : Cancelled)
	{
		Cancel(Command, true);
	}
}

void FQuartzClock::Execute(FCommand& Command)
{
	// The delegate runs before the command takes effect, and the component is looked up only
	// afterwards, so one destroyed by the delegate is not started.
	Notify(Command, EQuartzCommandDelegateSubType::CommandOnStarted);
	if (Command.AudioComponentID == 0)
	{
		// A negative tempo is stored as 0.
		BeatsPerMinute = FMath::Max(Command.BeatsPerMinute, 0.0f);
		return;
	}
	if (UAudioComponent* const Component = Command.Component.Get())
	{
		Component->StartQuantizedPlay(Command.Play);
	}
}

void FQuartzClock::Cancel(FCommand& Command, bool bTellComponent)
{
	Notify(Command, EQuartzCommandDelegateSubType::CommandOnCanceled);
	UAudioComponent* const Component = Command.Component.Get();
	// PlaybackCompleted is called only while the component still counts as playing, which is
	// checked after the delegate has run.
	if (bTellComponent && Component != nullptr && Component->IsPlaying())
	{
		Component->PlaybackCompleted(true);
	}
}

void FQuartzClock::Notify(const FCommand& Command, EQuartzCommandDelegateSubType Event) const
{
	if (Command.Delegate.IsBound())
	{
		Command.Delegate.Execute(Event, Name);
	}
}

void FQuartzClock::AddReferencedObjects(FReferenceCollector& Collector)
{
	// Reporting these components to the collector keeps them alive while their plays wait. Tempo
	// changes have no component and are passed over.
	for (const FCommand& Command : Pending)
	{
		// Even when unreachable: the collector marks every object so until it reaches it.
		if (UAudioComponent* Component = Command.Component.Get(true))
		{
			Collector.AddReferencedObject(Component);
		}
	}
}
} // namespace Audio

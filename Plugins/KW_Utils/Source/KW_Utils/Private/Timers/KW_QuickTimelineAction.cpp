/*
 * Moves a position between 0 and the duration, eases it through a blend curve and writes the
 * result straight into the caller's Progress and Return variables, which must therefore outlive
 * the action. New calls of the node reach a pending timeline through Apply, while UpdateOperation
 * advances it and triggers the caller's link. The flags bStopped and bFinishPending carry the end
 * of a run from one update to the next.
 */
#include "KW_QuickTimelineAction.h"

namespace
{
// Distance from an end, in seconds, that still counts as having reached it.
constexpr float EndTolerance = 1e-8f;
}

FKW_QuickTimelineAction::FKW_QuickTimelineAction(float InDuration, bool bInIgnoreTimeDilation, float InLastRealTime,
												 bool bInForward, EAlphaBlendOption InCurve, UCurveFloat* InCustomCurve,
												 EKW_QuickTLReturn& InReturn, float& InProgress,
												 const FLatentActionInfo& LatentInfo)
	: Duration(InDuration), bIgnoreTimeDilation(bInIgnoreTimeDilation), LastRealTime(InLastRealTime),
	  CurrentTime(bInForward ? 0.0f : InDuration), Link(LatentInfo), Return(&InReturn), bForward(bInForward),
	  Progress(&InProgress), Curve(InCurve), CustomCurve(InCustomCurve)
{
	bCancellable = true;
}

float FKW_QuickTimelineAction::Eased(float AlphaValue) const
{
	return FAlphaBlend::AlphaToBlendOption(AlphaValue, Curve, CustomCurve);
}

float FKW_QuickTimelineAction::Alpha() const
{
	if (Duration <= 0.0f)
	{
		return bForward ? 1.0f : 0.0f;
	}
	return CurrentTime / Duration;
}

// Clearing bFinishPending drops a Finished that has not fired yet, since the timeline is running
// again.
void FKW_QuickTimelineAction::Play(bool bInForward)
{
	bForward = bInForward;
	bStopped = false;
	bFinishPending = false;
}

// A timeline at 4 of 5 seconds that gets a duration of 2 is moved to 2, so its progress becomes
// that of the end. The curve and the choice of time source stay as they were at creation.
void FKW_QuickTimelineAction::Apply(EKW_QuickTLMode Mode, float NewDuration, EKW_QuickTLReturn& InReturn,
									float& InProgress)
{
	Duration = NewDuration;
	// The position always lies within the timeline, so the progress stays within [0, 1].
	CurrentTime = FMath::Clamp(CurrentTime, 0.0f, FMath::Max(Duration, 0.0f));
	// Later updates write through these pointers, so the variables of the latest call receive the
	// results.
	Return = &InReturn;
	Progress = &InProgress;
	switch (Mode)
	{
		case QTL_Play:
			// A timeline already running forward is left alone, which keeps repeated Play calls
			// harmless. One that finished forward starts again at its end, so it reports Update
			// and then FinishedForward once more.
			if (!bForward || bStopped)
			{
				Play(true);
			}
			break;
		case QTL_Reverse:
			if (bForward || bStopped)
			{
				Play(false);
			}
			break;
		case QTL_PlayFromStart:
			CurrentTime = 0.0f;
			Play(true);
			break;
		case QTL_ReverseFromEnd:
			CurrentTime = Duration;
			Play(false);
			break;
		// Stopping returns before WriteCallOutputs, so the caller's Progress and Return keep their
		// values. Unknown modes are treated as a stop.
		case QTL_Stop:
		default:
			Cancel();
			return;
	}
	WriteCallOutputs();
}

void FKW_QuickTimelineAction::WriteCallOutputs()
{
	*Progress = Eased(Alpha());
	*Return = EKW_QuickTLReturn::Update;
}

void FKW_QuickTimelineAction::UpdateOperation(FLatentResponse& Response)
{
	// Has to come before the stopped test: reaching an end also sets bStopped, and the early
	// return would swallow the Finished report.
	if (bFinishPending)
	{
		bFinishPending = false;
		*Return = bForward ? EKW_QuickTLReturn::FinishedForward : EKW_QuickTLReturn::FinishedReverse;
		Link.Trigger(Response);
	}
	// Returns without DoneIf, which is what keeps a halted timeline registered for a later call.
	if (bStopped)
	{
		return;
	}
	const float Elapsed = Link.ElapsedTime(Response, bIgnoreTimeDilation, LastRealTime);
	bool bReachedEnd = false;
	if (bForward)
	{
		CurrentTime = FMath::Min(Duration, CurrentTime + Elapsed);
		bReachedEnd = FMath::Abs(CurrentTime - Duration) <= EndTolerance;
	}
	else
	{
		CurrentTime = FMath::Max(CurrentTime - Elapsed, 0.0f);
		bReachedEnd = FMath::Abs(CurrentTime) <= EndTolerance;
	}
	// With a duration of 1 and updates of 0.4 seconds, the position goes 0.4, 0.8, then is capped
	// at 1 and ends here; the fourth update reports Finished. A duration of 0 or less takes this
	// branch in both directions, which keeps it out of the division below.
	if (bReachedEnd)
	{
		bStopped = true;
		// Finished waits for the next update because queued links run after this one, when Return
		// can hold just one outcome, and that is Update.
		bFinishPending = true;
		*Progress = Eased(bForward ? 1.0f : 0.0f);
	}
	else
	{
		*Progress = Eased(CurrentTime / Duration);
	}
	*Return = EKW_QuickTLReturn::Update;
	Link.Trigger(Response);
}

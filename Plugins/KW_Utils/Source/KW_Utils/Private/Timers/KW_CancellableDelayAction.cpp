/*
 * Subtracts the elapsed time of an update from the remaining time and, at zero or below, triggers
 * the caller's output link and ends. Cancelling sets a flag that the next update tests before
 * expiry, so a cancelled delay ends silently even if its time ran out in that update.
 */
#include "KW_CancellableDelayAction.h"

FKW_CancellableDelayAction::FKW_CancellableDelayAction(float Duration, bool bInIgnoreTimeDilation, float InLastRealTime,
													   const FLatentActionInfo& LatentInfo)
	: TimeRemaining(Duration), bIgnoreTimeDilation(bInIgnoreTimeDilation), LastRealTime(InLastRealTime),
	  Link(LatentInfo)
{
	// Lets CancelAllCancellableLatentActions pick this action out of the target's pending ones.
	bCancellable = true;
}

void FKW_CancellableDelayAction::UpdateOperation(FLatentResponse& Response)
{
	TimeRemaining -= Link.ElapsedTime(Response, bIgnoreTimeDilation, LastRealTime);
	if (bCancelled)
	{
		Response.DoneIf(true);
		return;
	}
	if (TimeRemaining <= 0.0f)
	{
		Link.Trigger(Response);
		Response.DoneIf(true);
	}
}

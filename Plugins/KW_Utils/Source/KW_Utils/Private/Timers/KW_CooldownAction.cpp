/*
 * Counts a duration down in UpdateOperation and reports through one-shot flags that are cleared as
 * they fire. Those flags are handled before the countdown, so a re-entry noted since the last
 * update is still reported in the update that ends the cooldown.
 */
#include "KW_CooldownAction.h"

FKW_CooldownAction::FKW_CooldownAction(float Duration, EKW_CooldownReturn& InReturn,
									   const FLatentActionInfo& LatentInfo)
	: TimeRemaining(Duration), Link(LatentInfo), Return(&InReturn)
{
	bCancellable = true;
}

void FKW_CooldownAction::Fire(FLatentResponse& Response, EKW_CooldownReturn Outcome) const
{
	*Return = Outcome;
	Link.Trigger(Response);
}

void FKW_CooldownAction::UpdateOperation(FLatentResponse& Response)
{
	if (bFireStillCooling)
	{
		bFireStillCooling = false;
		Fire(Response, EKW_CooldownReturn::RunStillCoolingDown);
	}
	if (bFireThen)
	{
		bFireThen = false;
		Fire(Response, EKW_CooldownReturn::Then);
	}
	TimeRemaining -= Response.ElapsedTime();
	// A cancelled cooldown ends without reporting CooledDown, even when its time has also run out.
	if (bCancelled)
	{
		Response.DoneIf(true);
		return;
	}
	if (TimeRemaining > 0.0f)
	{
		return;
	}
	Fire(Response, EKW_CooldownReturn::CooledDown);
	Response.DoneIf(true);
}

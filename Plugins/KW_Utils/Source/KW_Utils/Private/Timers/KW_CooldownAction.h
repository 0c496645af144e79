#pragma once

#include "CoreMinimal.h"
#include "KW_LatentLink.h"
#include "KW_TimerHelpers.h"

/**
 * The pending action of Cooldown: reports Then at its first update, then
 * CooledDown once its time (dilated game time) has run out; every re-entry
 * before that reports RunStillCoolingDown at the next update. The outcome is
 * written to the caller's Return before each trigger.
 */
class FKW_CooldownAction : public FPendingLatentAction
{
public:
	FKW_CooldownAction(float Duration, EKW_CooldownReturn& InReturn, const FLatentActionInfo& LatentInfo);

	void UpdateOperation(FLatentResponse& Response) override;
	void Cancel() override { bCancelled = true; }

	/** The node was entered again while cooling down. */
	virtual void RunAgain() { bFireStillCooling = true; }

private:
	void Fire(FLatentResponse& Response, EKW_CooldownReturn Outcome) const;

	float TimeRemaining;
	FKW_LatentLink Link;
	bool bCancelled = false;
	EKW_CooldownReturn* Return;
	bool bFireThen = true;
	bool bFireStillCooling = false;
};

#pragma once

#include "CoreMinimal.h"
#include "KW_LatentLink.h"

/** The pending action of CancellableDelay: fires once its time has run out, unless cancelled first. */
class FKW_CancellableDelayAction : public FPendingLatentAction
{
public:
	FKW_CancellableDelayAction(float Duration, bool bInIgnoreTimeDilation, float InLastRealTime,
							   const FLatentActionInfo& LatentInfo);

	void UpdateOperation(FLatentResponse& Response) override;
	void Cancel() override { bCancelled = true; }

	/** Seconds left; a retrigger sets it to the new duration. */
	float TimeRemaining;

private:
	bool bIgnoreTimeDilation;
	float LastRealTime;
	FKW_LatentLink Link;
	bool bCancelled = false;
};

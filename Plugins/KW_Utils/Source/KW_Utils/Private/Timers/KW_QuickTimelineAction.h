#pragma once

#include "Animation/AlphaBlend.h"
#include "CoreMinimal.h"
#include "KW_LatentLink.h"
#include "KW_TimerHelpers.h"

class UCurveFloat;

/**
 * The pending action of QuickTimeline: moves CurrentTime within [0,
 * Duration] each update, writes the eased progress and fires Update; on
 * reaching an end it halts and fires Finished at the following update. A
 * stopped or finished timeline stays registered until its object's actions
 * are removed, so a later play call resumes it.
 */
class FKW_QuickTimelineAction : public FPendingLatentAction
{
public:
	FKW_QuickTimelineAction(float InDuration, bool bInIgnoreTimeDilation, float InLastRealTime, bool bInForward,
							EAlphaBlendOption InCurve, UCurveFloat* InCustomCurve, EKW_QuickTLReturn& InReturn,
							float& InProgress, const FLatentActionInfo& LatentInfo);

	void UpdateOperation(FLatentResponse& Response) override;
	/** Halts the timeline where it is. */
	void Cancel() override { bStopped = true; }

	/** A new call of the node: the new duration (the position clamped into it), then the mode; writes the outputs. */
	void Apply(EKW_QuickTLMode Mode, float NewDuration, EKW_QuickTLReturn& InReturn, float& InProgress);

	/** Writes the outputs for the position at a call: the eased progress and Update. */
	void WriteCallOutputs();

private:
	/** The progress for alpha through the curve. */
	float Eased(float Alpha) const;
	/** CurrentTime / Duration; for a duration of 0 or less, the end the timeline plays towards. */
	float Alpha() const;
	void Play(bool bInForward);

	float Duration;
	bool bIgnoreTimeDilation;
	float LastRealTime;
	float CurrentTime;
	FKW_LatentLink Link;
	EKW_QuickTLReturn* Return;
	bool bForward;
	float* Progress;
	bool bStopped = false;
	EAlphaBlendOption Curve;
	UCurveFloat* CustomCurve;
	bool bFinishPending = false;
};

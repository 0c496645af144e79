#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "LatentActions.h"

/**
 * What a studio latent action keeps of its caller's latent info, and the
 * timing they share: the link to fire, and the elapsed time of an update in
 * dilated game time or, on request, in the callback target's real time.
 */
struct FKW_LatentLink
{
	explicit FKW_LatentLink(const FLatentActionInfo& LatentInfo)
		: ExecutionFunction(LatentInfo.ExecutionFunction), OutputLink(LatentInfo.Linkage),
		  CallbackTarget(LatentInfo.CallbackTarget)
	{
	}

	/** Queues the caller's output link; it runs after the update. */
	void Trigger(FLatentResponse& Response) const
	{
		Response.TriggerLink(ExecutionFunction, OutputLink, CallbackTarget);
	}

	/**
	 * The update's elapsed seconds: the real time passed since LastRealTime in
	 * the callback target's world when bIgnoreTimeDilation and the target is
	 * alive (LastRealTime moves on), else the response's dilated delta.
	 */
	float ElapsedTime(const FLatentResponse& Response, bool bIgnoreTimeDilation, float& LastRealTime) const;

	FName ExecutionFunction;
	int32 OutputLink;
	FWeakObjectPtr CallbackTarget;
};

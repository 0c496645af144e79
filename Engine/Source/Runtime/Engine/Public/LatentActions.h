// Latent actions: script nodes that finish over several frames. A pending
// action is updated once per frame by the latent action manager with a
// response that carries the frame's dilated delta and collects the output
// links to run after the update. The studio adds cancelling: an action that
// supports it sets bCancellable and overrides Cancel.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class FLatentActionManager;

/** What one update of a pending action asks of the manager. */
class ENGINE_API FLatentResponse
{
public:
	explicit FLatentResponse(float InDeltaTime) : DeltaTime(InDeltaTime) {}

	/** Ends the action after this update when Condition holds. */
	FLatentResponse& DoneIf(bool Condition)
	{
		bRemoveAction = bRemoveAction || Condition;
		return *this;
	}

	/** Queues ExecutionFunction(LinkID) on the target, run after the update; LinkID INDEX_NONE queues nothing. */
	FLatentResponse& TriggerLink(FName ExecutionFunction, int32 LinkID, const FWeakObjectPtr& InCallbackTarget);

	/** When Condition holds: ends the action and queues the link. */
	FLatentResponse& FinishAndTriggerIf(bool Condition, FName ExecutionFunction, int32 LinkID,
										const FWeakObjectPtr& InCallbackTarget)
	{
		if (Condition)
		{
			DoneIf(true);
			TriggerLink(ExecutionFunction, LinkID, InCallbackTarget);
		}
		return *this;
	}

	/** The frame's dilated delta. */
	float ElapsedTime() const { return DeltaTime; }

private:
	friend class FLatentActionManager;

	struct FExecutionInfo
	{
		FName ExecutionFunction;
		int32 LinkID;
		FWeakObjectPtr CallbackTarget;
	};

	TArray<FExecutionInfo> LinksToExecute;
	float DeltaTime;
	bool bRemoveAction = false;
};

/** One pending latent action; owned by the manager once added. */
class ENGINE_API FPendingLatentAction
{
public:
	FPendingLatentAction() = default;
	FPendingLatentAction(const FPendingLatentAction&) = delete;
	FPendingLatentAction& operator=(const FPendingLatentAction&) = delete;
	virtual ~FPendingLatentAction() = default;

	/** One frame's work; the base ends at once. */
	virtual void UpdateOperation(FLatentResponse& Response) { Response.DoneIf(true); }

	/** Cancels the action (studio addition); only meaningful when bCancellable is set. Does nothing here. */
	virtual void Cancel() {}

	/** The action's object went away; the action is deleted right after. */
	virtual void NotifyObjectDestroyed() {}

	/** The action was removed without finishing; it is deleted right after. */
	virtual void NotifyActionAborted() {}

	/** Whether Cancel does something (studio addition); set by actions that support it. */
	bool bCancellable = false;
};

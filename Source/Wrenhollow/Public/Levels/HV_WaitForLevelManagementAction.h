#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "LatentActions.h"
#include "UObject/WeakObjectPtr.h"

/**
 * The pending wait of HV_WaitForLevelManagement: resumes its script at the
 * first latent update at which the level manager is idle, or ends without
 * resuming when cancelled or when its target, world or manager is gone.
 */
class WRENHOLLOW_API FHV_WaitForLevelManagementAction : public FPendingLatentAction
{
public:
	explicit FHV_WaitForLevelManagementAction(const FLatentActionInfo& LatentInfo);

	void UpdateOperation(FLatentResponse& Response) override;
	/** Also what the Cancel mode calls: the wait ends at its next update. */
	void NotifyObjectDestroyed() override;

	FName ExecutionFunction;
	int32 OutputLink = INDEX_NONE;
	FWeakObjectPtr CallbackTarget;
	bool bCancelled = false;
	/** Counts down on updates at which the level manager is idle. */
	int32 IdleUpdatesRemaining = 1;
};

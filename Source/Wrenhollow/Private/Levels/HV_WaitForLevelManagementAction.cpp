/*
 * Holds a latent Blueprint node until level management has settled, then fires its output. The
 * engine calls UpdateOperation repeatedly; it ends without output if the target, world or manager
 * is gone, and otherwise counts down idle updates.
 */
#include "Levels/HV_WaitForLevelManagementAction.h"

#include "Engine/World.h"
#include "Levels/HV_LevelManager.h"

FHV_WaitForLevelManagementAction::FHV_WaitForLevelManagementAction(const FLatentActionInfo& LatentInfo)
	: ExecutionFunction(LatentInfo.ExecutionFunction), OutputLink(LatentInfo.Linkage),
	  CallbackTarget(LatentInfo.CallbackTarget)
{
	// Listed among an object's cancellable actions; its Cancel is the base's, so a cancel-all leaves it waiting.
	bCancellable = true;
}

void FHV_WaitForLevelManagementAction::NotifyObjectDestroyed()
{
	// Only marks the action; any later UpdateOperation then ends it without firing the output.
	bCancelled = true;
}

void FHV_WaitForLevelManagementAction::UpdateOperation(FLatentResponse& Response)
{
	UObject* const Target = CallbackTarget.Get();
	const UWorld* const World = Target != nullptr ? Target->GetWorld() : nullptr;
	if (Target == nullptr || bCancelled || World == nullptr || World->bIsTearingDown)
	{
		Response.DoneIf(true);
		return;
	}
	const AHV_LevelManager* const Manager = AHV_LevelManager::GetLevelManager(Target);
	if (Manager == nullptr || Manager->IsActorBeingDestroyed() || Manager->IsPendingKill())
	{
		Response.DoneIf(true);
		return;
	}
	// Disabled management counts as idle, and a busy update leaves the count unchanged. With 2
	// remaining, the second idle update brings it to 0 and fires the output.
	if (Manager->bDisableLevelManagement || !Manager->IsBusy())
	{
		--IdleUpdatesRemaining;
	}
	Response.FinishAndTriggerIf(IdleUpdatesRemaining <= 0, ExecutionFunction, OutputLink, CallbackTarget);
}

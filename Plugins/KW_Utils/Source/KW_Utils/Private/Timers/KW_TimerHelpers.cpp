/*
 * Implements latent script nodes on top of the world's latent action manager, and helpers that
 * cancel such actions for an object. A node call first looks up the action already pending for the
 * same callback target and UUID: if there is none it registers a new one, otherwise it steers the
 * existing one. The manager then updates the action over the following frames, and the action
 * triggers the node's output link. Cancelling flags an action so that it reacts in its own update,
 * whereas removal takes it out of the manager at once.
 */
#include "KW_TimerHelpers.h"

#include "Components/TimelineComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_CancellableDelayAction.h"
#include "KW_CooldownAction.h"
#include "KW_QuickTimelineAction.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UENUM(EKW_CancellableDelayMode, "/Script/KW_Utils")
{
	Builder.Entry(TEXT("CD_Run"), CD_Run);
	Builder.Entry(TEXT("CD_Cancel"), CD_Cancel);
}

IMPLEMENT_UENUM(EKW_CooldownReturn, "/Script/KW_Utils")
{
	Builder.Entry(TEXT("Then"), EKW_CooldownReturn::Then);
	Builder.Entry(TEXT("CooledDown"), EKW_CooldownReturn::CooledDown);
	Builder.Entry(TEXT("RunStillCoolingDown"), EKW_CooldownReturn::RunStillCoolingDown);
}

IMPLEMENT_UENUM(EKW_QuickTLMode, "/Script/KW_Utils")
{
	Builder.Entry(TEXT("QTL_Play"), QTL_Play);
	Builder.Entry(TEXT("QTL_Reverse"), QTL_Reverse);
	Builder.Entry(TEXT("QTL_PlayFromStart"), QTL_PlayFromStart);
	Builder.Entry(TEXT("QTL_ReverseFromEnd"), QTL_ReverseFromEnd);
	Builder.Entry(TEXT("QTL_Stop"), QTL_Stop);
}

IMPLEMENT_UENUM(EKW_QuickTLReturn, "/Script/KW_Utils")
{
	Builder.Entry(TEXT("Update"), EKW_QuickTLReturn::Update);
	Builder.Entry(TEXT("FinishedForward"), EKW_QuickTLReturn::FinishedForward);
	Builder.Entry(TEXT("FinishedReverse"), EKW_QuickTLReturn::FinishedReverse);
}

// Registers the functions scripts can call. The parameter names are listed in the order of the C++
// signature, so a parameter that is added or moved there must be changed here as well.
// StopTimelines and IsCancellableDelay are left out and stay available to C++ alone.
IMPLEMENT_UCLASS(UKW_TimerHelpers, "/Script/KW_Utils")
{
	Builder.Function(TEXT("CancellableDelay"), &UKW_TimerHelpers::CancellableDelay, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Mode"), TEXT("Duration"), TEXT("bIgnoreTimeDilation"),
					  TEXT("bRetriggerable"), TEXT("LatentInfo")});
	Builder.Function(TEXT("Cooldown"), &UKW_TimerHelpers::Cooldown, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Mode"), TEXT("Return"), TEXT("Duration"), TEXT("LatentInfo")});
	Builder.Function(TEXT("QuickTimeline"), &UKW_TimerHelpers::QuickTimeline, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Mode"), TEXT("Return"), TEXT("Progress"), TEXT("Duration"),
					  TEXT("bIgnoreTimeDilation"), TEXT("Curve"), TEXT("OptionalCustomCurve"), TEXT("LatentInfo")});
	Builder.Function(TEXT("CancelAllCancellableLatentActions"), &UKW_TimerHelpers::CancelAllCancellableLatentActions,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("Target")});
	Builder.Function(TEXT("CancelAllLatentActions"), &UKW_TimerHelpers::CancelAllLatentActions,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("Target")});
	Builder.Function(TEXT("StopTimelinesAndDelays"), &UKW_TimerHelpers::StopTimelinesAndDelays,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("Target")});
}

namespace
{
// Gives null without an engine. An object that leads to no world is logged as well, so a node
// called with a bad context leaves a trace.
UWorld* WorldOf(const UObject* Object)
{
	return GEngine != nullptr ? GEngine->GetWorldFromContextObject(Object, EGetWorldErrorMode::LogAndReturnNull)
							  : nullptr;
}

// The world's latent action manager and the action already pending for the
// calling node, found by callback target and UUID.
template <typename ActionType>
struct TLatentCall
{
	// Without a world, Manager and Existing keep their null defaults, so callers must test World,
	// directly or through EndsHere, before using them. The lookup is by action type too: a pending
	// action of another type is not returned.
	TLatentCall(const UObject* WorldContextObject, const FLatentActionInfo& LatentInfo)
		: World(WorldOf(WorldContextObject))
	{
		if (World != nullptr)
		{
			Manager = &World->GetLatentActionManager();
			Existing = Manager->FindExistingAction<ActionType>(LatentInfo.CallbackTarget, LatentInfo.UUID);
		}
	}

	/** True when the call ends here: without a world, or for CD_Cancel, which cancels the pending action. */
	bool EndsHere(TEnumAsByte<EKW_CancellableDelayMode> Mode) const
	{
		// Folds two cases into one exit: no world ends the call, and a mode other than CD_Cancel
		// lets it go on.
		if (World == nullptr || Mode != CD_Cancel)
		{
			return World == nullptr;
		}
		if (Existing != nullptr)
		{
			Existing->Cancel();
		}
		// Ends the call even when nothing was pending, so a cancel does not start an action.
		return true;
	}

	// These pointers are borrowed for the length of one node call; the struct owns and frees
	// nothing.
	UWorld* World = nullptr;
	FLatentActionManager* Manager = nullptr;
	ActionType* Existing = nullptr;
};
} // namespace

// Starts a delay, restarts the pending one or cancels it. Without bRetriggerable, a second run
// during the delay changes nothing and the first countdown goes on.
void UKW_TimerHelpers::CancellableDelay(const UObject* WorldContextObject, TEnumAsByte<EKW_CancellableDelayMode> Mode,
										float Duration, bool bIgnoreTimeDilation, bool bRetriggerable,
										FLatentActionInfo LatentInfo)
{
	TLatentCall<FKW_CancellableDelayAction> Call(WorldContextObject, LatentInfo);
	if (Call.EndsHere(Mode))
	{
		return;
	}
	if (Call.Existing == nullptr)
	{
		// The manager takes over the new action and deletes it once it is done. The current real
		// time is passed as the starting point, so the first undilated update measures from this
		// call.
		Call.Manager->AddNewAction(
			LatentInfo.CallbackTarget, LatentInfo.UUID,
			new FKW_CancellableDelayAction(Duration, bIgnoreTimeDilation,
										   UGameplayStatics::GetRealTimeSeconds(WorldContextObject), LatentInfo));
	}
	else if (bRetriggerable)
	{
		// A 3 second delay with 1 second left goes back to 3. Just the time is replaced: the time
		// source and the output link remain those of the call that created the action.
		Call.Existing->TimeRemaining = Duration;
	}
}

// The action keeps a pointer to Return and writes to it in later updates, so the variable must
// live as long as the cooldown does.
void UKW_TimerHelpers::Cooldown(const UObject* WorldContextObject, TEnumAsByte<EKW_CancellableDelayMode> Mode,
								EKW_CooldownReturn& Return, float Duration, FLatentActionInfo LatentInfo)
{
	TLatentCall<FKW_CooldownAction> Call(WorldContextObject, LatentInfo);
	if (Call.EndsHere(Mode))
	{
		return;
	}
	if (Call.Existing == nullptr)
	{
		Call.Manager->AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID,
								   new FKW_CooldownAction(Duration, Return, LatentInfo));
	}
	else
	{
		// Re-entry asks for a RunStillCoolingDown report and does not extend the cooldown; the
		// Duration of this call is ignored.
		Call.Existing->RunAgain();
	}
}

// Does not use EndsHere, because its modes are those of a timeline and a stop has to go through
// Apply.
void UKW_TimerHelpers::QuickTimeline(const UObject* WorldContextObject, TEnumAsByte<EKW_QuickTLMode> Mode,
									 EKW_QuickTLReturn& Return, float& Progress, float Duration,
									 bool bIgnoreTimeDilation, EAlphaBlendOption Curve,
									 UCurveFloat* OptionalCustomCurve, FLatentActionInfo LatentInfo)
{
	TLatentCall<FKW_QuickTimelineAction> Call(WorldContextObject, LatentInfo);
	if (Call.World == nullptr)
	{
		return;
	}
	if (Call.Existing != nullptr)
	{
		// Curve, OptionalCustomCurve and bIgnoreTimeDilation are not handed on, so the pending
		// timeline keeps those of the call that created it.
		Call.Existing->Apply(Mode, Duration, Return, Progress);
		return;
	}
	// With nothing pending there is nothing to stop, and Return and Progress are left as they
	// were.
	if (Mode == QTL_Stop)
	{
		return;
	}
	// Both reverse modes start a new timeline at its end, so plain Reverse on a first call runs
	// the full duration backwards.
	const bool bForward = Mode == QTL_Play || Mode == QTL_PlayFromStart;
	Call.Manager->AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID,
							   new FKW_QuickTimelineAction(Duration, bIgnoreTimeDilation,
														   UGameplayStatics::GetRealTimeSeconds(WorldContextObject),
														   bForward, Curve, OptionalCustomCurve, Return, Progress,
														   LatentInfo));
	// A new timeline reports its starting end without easing.
	Progress = bForward ? 0.0f : 1.0f;
	// The outputs are set here because the action's first update comes later, and the caller would
	// otherwise read old values until then.
	Return = EKW_QuickTLReturn::Update;
}

void UKW_TimerHelpers::CancelAllCancellableLatentActions(UObject* Target)
{
	UWorld* const World = Target != nullptr ? WorldOf(Target) : nullptr;
	if (World == nullptr)
	{
		return;
	}
	// The actions defined for these nodes just set a flag in Cancel, so they stay in the manager
	// during this loop. A delay or cooldown ends at its next update, while a quick timeline halts
	// and can be resumed.
	for (FPendingLatentAction* const Action : World->GetLatentActionManager().GetActionsForObject(Target))
	{
		// Actions that do not declare themselves cancellable keep running; CancelAllLatentActions
		// is the call that includes them.
		if (Action->bCancellable)
		{
			Action->Cancel();
		}
	}
}

void UKW_TimerHelpers::CancelAllLatentActions(UObject* Target)
{
	UWorld* const World = Target != nullptr ? WorldOf(Target) : nullptr;
	if (World != nullptr)
	{
		// Removes the actions instead of flagging them, so a halted quick timeline is lost too and
		// the next call of its node starts a new one.
		World->GetLatentActionManager().RemoveActionsForObject(Target);
	}
}

// Timeline components are not latent actions, so they need a stop of their own beside the
// cancelling. Cooldowns and quick timelines are cancellable as well and are caught along with the
// delays.
void UKW_TimerHelpers::StopTimelinesAndDelays(AActor* Target)
{
	if (Target != nullptr)
	{
		StopTimelines(*Target);
		CancelAllCancellableLatentActions(Target);
	}
}

void UKW_TimerHelpers::StopTimelines(AActor& Target)
{
	TArray<UTimelineComponent*> Timelines;
	Target.GetComponents<UTimelineComponent>(Timelines);
	for (UTimelineComponent* const Timeline : Timelines)
	{
		// Stop leaves the playback position where it is, so the timeline can go on from there.
		Timeline->Stop();
	}
}

// Tests the dynamic type, which lets a caller that holds just the base class recognise the delay
// without including its private header.
bool UKW_TimerHelpers::IsCancellableDelay(const FPendingLatentAction& Action)
{
	return dynamic_cast<const FKW_CancellableDelayAction*>(&Action) != nullptr;
}

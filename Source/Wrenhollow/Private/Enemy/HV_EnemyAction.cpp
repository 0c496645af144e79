/*
 * Runs one enemy action from start to a single reported outcome. InitAction sets the owner,
 * RunAction stores the callback, listens for stagger and death and starts the attack state, and
 * then Blueprint takes over. The action ends through FinishAction, called by script or by the
 * default CancelAction. FinishAction closes the attack state, reports the response and removes the
 * listeners. InitAction must come before RunAction, or the action runs without attack state and
 * without reacting to stagger or death.
 */
#include "Enemy/HV_EnemyAction.h"

#include "Enemy/HV_EnemyCharacterBase.h"

IMPLEMENT_UENUM(EHV_EnemyActionResponse, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EEAR_Finished"), EHV_EnemyActionResponse::EEAR_Finished)
		.Entry(TEXT("EEAR_Cancelled"), EHV_EnemyActionResponse::EEAR_Cancelled);
}

IMPLEMENT_UENUM(EHV_EnemyActionCancelReason, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("EEAR_Staggered"), EHV_EnemyActionCancelReason::EEAR_Staggered)
		.Entry(TEXT("EEAR_Died"), EHV_EnemyActionCancelReason::EEAR_Died)
		.Entry(TEXT("EEAR_Behaviour"), EHV_EnemyActionCancelReason::EEAR_Behaviour)
		.Entry(TEXT("EEAR_Interrupted"), EHV_EnemyActionCancelReason::EEAR_Interrupted);
}

IMPLEMENT_UCLASS(UHV_EnemyAction, "/Script/Wrenhollow")
{
	using ThisClass = UHV_EnemyAction;
	Builder.Function(TEXT("InitAction"), &ThisClass::InitAction, FUNC_BlueprintCallable, {TEXT("Context")});
	Builder.Event<void(AHV_EnemyCharacterBase*)>(TEXT("InitAction_BP"), FUNC_BlueprintImplementableEvent,
												 {TEXT("Context")});
	Builder.Function(TEXT("RunAction"), &ThisClass::RunAction, FUNC_BlueprintCallable, {TEXT("Callback")});
	Builder.Event<void()>(TEXT("RunAction_BP"), FUNC_BlueprintImplementableEvent);
	Builder.Function(TEXT("FinishAction"), &ThisClass::FinishAction, FUNC_BlueprintCallable, {TEXT("Response")});
	// Registered with the native implementation, which runs unless a Blueprint overrides the
	// event. CanExecuteAction works the same way.
	Builder.Function(TEXT("CancelAction"), &ThisClass::CancelAction_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("Reason")});
	Builder.Function(TEXT("CanExecuteAction"), &ThisClass::CanExecuteAction_Implementation, FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("ForceStartAttackState"), &ThisClass::ForceStartAttackState, FUNC_BlueprintCallable);
	Builder.Function(TEXT("ForceEndAttackState"), &ThisClass::ForceEndAttackState, FUNC_BlueprintCallable);
	Builder.Property(TEXT("AttackIndex"), &ThisClass::AttackIndex, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("OwningActor"), &ThisClass::OwningActor, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	// These two need no Blueprint flags; they are registered so that the script delegates in
	// RunAction can find them by name.
	Builder.Function(TEXT("OnEnemyStaggered"), &ThisClass::OnEnemyStaggered, FUNC_None, {TEXT("EnemyThatStaggered")});
	Builder.Function(TEXT("OnEnemyDied"), &ThisClass::OnEnemyDied, FUNC_None,
					 {TEXT("bNoRewards"), TEXT("EnemyThatDied")});
}

namespace
{
// These must equal the registered function names. They are used both to bind and to remove, so a
// mismatch would break either side.
const FName StaggeredHandler(TEXT("OnEnemyStaggered"));
const FName DiedHandler(TEXT("OnEnemyDied"));
} // namespace

AHV_EnemyCharacterBase* UHV_EnemyAction::GetLiveOwner() const
{
	return OwningActor != nullptr && !OwningActor->IsActorBeingDestroyed() ? OwningActor : nullptr;
}

void UHV_EnemyAction::InitAction(AHV_EnemyCharacterBase* Context)
{
	// Set before the event, so that the script can already use OwningActor and GetWorld.
	OwningActor = Context;
	InitAction_BP(Context);
}

void UHV_EnemyAction::InitAction_BP(AHV_EnemyCharacterBase* Context)
{
	ProcessImplementableEvent<void, AHV_EnemyCharacterBase*>(this, TEXT("InitAction_BP"), Context);
}

// Does not ask CanExecuteAction; the caller has to do that first.
void UHV_EnemyAction::RunAction(const EnemyActionFinishedCallback& Callback)
{
	FinishCallback = Callback;
	if (AHV_EnemyCharacterBase* const Enemy = OwningActor)
	{
		FScriptDelegate Staggered;
		Staggered.BindUFunction(this, StaggeredHandler);
		// AddUnique keeps a repeated run from hooking the same handler twice, which would cancel
		// the action twice for one stagger.
		Enemy->OnEnemyStaggered.AddUnique(Staggered);
		FScriptDelegate Died;
		Died.BindUFunction(this, DiedHandler);
		Enemy->OnEnemyDied.AddUnique(Died);
		Enemy->BP_StartAttackState(AttackIndex);
	}
	// Comes last because the script may call FinishAction at once, and that needs the callback,
	// the listeners and the attack state in place.
	RunAction_BP();
}

void UHV_EnemyAction::RunAction_BP()
{
	ProcessImplementableEvent<void>(this, TEXT("RunAction_BP"));
}

void UHV_EnemyAction::FinishAction(EHV_EnemyActionResponse Response)
{
	if (AHV_EnemyCharacterBase* const Enemy = OwningActor)
	{
		// The attack state ends before the callback runs, so a listener that reacts to the finish
		// sees it closed.
		Enemy->BP_EndCurrentAttackState();
	}
	// A callback whose object is gone is not bound, and nothing runs.
	FinishCallback.ExecuteIfBound(Response);
	// After this, a second FinishAction reports nothing, though it still ends the owner's current
	// attack state.
	FinishCallback.Unbind();
	if (AHV_EnemyCharacterBase* const Enemy = OwningActor)
	{
		Enemy->OnEnemyStaggered.Remove(this, StaggeredHandler);
		Enemy->OnEnemyDied.Remove(this, DiedHandler);
	}
}

void UHV_EnemyAction::CancelAction(EHV_EnemyActionCancelReason Reason)
{
	// Goes through the event lookup, so a Blueprint override replaces the native version. Such an
	// override must itself reach FinishAction, or the callback never runs and the listeners stay.
	ProcessNativeEvent(this, TEXT("CancelAction"), &ThisClass::CancelAction_Implementation, Reason);
}

bool UHV_EnemyAction::CanExecuteAction()
{
	return ProcessNativeEvent(this, TEXT("CanExecuteAction"), &ThisClass::CanExecuteAction_Implementation);
}

void UHV_EnemyAction::CancelAction_Implementation(EHV_EnemyActionCancelReason Reason)
{
	// The reason stops here: the callback learns only that the action was cancelled. An override
	// of CancelAction is the place to tell stagger from death.
	FinishAction(EHV_EnemyActionResponse::EEAR_Cancelled);
}

bool UHV_EnemyAction::CanExecuteAction_Implementation()
{
	// Without an override, an action may be executed at any time.
	return true;
}

// Starts the attack state again in the middle of an action, leaving the callback and the listeners
// untouched.
void UHV_EnemyAction::ForceStartAttackState()
{
	if (AHV_EnemyCharacterBase* const Enemy = OwningActor)
	{
		Enemy->BP_StartAttackState(AttackIndex);
	}
}

// Ends the attack state early while the action itself keeps running; FinishAction is still needed.
void UHV_EnemyAction::ForceEndAttackState()
{
	if (AHV_EnemyCharacterBase* const Enemy = OwningActor)
	{
		Enemy->BP_EndCurrentAttackState();
	}
}

void UHV_EnemyAction::OnEnemyStaggered(AHV_EnemyCharacterBase* EnemyThatStaggered)
{
	CancelAction(EHV_EnemyActionCancelReason::EEAR_Staggered);
}

void UHV_EnemyAction::OnEnemyDied(bool bNoRewards, AHV_EnemyCharacterBase* EnemyThatDied)
{
	CancelAction(EHV_EnemyActionCancelReason::EEAR_Died);
}

UWorld* UHV_EnemyAction::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	// An owner that is being destroyed is passed over, and the world is then taken from the object
	// that contains this action.
	if (const AHV_EnemyCharacterBase* const Enemy = GetLiveOwner())
	{
		return Enemy->GetWorld();
	}
	const UObject* const Outer = GetOuter();
	return Outer != nullptr ? Outer->GetWorld() : nullptr;
}

/*
 * Runs a scripted dialogue step and reports its outcome through one of two callbacks. RunAction
 * stores both callbacks and the context actor, then hands control to a Blueprint event. The script
 * later ends the step with FinishAction or JumpToDialogue, and either one drops both callbacks, so
 * a later call of the other finds nothing bound.
 */
#include "Dialogue/HV_DialogueAction.h"

#include "Dialogue/HV_DialogueData.h"
#include "GameFramework/Actor.h"
#include "UObject/ScriptMacros.h"

IMPLEMENT_UCLASS(UHV_DialogueAction, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("RunAction"), &UHV_DialogueAction::RunAction, FUNC_BlueprintCallable,
					 {TEXT("Context"), TEXT("Callback"), TEXT("JumpCallback")});
	// The name must match the string passed to ProcessImplementableEvent below, because the event
	// is looked up by name.
	Builder.Event<void(AActor*)>(TEXT("RunActionWithinContext"), FUNC_BlueprintImplementableEvent, {TEXT("Context")});
	Builder.Function(TEXT("FinishAction"), &UHV_DialogueAction::FinishAction, FUNC_BlueprintCallable);
	Builder.Function(TEXT("JumpToDialogue"), &UHV_DialogueAction::JumpToDialogue, FUNC_BlueprintCallable,
					 {TEXT("DialogueToJumpTo"), TEXT("bSkipGreeting")});
	Builder.Property(TEXT("LocalContext"), &UHV_DialogueAction::LocalContext);
}

void UHV_DialogueAction::RunAction(AActor* Context, FDialogueActionEvent Callback, FDialogueJumpEvent InJumpCallback)
{
	// Callbacks and context are stored before the event fires, since the script may finish or
	// jump, or need GetWorld, while still inside it.
	FinishCallback = Callback;
	JumpCallback = InJumpCallback;
	LocalContext = Context;
	RunActionWithinContext(Context);
}

void UHV_DialogueAction::RunActionWithinContext(AActor* Context)
{
	ProcessImplementableEvent<void, AActor*>(this, TEXT("RunActionWithinContext"), Context);
}

void UHV_DialogueAction::FinishAction()
{
	FinishCallback.ExecuteIfBound();
	FinishCallback.Unbind();
	JumpCallback.Unbind();
}

void UHV_DialogueAction::JumpToDialogue(UHV_DialogueData* DialogueToJumpTo, bool bSkipGreeting)
{
	JumpCallback.ExecuteIfBound(DialogueToJumpTo, bSkipGreeting);
	// The finish callback is dropped without running, so a jump is not also reported as a normal
	// finish.
	FinishCallback.Unbind();
	JumpCallback.Unbind();
}

UWorld* UHV_DialogueAction::GetWorld() const
{
	// The class default object belongs to no level, so it reports no world.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	if (LocalContext != nullptr && !LocalContext->IsPendingKill())
	{
		return LocalContext->GetWorld();
	}
	// Before RunAction, or once the context actor is pending kill, the world comes from the object
	// that contains this action.
	const UObject* const Outer = GetOuter();
	return Outer != nullptr ? Outer->GetWorld() : nullptr;
}

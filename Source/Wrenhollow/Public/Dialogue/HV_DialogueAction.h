#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class AActor;
class UHV_DialogueData;

/** Reports that a dialogue action has finished. */
DECLARE_DYNAMIC_DELEGATE(FDialogueActionEvent);

/** Asks the dialogue to jump to another dialogue. */
DECLARE_DYNAMIC_DELEGATE_TwoParams(FDialogueJumpEvent, UHV_DialogueData*, DialogueToJumpTo, bool, bSkipGreeting);

/**
 * A step a dialogue runs, written in script: RunAction hands it its context
 * actor and callbacks and raises RunActionWithinContext; the script ends it
 * with FinishAction or JumpToDialogue, after which both callbacks are
 * dropped and further ends do nothing. Its world is the context actor's, so
 * world-context script nodes work inside actions.
 */
UCLASS(Abstract, Blueprintable)
class WRENHOLLOW_API UHV_DialogueAction : public UObject
{
	DECLARE_UCLASS(UHV_DialogueAction, UObject)
public:
	/** Stores the callbacks and Context, then raises RunActionWithinContext(Context). */
	UFUNCTION(BlueprintCallable)
	void RunAction(AActor* Context, FDialogueActionEvent Callback, FDialogueJumpEvent JumpCallback);

	/** Script: performs the action. */
	UFUNCTION(BlueprintImplementableEvent)
	void RunActionWithinContext(AActor* Context);

	/** Calls the finish callback when it is bound to a live handler, then drops both callbacks. */
	UFUNCTION(BlueprintCallable)
	void FinishAction();

	/** Calls the jump callback when it is bound to a live handler, then drops both callbacks. */
	UFUNCTION(BlueprintCallable)
	void JumpToDialogue(UHV_DialogueData* DialogueToJumpTo, bool bSkipGreeting);

	/** None for the class default object; else the context actor's world, else the outer's. */
	UWorld* GetWorld() const override;

private:
	UPROPERTY()
	AActor* LocalContext = nullptr;

	FDialogueActionEvent FinishCallback;
	FDialogueJumpEvent JumpCallback;
};

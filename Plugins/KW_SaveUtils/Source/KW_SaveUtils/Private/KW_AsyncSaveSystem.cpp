/*
 * Saves game objects in the background while keeping saves to one slot in request order. Each
 * request is copied into an operation, and a worker task hands the copy to the engine's
 * asynchronous save. SlotsHandingOff has an entry for a slot while such a task is under way, and
 * later requests for that slot wait in it until the game thread hears of the hand-off.
 * RunningSaveOps tracks operations up to FinishOperation and decides CurrentlyWritingSave.
 */
#include "KW_AsyncSaveSystem.h"

#include "Async/Async.h"
#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"

IMPLEMENT_UCLASS(UKW_AsyncSaveSystem, "/Script/KW_SaveUtils")
{
	Builder.Function(TEXT("KW_AsyncSaveGameToSlot"), &UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot,
					 FUNC_BlueprintCallable,
					 {TEXT("SaveGameObject"), TEXT("SlotName"), TEXT("UserIndex"), TEXT("Callback")});
	Builder.Property(TEXT("CurrentlyWritingSave"), &UKW_AsyncSaveSystem::CurrentlyWritingSave,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("RunningSaveOps"), &UKW_AsyncSaveSystem::RunningSaveOps);
}

void UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(USaveGame* SaveGameObject, FString SlotName, const int32 UserIndex,
												 FKW_OnAsyncHandleSaveGame Callback)
{
	UKW_AsyncSaveSystem* const System = Get();
	// A rejected request reports false before this function returns, whereas an accepted one
	// reports later.
	if (SaveGameObject == nullptr || SaveGameObject->IsPendingKill() || System == nullptr)
	{
		Callback.ExecuteIfBound(false);
		return;
	}
	UKW_AsyncSaveGameOperation* const Operation = System->BeginOperation(SaveGameObject, Callback);
	System->StartOrQueueSaveTask(SlotName, FSaveStep{Operation->TempSave, UserIndex, Operation});
}

// Take saves A, B and C to one slot in quick succession: A adds an empty waiting list and starts,
// B and C join the list. A's hand-off starts B, B's starts C, and C's finds the list empty and
// removes the entry. Other slots are not held up.
void UKW_AsyncSaveSystem::StartOrQueueSaveTask(const FString& SlotName, const FSaveStep& Step)
{
	if (TArray<FSaveStep>* const Waiting = SlotsHandingOff.Find(SlotName))
	{
		Waiting->Add(Step);
		return;
	}
	SlotsHandingOff.Add(SlotName);
	StartSaveTask(SlotName, Step);
}

void UKW_AsyncSaveSystem::StartSaveTask(const FString& SlotName, const FSaveStep& Step)
{
	TWeakObjectPtr<UKW_AsyncSaveSystem> WeakSystem(this);
	Async(EAsyncExecution::TaskGraph, [WeakSystem, SlotName, Step]()
		  { RunSaveTask(WeakSystem, Step.Copy, SlotName, Step.UserIndex, Step.Operation); });
}

void UKW_AsyncSaveSystem::OnSaveTaskHandedOff(const FString& SlotName)
{
	TArray<FSaveStep>* const Waiting = SlotsHandingOff.Find(SlotName);
	if (Waiting == nullptr)
	{
		return;
	}
	if (Waiting->IsEmpty())
	{
		SlotsHandingOff.Remove(SlotName);
		return;
	}
	// Copied out because RemoveAt would invalidate a reference. The slot's entry stays in the map,
	// so requests arriving now still queue behind this one.
	const FSaveStep Next = (*Waiting)[0];
	Waiting->RemoveAt(0);
	StartSaveTask(SlotName, Next);
}

UKW_AsyncSaveGameOperation* UKW_AsyncSaveSystem::BeginOperation(USaveGame* SaveGameObject,
																const FKW_OnAsyncHandleSaveGame& Callback)
{
	UKW_AsyncSaveGameOperation* const Operation = NewObject<UKW_AsyncSaveGameOperation>(GetTransientPackage());
	Operation->CompletedEvent = Callback;
	// A name of its own: a shared "TempSaveObject" would let the next save
	// replace this copy in place while it is being written.
	UClass* const SaveClass = SaveGameObject->GetClass();
	const FName CopyName = MakeUniqueObjectName(GetTransientPackage(), SaveClass, TEXT("TempSaveObject"));
	// The original serves as template, so its property values are taken now and later changes to
	// them do not reach the copy.
	Operation->TempSave = NewObject<USaveGame>(GetTransientPackage(), SaveClass, CopyName, RF_NoFlags, SaveGameObject);
	// The list and TempSave are both registered properties, so the operation and its copy stay
	// reachable while the worker holds raw pointers.
	RunningSaveOps.Add(Operation);
	CurrentlyWritingSave = true;
	return Operation;
}

// Runs on a worker thread, so completion of a rejected copy and the hand-off notice are posted to
// the game thread. The notice is sent on both branches; otherwise a failed step would leave its
// slot's waiting saves stuck.
void UKW_AsyncSaveSystem::RunSaveTask(TWeakObjectPtr<UKW_AsyncSaveSystem> System, USaveGame* Copy,
									  const FString& SlotName, int32 UserIndex, UKW_AsyncSaveGameOperation* Operation)
{
	TWeakObjectPtr<UKW_AsyncSaveGameOperation> WeakOperation(Operation);
	if (!System.IsValid() || Copy == nullptr || Copy->IsPendingKill())
	{
		// Completing with false keeps the promise of one callback and lets the flag drop.
		AsyncTask(ENamedThreads::GameThread,
				  [WeakOperation, SlotName, UserIndex]()
				  {
					  if (UKW_AsyncSaveGameOperation* const Pending = WeakOperation.Get())
					  {
						  Pending->OnSaveGameCompleted(SlotName, UserIndex, false);
					  }
				  });
	}
	else
	{
		UGameplayStatics::AsyncSaveGameToSlot(
			Copy, SlotName, UserIndex,
			FAsyncSaveGameToSlotDelegate::CreateUObject(Operation, &UKW_AsyncSaveGameOperation::OnSaveGameCompleted));
	}
	// Only now, with the write queued behind the earlier ones, may the slot's next save be handed over.
	AsyncTask(ENamedThreads::GameThread,
			  [System, SlotName]()
			  {
				  if (UKW_AsyncSaveSystem* const Live = System.Get())
				  {
					  Live->OnSaveTaskHandedOff(SlotName);
				  }
			  });
}

void UKW_AsyncSaveSystem::FinishOperation(UKW_AsyncSaveGameOperation* Operation)
{
	if (UKW_AsyncSaveSystem* const System = Get())
	{
		System->RunningSaveOps.Remove(Operation);
		// With two saves running, the first to finish leaves one entry and the flag stays true; it
		// drops with the last.
		System->CurrentlyWritingSave = !System->RunningSaveOps.IsEmpty();
	}
	if (Operation != nullptr)
	{
		Operation->ConditionalBeginDestroy();
	}
}

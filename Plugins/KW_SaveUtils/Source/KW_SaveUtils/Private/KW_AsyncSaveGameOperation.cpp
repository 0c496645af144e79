/*
 * Ends one asynchronous save on the game thread. A completion reported from another thread is
 * posted over; there the callback runs, the temporary copy is released and a later task takes the
 * operation off the save system's list.
 */
#include "KW_AsyncSaveGameOperation.h"

#include "Async/Async.h"
#include "GameFramework/SaveGame.h"
#include "KW_AsyncSaveSystem.h"

IMPLEMENT_UCLASS(UKW_AsyncSaveGameOperation, "/Script/KW_SaveUtils")
{
	Builder.Property(TEXT("TempSave"), &UKW_AsyncSaveGameOperation::TempSave);
	Builder.Property(TEXT("CompletedEvent"), &UKW_AsyncSaveGameOperation::CompletedEvent);
}

void UKW_AsyncSaveGameOperation::OnSaveGameCompleted(const FString& SlotName, const int32 UserIndex, bool bSuccess)
{
	if (!IsInGameThread())
	{
		// A weak pointer, so an operation destroyed before the task runs is skipped.
		TWeakObjectPtr<UKW_AsyncSaveGameOperation> WeakThis(this);
		AsyncTask(ENamedThreads::GameThread,
				  [WeakThis, SlotName, UserIndex, bSuccess]()
				  {
					  if (UKW_AsyncSaveGameOperation* const Operation = WeakThis.Get())
					  {
						  Operation->OnSaveGameCompleted(SlotName, UserIndex, bSuccess);
					  }
				  });
		return;
	}
	CompletedEvent.ExecuteIfBound(bSuccess);
	if (TempSave != nullptr)
	{
		TempSave->ConditionalBeginDestroy();
		TempSave = nullptr;
	}
	CompletedEvent.Unbind();
	// Later, not inside this call: the engine's report may still be on the stack.
	TWeakObjectPtr<UKW_AsyncSaveGameOperation> WeakThis(this);
	// FinishOperation runs even when the operation is gone and then receives null, so the busy
	// flag is still recomputed.
	AsyncTask(ENamedThreads::GameThread, [WeakThis]() { UKW_AsyncSaveSystem::FinishOperation(WeakThis.Get()); });
}

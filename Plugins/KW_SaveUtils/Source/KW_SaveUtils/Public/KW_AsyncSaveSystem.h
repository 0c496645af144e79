#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "KW_AsyncSaveGameOperation.h"
#include "Subsystems/EngineSubsystem.h"
#include "UObject/WeakObjectPtrTemplates.h"

class USaveGame;

/**
 * Saves copies of save-game objects without stalling the game thread: the
 * copy is made at once on the game thread, serialised on a task-graph
 * worker and written by the engine's asynchronous slot save; the caller's
 * callback runs exactly once, on the game thread, with the outcome.
 * CurrentlyWritingSave is true exactly while an operation runs. The list
 * and the flag are touched on the game thread only.
 *
 * Saves of one slot reach the disk in the order they were started: a slot's
 * next worker step starts only once the one before it has handed its copy to
 * the engine, whose write queue keeps that order. Saves of different slots
 * do not wait for each other.
 */
UCLASS()
class KW_SAVEUTILS_API UKW_AsyncSaveSystem : public UEngineSubsystem
{
	DECLARE_UCLASS(UKW_AsyncSaveSystem, UEngineSubsystem)
public:
	/** The engine's instance; null while no engine runs. */
	static UKW_AsyncSaveSystem* Get()
	{
		return GEngine != nullptr ? GEngine->GetEngineSubsystem<UKW_AsyncSaveSystem>() : nullptr;
	}

	/**
	 * Writes a copy of SaveGameObject to the slot. A null or dying object runs
	 * Callback with false before returning and starts nothing; the caller's
	 * object is never touched after this call.
	 */
	UFUNCTION(BlueprintCallable)
	static void KW_AsyncSaveGameToSlot(USaveGame* SaveGameObject, FString SlotName, const int32 UserIndex,
									   FKW_OnAsyncHandleSaveGame Callback);

	/**
	 * The worker step: hands the copy to the engine's asynchronous slot save,
	 * then tells the subsystem on the game thread that the slot's next step
	 * may start. When the subsystem is gone or the copy is null or dying it
	 * writes nothing and completes the operation with false on the game
	 * thread, so the callback still runs once and the flag can drop.
	 */
	static void RunSaveTask(TWeakObjectPtr<UKW_AsyncSaveSystem> System, USaveGame* Copy, const FString& SlotName,
							int32 UserIndex, UKW_AsyncSaveGameOperation* Operation);

	/** Game thread: removes Operation from the list, recomputes the flag and destroys the operation. */
	static void FinishOperation(UKW_AsyncSaveGameOperation* Operation);

	/**
	 * Game thread, steps before the worker: the operation with its copy of
	 * SaveGameObject (a name of its own under the transient package), listed
	 * and the flag set.
	 */
	UKW_AsyncSaveGameOperation* BeginOperation(USaveGame* SaveGameObject, const FKW_OnAsyncHandleSaveGame& Callback);

	/** True exactly while RunningSaveOps is not empty. */
	UPROPERTY(BlueprintReadOnly)
	bool CurrentlyWritingSave = false;

	/** The running operations in start order; keeps them and their copies alive. */
	UPROPERTY()
	TArray<UKW_AsyncSaveGameOperation*> RunningSaveOps;

private:
	/** What a worker step needs besides the slot; the copy and the operation are kept alive by RunningSaveOps. */
	struct FSaveStep
	{
		USaveGame* Copy = nullptr;
		int32 UserIndex = 0;
		UKW_AsyncSaveGameOperation* Operation = nullptr;
	};

	/** Starts Step at once when no step of SlotName is on its way to the engine, else queues it behind. */
	void StartOrQueueSaveTask(const FString& SlotName, const FSaveStep& Step);

	void StartSaveTask(const FString& SlotName, const FSaveStep& Step);

	/** Game thread: the step of SlotName on its way has handed its copy over; starts the slot's next one. */
	void OnSaveTaskHandedOff(const FString& SlotName);

	/**
	 * Slots with a worker step on its way to the engine, each with the steps
	 * started after it, in start order. Game thread only.
	 */
	TMap<FString, TArray<FSaveStep>> SlotsHandingOff;
};

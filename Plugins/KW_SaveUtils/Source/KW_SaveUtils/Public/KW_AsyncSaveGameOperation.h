#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class USaveGame;

/** The outcome of one asynchronous save, for the script that started it. */
DECLARE_DYNAMIC_DELEGATE_OneParam(FKW_OnAsyncHandleSaveGame, bool, bSuccess);

/** Declared for scripts; no property or function uses it. */
DECLARE_DYNAMIC_DELEGATE_OneParam(FKW_SavedGameCallback, bool, Success);

/**
 * One running asynchronous save: holds the private copy being written and
 * the caller's callback. Completing runs the callback once on the game
 * thread, destroys the copy and queues the operation's removal from
 * UKW_AsyncSaveSystem.
 */
UCLASS()
class KW_SAVEUTILS_API UKW_AsyncSaveGameOperation : public UObject
{
	DECLARE_UCLASS(UKW_AsyncSaveGameOperation, UObject)
public:
	/** The copy being written; null once completed. */
	UPROPERTY()
	USaveGame* TempSave = nullptr;

	/** The caller's callback; unbound once it has run. */
	UPROPERTY()
	FKW_OnAsyncHandleSaveGame CompletedEvent;

	/**
	 * The engine's report of the write. Called off the game thread (a failure
	 * reported at once on the worker), it moves itself to the game thread.
	 */
	virtual void OnSaveGameCompleted(const FString& SlotName, const int32 UserIndex, bool bSuccess);
};

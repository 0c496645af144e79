// The latent action manager: every pending latent action, keyed by the
// object that started it and the node's UUID. Processing rules: each action
// is updated once per frame; one added in frame N is first updated in frame
// N+1; the links an update triggers run after the object's updates, once the
// finished actions are gone; removal for an object is deferred to its next
// processing, where the actions it had at the call are aborted and deleted
// without firing (actions added after the call stay). The world skips
// processing while paused.
#pragma once

#include "CoreMinimal.h"
#include "LatentActions.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"

/** What a latent script call passes so that the action can resume the caller. */
USTRUCT(BlueprintType)
struct ENGINE_API FLatentActionInfo
{
	DECLARE_USTRUCT(FLatentActionInfo)

	FLatentActionInfo() = default;
	FLatentActionInfo(int32 InLinkage, int32 InUUID, const TCHAR* InFunctionName, UObject* InCallbackTarget)
		: Linkage(InLinkage), UUID(InUUID), ExecutionFunction(InFunctionName), CallbackTarget(InCallbackTarget)
	{
	}

	/** The resume point passed to ExecutionFunction. */
	UPROPERTY()
	int32 Linkage = INDEX_NONE;

	/** The node's id, unique within the calling object. */
	UPROPERTY()
	int32 UUID = INDEX_NONE;

	/** The function of CallbackTarget that resumes the caller. */
	UPROPERTY()
	FName ExecutionFunction;

	UPROPERTY()
	UObject* CallbackTarget = nullptr;
};

class ENGINE_API FLatentActionManager
{
public:
	FLatentActionManager() = default;
	FLatentActionManager(const FLatentActionManager&) = delete;
	FLatentActionManager& operator=(const FLatentActionManager&) = delete;
	/** Deletes every action left, without notifications. */
	~FLatentActionManager();

	/** The first action of Object with UUID, as a T, or null. Actions waiting for removal are still found. */
	template <typename T>
	T* FindExistingAction(UObject* InActionObject, int32 UUID) const
	{
		return static_cast<T*>(FindAction(InActionObject, UUID));
	}

	/** Adds an action; the manager owns it from here. */
	void AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction);

	/** Aborts the actions the object has now at its next processing; actions added later stay. */
	void RemoveActionsForObject(TWeakObjectPtr<UObject> InObject);

	/** Every pending action of the object, in the order added. */
	TArray<FPendingLatentAction*> GetActionsForObject(const UObject* InObject) const;

	/** How many actions the object has pending. */
	int32 GetNumActionsForObject(const UObject* InObject) const;

	/** Updates the actions of InObject (of every object when null) once this frame. */
	void ProcessLatentActions(UObject* InObject, float DeltaTime);

private:
	struct FActionEntry
	{
		int32 UUID;
		FPendingLatentAction* Action;
		/** The frame it was added in; it is not updated in that frame. */
		uint64 AddedFrame;
		/** Removal was asked for while the action was pending: it is aborted at the next processing. */
		bool bAbortRequested = false;
	};
	struct FObjectActions
	{
		FWeakObjectPtr Object;
		TArray<FActionEntry> Actions;
		uint64 ProcessedFrame = ~uint64(0);
		bool bRemovalRequested = false;
	};

	FPendingLatentAction* FindAction(const UObject* InActionObject, int32 UUID) const;
	/** Processes one object's entry; false when the entry is to be dropped. */
	bool TickLatentActionForObject(FObjectActions& Entry, float DeltaTime);
	/** Aborts and deletes the entry's actions marked for removal. */
	void AbortRequested(FObjectActions& Entry);
	/** The entry's object is gone: every action is told so and deleted. */
	void DeleteForDestroyedObject(FObjectActions& Entry);

	TMap<const UObject*, FObjectActions> ObjectToActions;
	/** The objects of the pass being run, kept to avoid an allocation per frame. */
	TArray<const UObject*> ObjectsThisPass;
};

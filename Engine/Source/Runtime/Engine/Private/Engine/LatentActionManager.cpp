/*
 * Keeps pending latent actions per object, updates them at most once per frame and fires the
 * script links they ask for. AddNewAction hands an action to the manager, which deletes it when it
 * finishes, is aborted, loses its object or the manager itself goes. ProcessLatentActions picks
 * the objects and ticks each one's list, dropping the map entry once nothing is left in it. Links
 * are gathered in one FLatentResponse during the updates and run after them.
 * RemoveActionsForObject only flags actions; the next tick of that object aborts and deletes them.
 */
#include "Engine/LatentActionManager.h"

#include "Engine/Engine.h"
#include "UObject/Object.h"

IMPLEMENT_USTRUCT(FLatentActionInfo, "/Script/Engine")
{
	Builder.Property(TEXT("Linkage"), &FLatentActionInfo::Linkage);
	Builder.Property(TEXT("UUID"), &FLatentActionInfo::UUID);
	Builder.Property(TEXT("ExecutionFunction"), &FLatentActionInfo::ExecutionFunction);
	Builder.Property(TEXT("CallbackTarget"), &FLatentActionInfo::CallbackTarget);
}

FLatentResponse& FLatentResponse::TriggerLink(FName ExecutionFunction, int32 LinkID,
											  const FWeakObjectPtr& InCallbackTarget)
{
	// INDEX_NONE stands for no link to follow, so nothing is queued and the call still chains.
	if (LinkID != INDEX_NONE)
	{
		LinksToExecute.Add(FExecutionInfo{ExecutionFunction, LinkID, InCallbackTarget});
	}
	return *this;
}

FLatentActionManager::~FLatentActionManager()
{
	for (TPair<const UObject*, FObjectActions>& Pair : ObjectToActions)
	{
		for (const FActionEntry& Entry : Pair.Value.Actions)
		{
			// Plain deletion: neither NotifyActionAborted nor NotifyObjectDestroyed is called on
			// this path.
			delete Entry.Action;
		}
	}
}

FPendingLatentAction* FLatentActionManager::FindAction(const UObject* InActionObject, int32 UUID) const
{
	const FObjectActions* const Entry = ObjectToActions.Find(InActionObject);
	// The key is only an address; the weak pointer tells whether the entry still belongs to a
	// living object.
	if (Entry == nullptr || !Entry->Object.IsValid())
	{
		return nullptr;
	}
	for (const FActionEntry& Action : Entry->Actions)
	{
		if (Action.UUID == UUID)
		{
			return Action.Action;
		}
	}
	return nullptr;
}

void FLatentActionManager::AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction)
{
	check(NewAction != nullptr);
	FObjectActions& Entry = ObjectToActions.FindOrAdd(InActionObject);
	// Get(true) also returns an object that is pending kill, so such an object keeps its entry. A
	// fresh entry from FindOrAdd holds a null pointer and takes this branch too, with no actions
	// to delete.
	if (Entry.Object.Get(true) != InActionObject)
	{
		// A new object at the address of one that died: its leftovers go first.
		DeleteForDestroyedObject(Entry);
		Entry = FObjectActions();
		Entry.Object = FWeakObjectPtr(InActionObject);
	}
	// Stamped with the current frame: an action added in frame 100 is first updated in frame 101
	// or later.
	Entry.Actions.Add(FActionEntry{UUID, NewAction, GFrameCounter, false});
}

void FLatentActionManager::RemoveActionsForObject(TWeakObjectPtr<UObject> InObject)
{
	FObjectActions* const Entry = ObjectToActions.Find(InObject.Get());
	if (Entry == nullptr || Entry->Actions.Num() == 0)
	{
		return;
	}
	for (FActionEntry& Action : Entry->Actions)
	{
		// Flagged, not deleted, so an action may request this from inside its own update. Flagged
		// actions are still found and counted until the next tick; ones added after this call
		// carry no flag and survive it.
		Action.bAbortRequested = true;
	}
	Entry->bRemovalRequested = true;
}

TArray<FPendingLatentAction*> FLatentActionManager::GetActionsForObject(const UObject* InObject) const
{
	TArray<FPendingLatentAction*> Result;
	const FObjectActions* const Entry = ObjectToActions.Find(InObject);
	if (Entry != nullptr && Entry->Object.IsValid())
	{
		for (const FActionEntry& Action : Entry->Actions)
		{
			Result.Add(Action.Action);
		}
	}
	return Result;
}

int32 FLatentActionManager::GetNumActionsForObject(const UObject* InObject) const
{
	const FObjectActions* const Entry = ObjectToActions.Find(InObject);
	return Entry != nullptr && Entry->Object.IsValid() ? Entry->Actions.Num() : 0;
}

void FLatentActionManager::ProcessLatentActions(UObject* InObject, float DeltaTime)
{
	// Keys first: links may add actions for other objects while the pass runs.
	ObjectsThisPass.Reset();
	if (InObject != nullptr)
	{
		ObjectsThisPass.Add(InObject);
	}
	else
	{
		for (const TPair<const UObject*, FObjectActions>& Pair : ObjectToActions)
		{
			ObjectsThisPass.Add(Pair.Key);
		}
	}
	for (int32 Index = 0; Index < ObjectsThisPass.Num(); ++Index)
	{
		const UObject* const Object = ObjectsThisPass[Index];
		// Looked up by key on each turn, because links run for an earlier object can rehash the
		// map and move the entries.
		FObjectActions* const Entry = ObjectToActions.Find(Object);
		if (Entry != nullptr && !TickLatentActionForObject(*Entry, DeltaTime))
		{
			ObjectToActions.Remove(Object);
		}
	}
}

bool FLatentActionManager::TickLatentActionForObject(FObjectActions& Entry, float DeltaTime)
{
	if (!Entry.Object.IsValid())
	{
		DeleteForDestroyedObject(Entry);
		return false;
	}
	if (Entry.bRemovalRequested)
	{
		AbortRequested(Entry);
		if (Entry.Actions.Num() == 0)
		{
			return false;
		}
	}
	// A second pass in the same frame still carries out the aborts above, but updates nothing and
	// runs no links.
	if (Entry.ProcessedFrame == GFrameCounter)
	{
		return true;
	}
	Entry.ProcessedFrame = GFrameCounter;

	FLatentResponse Response(DeltaTime);
	// By index: an update may add actions to this very list.
	for (int32 Index = 0; Index < Entry.Actions.Num();)
	{
		// A copy, since the list may reallocate while the action updates.
		const FActionEntry Action = Entry.Actions[Index];
		if (Action.AddedFrame == GFrameCounter)
		{
			++Index;
			continue;
		}
		// One response serves the whole list: the removal flag is cleared for each action, while
		// the links pile up in order.
		Response.bRemoveAction = false;
		Action.Action->UpdateOperation(Response);
		if (Response.bRemoveAction)
		{
			Entry.Actions.RemoveAt(Index);
			delete Action.Action;
		}
		else
		{
			++Index;
		}
	}
	const UObject* const Key = Entry.Object.Get();
	// After the updates: a link may add or remove actions, even rehash the map (Entry may move).
	for (const FLatentResponse::FExecutionInfo& Link : Response.LinksToExecute)
	{
		UObject* const Target = Link.CallbackTarget.Get();
		UFunction* const Function = Target != nullptr ? Target->FindFunction(Link.ExecutionFunction) : nullptr;
		if (Function != nullptr)
		{
			int32 Linkage = Link.LinkID;
			Target->ProcessEvent(Function, &Linkage);
		}
	}
	// An action added by a link counts here and keeps the map entry alive.
	const FObjectActions* const After = ObjectToActions.Find(Key);
	return After != nullptr && After->Actions.Num() > 0;
}

void FLatentActionManager::AbortRequested(FObjectActions& Entry)
{
	Entry.bRemovalRequested = false;
	for (int32 Index = 0; Index < Entry.Actions.Num();)
	{
		const FActionEntry Action = Entry.Actions[Index];
		if (!Action.bAbortRequested)
		{
			++Index;
			continue;
		}
		// Out of the list before the notification, so a lookup made from inside it no longer finds
		// this action. Index stays put because the next entry slides into its place.
		Entry.Actions.RemoveAt(Index);
		Action.Action->NotifyActionAborted();
		delete Action.Action;
	}
}

void FLatentActionManager::DeleteForDestroyedObject(FObjectActions& Entry)
{
	for (const FActionEntry& Action : Entry.Actions)
	{
		Action.Action->NotifyObjectDestroyed();
		delete Action.Action;
	}
	Entry.Actions.Empty();
}

/*
 * Decides which streamed levels are visible and moves towards that state one level at a time.
 * Level lists are pushed onto a normal and a trigger stack; Rebuild picks one winner, ApplyNames
 * turns its names into a queue of show and hide actions, and Tick works through the queue. A flush
 * sends the whole queue at once, and Tick then watches it until each level has arrived. StartUp
 * has to run first, because levels without an entry are passed over.
 */
#include "Levels/HV_LevelManager.h"

#include "Core/HV_GameModeCore.h"
#include "Engine/Engine.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Levels/HV_LevelList.h"
#include "Levels/HV_LevelManagerEntry.h"
#include "Levels/HV_WaitForLevelManagementAction.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"

namespace
{
const TCHAR* const LevelInstanceMarker = TEXT("LevelInstance");
const TCHAR* const PlayInEditorPrefix = TEXT("UEDPIE_");
const TCHAR* const ZovavovoStateName = TEXT("ZovavovoEventState");
const TCHAR* const InvalidListMessage = TEXT("Tried to add an invalid level list to the level manager stack!");
constexpr float InvalidListMessageSeconds = 15.0f;

// Compares whole names, unlike IsWanted, which accepts a fragment anywhere in a package name.
bool ContainsIgnoringCase(const TArray<FString>& Names, const FString& Name)
{
	return Names.ContainsByPredicate([&Name](const FString& Each)
									 { return Each.Equals(Name, ESearchCase::IgnoreCase); });
}

// Order counts: the same names in another order are unequal, and ApplyNames then builds a new
// queue.
bool EqualIgnoringCase(const TArray<FString>& A, const TArray<FString>& B)
{
	if (A.Num() != B.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < A.Num(); ++Index)
	{
		if (!A[Index].Equals(B[Index], ESearchCase::IgnoreCase))
		{
			return false;
		}
	}
	return true;
}

/** A level is wanted when its package name contains one of the fragments, ignoring case. */
bool IsWanted(const ULevelStreaming* Level, const TArray<FString>& Names)
{
	const FString PackageName = Level->GetWorldAssetPackageName();
	return Names.ContainsByPredicate([&PackageName](const FString& Fragment)
									 { return PackageName.Contains(Fragment, ESearchCase::IgnoreCase); });
}

// Looks at the level's actual visibility, not at what was requested, so it stays false while
// streaming is under way. Entry must not be null; an entry without a level never counts as
// arrived.
bool HasReachedTarget(const FHV_LevelManagerAction& Action)
{
	const ULevelStreaming* const Level = Action.Entry->Level;
	return Level != nullptr && Level->IsLevelVisible() == !Action.bHide;
}
} // namespace

IMPLEMENT_UCLASS(AHV_LevelManager, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("GetLevelManager"), &AHV_LevelManager::GetLevelManager,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final, {TEXT("WorldContextObject")});
	Builder.Function(TEXT("AddLevelListToStack"), &AHV_LevelManager::AddLevelListToStack,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("List"), TEXT("bTrigger"), TEXT("bOverridePriority"),
					  TEXT("PriorityOverride")});
	Builder.Function(TEXT("RemoveLevelListFromStack"), &AHV_LevelManager::RemoveLevelListFromStack,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("List"), TEXT("bTrigger"), TEXT("bOverridePriority"),
					  TEXT("PriorityOverride")});
	Builder.Function(TEXT("ClearTriggerLevelLists"), &AHV_LevelManager::ClearTriggerLevelLists,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final, {TEXT("WorldContextObject")});
	Builder.Function(TEXT("RunPriorityLoad"), &AHV_LevelManager::RunPriorityLoad,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("List"), TEXT("bMoveToTriggerListAfterFinished")});
	Builder.Function(TEXT("SetFreezeLevelListUpdates"), &AHV_LevelManager::SetFreezeLevelListUpdates,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final, {TEXT("WorldContextObject"), TEXT("bFreeze")});
	Builder.Function(TEXT("FlushLevelManagerActions"), &AHV_LevelManager::FlushLevelManagerActions,
					 FUNC_BlueprintCallable | FUNC_Static | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("bBlocking")});
	Builder.Function(TEXT("IsProcessingLevelChanges"), &AHV_LevelManager::IsProcessingLevelChanges,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static | FUNC_Final,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("HV_WaitForLevelManagement"), &AHV_LevelManager::HV_WaitForLevelManagement,
					 FUNC_BlueprintCallable | FUNC_Latent | FUNC_Static | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Mode"), TEXT("LatentInfo")});
	// The functions above are static and find the manager through a context object; from here on
	// they are called on the manager itself.
	Builder.Function(TEXT("StartUp"), &AHV_LevelManager::StartUp, FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("CacheSafeLocationState"), &AHV_LevelManager::CacheSafeLocationState,
					 FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("GetSafeLocationSuspendState"), &AHV_LevelManager::GetSafeLocationSuspendState,
					 FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("RestoreSafeLocationState"), &AHV_LevelManager::RestoreSafeLocationState,
					 FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("RestoreFromSuspendState"), &AHV_LevelManager::RestoreFromSuspendState,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("StateToRestore")});
	Builder.Property(TEXT("OnLevelStartToRemove"), &AHV_LevelManager::OnLevelStartToRemove, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnLevelBecameVisible"), &AHV_LevelManager::OnLevelBecameVisible, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnLevelLoadingFinished"), &AHV_LevelManager::OnLevelLoadingFinished,
					 CPF_BlueprintAssignable);
	Builder.Property(TEXT("bDisableLevelManagement"), &AHV_LevelManager::bDisableLevelManagement,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ActiveList"), &AHV_LevelManager::ActiveList);
	Builder.Property(TEXT("OceanBlockerName"), &AHV_LevelManager::OceanBlockerName, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ZovavovoLevelName"), &AHV_LevelManager::ZovavovoLevelName, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bNextActionIsFlush"), &AHV_LevelManager::bNextActionIsFlush, CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("bRebuildListAfterFlush"), &AHV_LevelManager::bRebuildListAfterFlush,
					 CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("FlushActions"), &AHV_LevelManager::FlushActions);
	Builder.Property(TEXT("LevelListStack"), &AHV_LevelManager::LevelListStack);
	Builder.Property(TEXT("TriggerLevelListStack"), &AHV_LevelManager::TriggerLevelListStack);
	Builder.Property(TEXT("PriorityLoadList"), &AHV_LevelManager::PriorityLoadList);
	Builder.Property(TEXT("Entries"), &AHV_LevelManager::Entries);
	Builder.Property(TEXT("OceanBlockerEntry"), &AHV_LevelManager::OceanBlockerEntry);
	Builder.Property(TEXT("Actions"), &AHV_LevelManager::Actions);
	Builder.Property(TEXT("ActiveAction"), &AHV_LevelManager::ActiveAction);
	Builder.Property(TEXT("SafeLocLevelListStack"), &AHV_LevelManager::SafeLocLevelListStack);
	Builder.Property(TEXT("SafeLocTriggerLevelListStack"), &AHV_LevelManager::SafeLocTriggerLevelListStack);
	Builder.Property(TEXT("bCurrentlyProcessingCached"), &AHV_LevelManager::bCurrentlyProcessingCached);
}

AHV_LevelManager::AHV_LevelManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

AHV_LevelManager* AHV_LevelManager::GetLevelManager(UObject* WorldContextObject)
{
	UWorld* const World = WorldContextObject != nullptr && GEngine != nullptr
							  ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
							  : nullptr;
	// The game mode exists only where the world has authority, so on a network client this yields
	// null. The static stack, freeze and flush calls then do nothing, and IsProcessingLevelChanges
	// answers false.
	AHV_GameModeCore* const GameMode = World != nullptr ? World->GetAuthGameMode<AHV_GameModeCore>() : nullptr;
	return GameMode != nullptr ? GameMode->GetLevelManager() : nullptr;
}

void AHV_LevelManager::AddLevelListToStack(UObject* WorldContextObject, UHV_LevelList* List, bool bTrigger,
										   bool bOverridePriority, int32 PriorityOverride)
{
	if (AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject))
	{
		Manager->PushLevelList(List, bTrigger, bOverridePriority, PriorityOverride);
	}
}

void AHV_LevelManager::RemoveLevelListFromStack(UObject* WorldContextObject, UHV_LevelList* List, bool bTrigger,
												bool bOverridePriority, int32 PriorityOverride)
{
	if (AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject))
	{
		Manager->PopLevelList(List, bTrigger, bOverridePriority, PriorityOverride);
	}
}

void AHV_LevelManager::ClearTriggerLevelLists(UObject* WorldContextObject)
{
	if (AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject))
	{
		Manager->TriggerLevelListStack.Empty();
		// Rebuilds at once, even during a flush. If no list is left to choose, the levels last
		// asked for stay as they are.
		Manager->Rebuild();
	}
}

void AHV_LevelManager::RunPriorityLoad(UObject* WorldContextObject, UHV_LevelList* List,
									   bool bMoveToTriggerListAfterFinished)
{
	if (AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject))
	{
		// This list beats both stacks whatever their priorities, until Tick finds the queue empty.
		// Passing null drops a running priority load and returns the choice to the stacks.
		Manager->PriorityLoadList = List;
		Manager->bMoveToTriggerListAfterFinished = bMoveToTriggerListAfterFinished;
		Manager->Rebuild();
	}
}

void AHV_LevelManager::SetFreezeLevelListUpdates(UObject* WorldContextObject, bool bFreeze)
{
	if (AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject))
	{
		// Freezing stops new names from being applied, but the stacks still change and actions
		// already queued still run. Unfreezing does not rebuild by itself; the next rebuild
		// catches up.
		Manager->bFreezeLevelListUpdates = bFreeze;
	}
}

void AHV_LevelManager::FlushLevelManagerActions(UObject* WorldContextObject, bool bBlocking)
{
	AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject);
	if (Manager == nullptr)
	{
		return;
	}
	if (bBlocking)
	{
		// The requests must be sent before streaming is flushed, otherwise the flush would have no
		// visibility changes to complete. FlushActions is not emptied here; a later Tick checks it
		// and announces the shown levels.
		Manager->StartFlush();
		Manager->GetWorld()->FlushLevelStreaming(EFlushLevelStreamingType::Full);
	}
	else if (Manager->FlushActions.IsEmpty())
	{
		// Tick starts the flush once the active action is done. A request made while a flush is
		// still being watched is dropped.
		Manager->bNextActionIsFlush = true;
	}
}

bool AHV_LevelManager::IsProcessingLevelChanges(UObject* WorldContextObject)
{
	const AHV_LevelManager* const Manager = GetLevelManager(WorldContextObject);
	return Manager != nullptr && Manager->IsBusy();
}

void AHV_LevelManager::HV_WaitForLevelManagement(const UObject* WorldContextObject, EHV_WaitForLevelManagementMode Mode,
												 FLatentActionInfo LatentInfo)
{
	UWorld* const World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject,
																				  EGetWorldErrorMode::LogAndReturnNull)
											 : nullptr;
	if (World == nullptr)
	{
		return;
	}
	FLatentActionManager& LatentManager = World->GetLatentActionManager();
	FHV_WaitForLevelManagementAction* const Pending =
		LatentManager.FindExistingAction<FHV_WaitForLevelManagementAction>(LatentInfo.CallbackTarget, LatentInfo.UUID);
	// The callback target and UUID identify the calling node, so running it again while it waits
	// does not add a second action. The latent action manager owns the new action and deletes it
	// when it ends.
	if (Mode == EHV_WaitForLevelManagementMode::WFLM_Run && Pending == nullptr)
	{
		LatentManager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID,
								   new FHV_WaitForLevelManagementAction(LatentInfo));
	}
	else if (Mode == EHV_WaitForLevelManagementMode::WFLM_Cancel && Pending != nullptr)
	{
		Pending->NotifyObjectDestroyed();
	}
}

// Asks for each dynamic streaming level to be loaded and makes an entry for it. From then on the
// manager changes only visibility, never the loaded state.
void AHV_LevelManager::StartUp()
{
	const TArray<ULevelStreaming*> StreamingLevels = GetWorld()->GetStreamingLevels();
	if (bDisableLevelManagement)
	{
		return;
	}
	for (ULevelStreaming* Level : StreamingLevels)
	{
		ULevelStreamingDynamic* const Dynamic = Cast<ULevelStreamingDynamic>(Level);
		if (Dynamic == nullptr)
		{
			continue;
		}
		Dynamic->SetShouldBeLoaded(true);
		Dynamic->bShouldBlockOnLoad = false;
		// A second start-up (scripts may call it) keeps the entries it made.
		if (Entries.Contains(Dynamic))
		{
			continue;
		}
		const FString PackageName = Dynamic->GetWorldAssetPackageName();
		// Without a slash the index stays -1 and Mid(0) keeps the whole name. In the editor,
		// /Game/Maps/UEDPIE_0_Castle first becomes UEDPIE_0_Castle and then, with the prefix
		// removed, 0_Castle.
		int32 Slash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), Slash);
		FString ShortName = PackageName.Mid(Slash + 1);
		// Level instances are loaded but get no entry, so the manager never shows or hides them.
		if (ShortName.Contains(LevelInstanceMarker, ESearchCase::IgnoreCase))
		{
			continue;
		}
		ShortName.ReplaceInline(PlayInEditorPrefix, TEXT(""), ESearchCase::IgnoreCase);
		UHV_LevelManagerEntry* const Entry =
			NewObject<UHV_LevelManagerEntry>(this, UHV_LevelManagerEntry::StaticClass(), FName(*ShortName));
		Entry->Level = Dynamic;
		Entries.Add(Dynamic, Entry);
		// Only the end is compared, so the number left over from the editor prefix does not
		// prevent a match.
		if (ShortName.EndsWith(OceanBlockerName, ESearchCase::IgnoreCase))
		{
			OceanBlockerEntry = Entry;
		}
	}
	// Blocks until the loads requested above are complete, so the levels are in memory before the
	// first show.
	GetWorld()->FlushLevelStreaming(EFlushLevelStreamingType::Full);
}

void AHV_LevelManager::PushLevelList(UHV_LevelList* List, bool bTrigger, bool bOverridePriority, int32 PriorityOverride)
{
	if (List == nullptr)
	{
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(-1, InvalidListMessageSeconds, FColor::Red, InvalidListMessage);
		}
		return;
	}
	// The priority is copied into the stack element, so changing the list's own Priority later
	// does not move it.
	const int32 Priority = bOverridePriority ? PriorityOverride : List->Priority;
	TArray<FHV_LevelListStackEntry>& Stack = StackFor(bTrigger);
	// A duplicate means the same list at the same priority. Pushing a list twice at 5 keeps one
	// element, while pushing it at 5 and then at 8 keeps both.
	const bool bPresent = Stack.ContainsByPredicate([List, Priority](const FHV_LevelListStackEntry& Element)
													{ return Element.List == List && Element.Priority == Priority; });
	if (!bPresent)
	{
		Stack.Add({List, Priority, bTrigger});
	}
	RebuildOrDefer();
}

void AHV_LevelManager::PopLevelList(UHV_LevelList* List, bool bTrigger, bool bOverridePriority, int32 PriorityOverride)
{
	if (List == nullptr)
	{
		return;
	}
	// Removes the list from the chosen stack at every priority, so a single pop undoes pushes at
	// both 5 and 8. The other stack is not touched.
	StackFor(bTrigger).RemoveAll([List](const FHV_LevelListStackEntry& Element) { return Element.List == List; });
	RebuildOrDefer();
}

// While a flush is being watched the rebuild is put off, so the new choice waits until the flushed
// levels have arrived.
void AHV_LevelManager::RebuildOrDefer()
{
	if (FlushActions.IsEmpty())
	{
		Rebuild();
	}
	else
	{
		bRebuildListAfterFlush = true;
	}
}

// Snapshots the two stacks only; a priority load, queued actions and the freeze flag are not part
// of it.
void AHV_LevelManager::CacheSafeLocationState()
{
	SafeLocLevelListStack = LevelListStack;
	SafeLocTriggerLevelListStack = TriggerLevelListStack;
}

FHV_LevelLoadSuspendState AHV_LevelManager::GetSafeLocationSuspendState()
{
	FHV_LevelLoadSuspendState State;
	State.SafeLocLevelListStack = SafeLocLevelListStack;
	State.SafeLocTriggerLevelListStack = SafeLocTriggerLevelListStack;
	return State;
}

void AHV_LevelManager::RestoreSafeLocationState()
{
	LevelListStack = SafeLocLevelListStack;
	TriggerLevelListStack = SafeLocTriggerLevelListStack;
	// A priority load still in progress keeps winning here; the restored stacks take effect after
	// it ends.
	Rebuild();
}

void AHV_LevelManager::RestoreFromSuspendState(FHV_LevelLoadSuspendState StateToRestore)
{
	// The given state also becomes the safe snapshot, so a later RestoreSafeLocationState returns
	// to it and not to the earlier one.
	SafeLocLevelListStack = StateToRestore.SafeLocLevelListStack;
	SafeLocTriggerLevelListStack = StateToRestore.SafeLocTriggerLevelListStack;
	RestoreSafeLocationState();
}

bool AHV_LevelManager::IsBusy() const
{
	// A priority load counts as busy until Tick clears it, even if it queued nothing. With
	// management disabled the answer is always false, whatever is queued.
	return !bDisableLevelManagement &&
		   (!FlushActions.IsEmpty() || !Actions.IsEmpty() || !bActiveActionDone || PriorityLoadList != nullptr);
}

UHV_LevelList* AHV_LevelManager::ChooseStackedList() const
{
	// The first element, normal stack before trigger stack, of those with the
	// highest priority; elements restored without a list take no part.
	const FHV_LevelListStackEntry* Best = nullptr;
	for (const TArray<FHV_LevelListStackEntry>* Stack : {&LevelListStack, &TriggerLevelListStack})
	{
		for (const FHV_LevelListStackEntry& Element : *Stack)
		{
			// The strict comparison keeps the earlier element on a tie: with 2 and 5 on the normal
			// stack and 5 on the trigger stack, the normal 5 wins. Best points into a stack, so it
			// must not outlive this call.
			if (Element.List != nullptr && (Best == nullptr || Element.Priority > Best->Priority))
			{
				Best = &Element;
			}
		}
	}
	return Best != nullptr ? Best->List : nullptr;
}

void AHV_LevelManager::Rebuild()
{
	UHV_LevelList* const Winner = PriorityLoadList != nullptr ? PriorityLoadList : ChooseStackedList();
	// With no winner, ActiveList and the wanted names stay unchanged, so emptying the stacks does
	// not hide the current levels.
	if (Winner == nullptr)
	{
		return;
	}
	ActiveList = Winner;
	// A copy, so that adding a name below does not alter the list object itself.
	TArray<FString> Names = Winner->LevelNames;
	// The save is asked on every rebuild, whatever the list: asking is what loads it when none is active yet.
	const bool bZovavovoEvent = IsZovavovoEventActive();
	if (Winner->bLoadsZovavovo && bZovavovoEvent && !ContainsIgnoringCase(Names, ZovavovoLevelName))
	{
		Names.Add(ZovavovoLevelName);
	}
	ApplyNames(Names);
}

bool AHV_LevelManager::IsZovavovoEventActive()
{
	UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(this);
	if (Save == nullptr)
	{
		return false;
	}
	bool bSuccess = false;
	// Any value above zero means active; having no save means inactive.
	return Save->ReadNamedData(FName(ZovavovoStateName), bSuccess) > 0;
}

void AHV_LevelManager::ApplyNames(const TArray<FString>& Names)
{
	// Unchanged names leave the running queue alone, which makes repeated rebuilds cheap. While
	// frozen, WantedLevelNames is not updated either, so the difference is still seen after
	// unfreezing.
	if (bFreezeLevelListUpdates || EqualIgnoringCase(Names, WantedLevelNames))
	{
		return;
	}
	WantedLevelNames = Names;
	const bool bBlockerFirst = ContainsIgnoringCase(Names, OceanBlockerName);
	TArray<FHV_LevelManagerAction> Shows;
	TArray<FHV_LevelManagerAction> Hides;
	FHV_LevelManagerAction BlockerAction;
	// A copy: a handler of OnLevelStartToRemove may add or remove streaming levels.
	const TArray<ULevelStreaming*> StreamingLevels = GetWorld()->GetStreamingLevels();
	for (ULevelStreaming* Level : StreamingLevels)
	{
		UHV_LevelManagerEntry* const Entry = FindEntry(Level);
		if (Entry == nullptr)
		{
			continue;
		}
		// Names act as fragments, so Castle also matches a package called SZ_Castle_02.
		const bool bWanted = IsWanted(Level, Names);
		if (Entry == OceanBlockerEntry)
		{
			BlockerAction = {Entry, !bWanted};
		}
		else
		{
			(bWanted ? Shows : Hides).Add({Entry, !bWanted});
		}
		// Announced while the level is still meant to be visible, before its hide action runs, so
		// handlers can react ahead of the removal.
		if (!bWanted && Level->ShouldBeVisible())
		{
			OnLevelStartToRemove.Broadcast(Entry->GetName());
		}
	}
	// Alternate the last show and the first hide, so levels come and go together.
	Actions.Reset();
	// For shows S1, S2 and hides H1, H2, H3 the queue becomes S2, H1, S1, H2, H3; when one side
	// runs out, the other continues alone.
	int32 NextHide = 0;
	while (!Shows.IsEmpty() || NextHide < Hides.Num())
	{
		if (!Shows.IsEmpty())
		{
			Actions.Add(Shows.Pop());
		}
		if (NextHide < Hides.Num())
		{
			Actions.Add(Hides[NextHide++]);
		}
	}
	if (BlockerAction.Entry != nullptr)
	{
		// Put first when the list names it and last otherwise, so the blocker appears before the
		// other levels change and goes only after them.
		if (bBlockerFirst)
		{
			Actions.Insert(BlockerAction, 0);
		}
		else
		{
			Actions.Add(BlockerAction);
		}
	}
	if (!Actions.IsEmpty())
	{
		// Tick reports completion when IsBusy differs from this flag. Setting it along with the
		// queue makes the return to idle count as a change, even if it happens within one tick.
		bCurrentlyProcessingCached = true;
	}
}

UHV_LevelManagerEntry* AHV_LevelManager::FindEntry(const ULevelStreaming* Level) const
{
	// The map's key type is a non-const pointer; the cast serves the lookup only and the level is
	// not modified.
	UHV_LevelManagerEntry* const* const Found = Entries.Find(const_cast<ULevelStreaming*>(Level));
	return Found != nullptr ? *Found : nullptr;
}

void AHV_LevelManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (bDisableLevelManagement || GetWorld()->IsPaused())
	{
		return;
	}
	// No single action is started while a flush is being watched, so the two never compete over a
	// level.
	if (!FlushActions.IsEmpty())
	{
		WatchFlushActions();
		return;
	}
	// Left set on purpose: every later tick rebuilds, which changes nothing while the names stay.
	if (bRebuildListAfterFlush)
	{
		Rebuild();
	}
	if (ActiveAction.Entry != nullptr)
	{
		if (ULevelStreaming* const Level = ActiveAction.Entry->Level)
		{
			// Sent again on each tick while the action is active, so a change made elsewhere in
			// the meantime is overridden.
			Level->SetShouldBeVisible(!ActiveAction.bHide);
		}
		bActiveActionDone = HasReachedTarget(ActiveAction);
	}
	else
	{
		bActiveActionDone = true;
	}
	if (bActiveActionDone)
	{
		if (ActiveAction.Entry != nullptr && !ActiveAction.bHide)
		{
			AnnounceBecameVisible(*ActiveAction.Entry);
		}
		// A requested flush goes ahead of the next queued action but waits for the active one to
		// finish.
		if (bNextActionIsFlush)
		{
			StartFlush();
			bNextActionIsFlush = false;
		}
		else if (!Actions.IsEmpty())
		{
			// Only picked up here; its visibility request goes out on the next tick.
			ActiveAction = Actions[0];
			Actions.RemoveAt(0);
			if (ActiveAction.Entry == nullptr)
			{
				return;
			}
		}
	}
	if (Actions.IsEmpty() && PriorityLoadList != nullptr)
	{
		// The load counts as finished when the queue is empty, although the last action may still
		// be running. The pointer is cleared before Rebuild, as otherwise the same list would win
		// again.
		UHV_LevelList* const Finished = PriorityLoadList;
		PriorityLoadList = nullptr;
		if (bMoveToTriggerListAfterFinished)
		{
			// From here on the list competes at its own priority, so its levels remain only if no
			// other list beats it or they share the names.
			TriggerLevelListStack.Add({Finished, Finished->Priority, true});
		}
		Rebuild();
	}
	const bool bBusy = IsBusy();
	// IsBusy can turn false too early, because the last action leaves the queue one tick before it
	// is applied. The correction check then finds that level in the wrong state, queues it again
	// and holds back the finished event until the levels match.
	if (bBusy != bCurrentlyProcessingCached && !QueueVisibilityCorrection())
	{
		bCurrentlyProcessingCached = bBusy;
		if (!bBusy)
		{
			OnLevelLoadingFinished.Broadcast();
		}
	}
}

void AHV_LevelManager::AnnounceBecameVisible(const UHV_LevelManagerEntry& Entry)
{
	// Raised on every tick while a finished show stays active: the name is
	// written into a string kept from tick to tick rather than built anew.
	Entry.GetFName().ToString(AnnouncedLevelName);
	OnLevelBecameVisible.Broadcast(AnnouncedLevelName);
}

void AHV_LevelManager::WatchFlushActions()
{
	// A handler of OnLevelBecameVisible may start a new flush, which replaces the array being walked:
	// the walk then goes on within the new array and removes only the action it looked at.
	for (int32 Index = FlushActions.Num() - 1; Index >= 0; Index = FMath::Min(Index, FlushActions.Num()) - 1)
	{
		// A copy, because the handler below may replace the array. If the index is 5 and the new
		// array has 2 elements, the walk continues at min(5, 2) - 1 = 1. Going backwards also
		// means a removal does not skip an element.
		const FHV_LevelManagerAction Action = FlushActions[Index];
		if (Action.Entry != nullptr && !HasReachedTarget(Action))
		{
			continue;
		}
		if (Action.Entry != nullptr && !Action.bHide)
		{
			AnnounceBecameVisible(*Action.Entry);
		}
		// Checked again after the broadcast: the action is removed only if the same entry and
		// direction are still at this index.
		if (FlushActions.IsValidIndex(Index) && FlushActions[Index].Entry == Action.Entry &&
			FlushActions[Index].bHide == Action.bHide)
		{
			FlushActions.RemoveAt(Index);
		}
	}
}

void AHV_LevelManager::StartFlush()
{
	// The copy must come first, since ApplyAllActions empties Actions. It replaces any flush still
	// being watched, whose levels are then no longer announced from here.
	FlushActions = Actions;
	ApplyAllActions();
}

void AHV_LevelManager::ApplyAllActions()
{
	// Cleared so that Tick does not repeat an old visibility request after the flush.
	ActiveAction = FHV_LevelManagerAction();
	for (const FHV_LevelManagerAction& Action : Actions)
	{
		if (Action.Entry != nullptr && Action.Entry->Level != nullptr)
		{
			Action.Entry->Level->SetShouldBeVisible(!Action.bHide);
		}
	}
	Actions.Empty();
}

// Compares actual visibility with the wanted names and queues at most one fix per call. Returning
// true tells Tick to keep its busy flag and try again later.
bool AHV_LevelManager::QueueVisibilityCorrection()
{
	for (ULevelStreaming* Level : GetWorld()->GetStreamingLevels())
	{
		UHV_LevelManagerEntry* const Entry = FindEntry(Level);
		if (Entry == nullptr)
		{
			// Levels without an entry, such as level instances, are not corrected.
			continue;
		}
		const bool bWanted = IsWanted(Level, WantedLevelNames);
		if (Level->IsLevelVisible() != bWanted)
		{
			Actions.Add({Entry, !bWanted});
			return true;
		}
	}
	return false;
}

/*
 * Tracks challenge progress, keeps it in its own save with a backup, and mirrors it to Steam when
 * Steam is enabled. Inventory and world-state events re-evaluate the challenges that depend on
 * them, which raises stats and completes challenges in the cached save. Those changes just set
 * request flags; the tick turns them into at most one store, held back while another asynchronous
 * save is being written. A full refresh, run at the start of play, collects its completions and
 * announces them together after a short delay.
 */
#include "Challenges/HV_ChallengeSystemComponent.h"

#include "BlueprintUtils.h"
#include "Challenges/HV_ChallengeData.h"
#include "Challenges/HV_ChallengeSaveGame.h"
#include "Core/HV_GameInstanceBase.h"
#include "Engine/World.h"
#include "Items/HV_Item.h"
#include "KW_AsyncSaveGameOperation.h"
#include "KW_AsyncSaveSystem.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGameSystem.h"
#include "Saves/HV_SaveGame.h"
#include "Saves/HV_SaveGameUtils.h"
#include "SteamBridgeUtils.h"
#include "SteamUser.h"
#include "SteamUserStats.h"
#include "SteamworksFlat.h"
#include "TimerManager.h"

#include <algorithm>

IMPLEMENT_UCLASS(UHV_ChallengeSystemComponent, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("UpdateChallenge"), &UHV_ChallengeSystemComponent::UpdateChallenge, FUNC_BlueprintCallable,
					 {TEXT("ID")});
	Builder.Function(TEXT("UpdateAllChallenges"), &UHV_ChallengeSystemComponent::UpdateAllChallenges,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetChallengeStat"), &UHV_ChallengeSystemComponent::SetChallengeStat, FUNC_BlueprintCallable,
					 {TEXT("ID"), TEXT("NewValue")});
	Builder.Function(TEXT("CompleteChallenge"), &UHV_ChallengeSystemComponent::CompleteChallenge,
					 FUNC_BlueprintCallable, {TEXT("ID")});
	Builder.Function(TEXT("GetTotalChallengesCompleted"), &UHV_ChallengeSystemComponent::GetTotalChallengesCompleted,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("ClearChallengeSave"), &UHV_ChallengeSystemComponent::ClearChallengeSave,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("StoreChallengeDataNow"), &UHV_ChallengeSystemComponent::StoreChallengeDataNow);
	// This handler and OnWorldStateChange must be registered here, because BeginPlay binds them by
	// name.
	Builder.Function(TEXT("OnInventoryChanged"), &UHV_ChallengeSystemComponent::OnInventoryChanged, FUNC_None,
					 {TEXT("Item"), TEXT("bAdded"), TEXT("bNewItem")});
	Builder.Function(TEXT("OnWorldStateChange"), &UHV_ChallengeSystemComponent::OnWorldStateChange);
	Builder.Property(TEXT("ChallengeData"), &UHV_ChallengeSystemComponent::ChallengeData,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("OnChallengeCompleted"), &UHV_ChallengeSystemComponent::OnChallengeCompleted,
					 CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnChallengeStatUpdated"), &UHV_ChallengeSystemComponent::OnChallengeStatUpdated,
					 CPF_BlueprintAssignable);
	Builder.Property(TEXT("CachedChallengeSave"), &UHV_ChallengeSystemComponent::CachedChallengeSave);
	Builder.Property(TEXT("ActivityTasksCompletedThisSession"),
					 &UHV_ChallengeSystemComponent::ActivityTasksCompletedThisSession);
	Builder.Property(TEXT("ChallengesCompletedDuringFullRefresh"),
					 &UHV_ChallengeSystemComponent::ChallengesCompletedDuringFullRefresh,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

namespace
{
const FName OnInventoryChangedFunction(TEXT("OnInventoryChanged"));
const FName OnWorldStateChangeFunction(TEXT("OnWorldStateChange"));
// Time between the tick that notices a finished full refresh and the announcement of its
// completions.
constexpr float AnnouncementDelaySeconds = 0.5f;
constexpr int32 FullRefreshReserve = 64;
// Loads and stores must use the same index, or a stored save would not be found again.
constexpr int32 ChallengeSaveUserIndex = 0;

const TCHAR* const MainSaveSuffix = TEXT("Challenges");
const TCHAR* const BackupSaveSuffix = TEXT("Challenges_Backup");
const char* const StatNameSuffix = "_stat";

UHV_ChallengeSaveGame* LoadChallengeSave(const FString& SlotName)
{
	return Cast<UHV_ChallengeSaveGame>(UGameplayStatics::LoadGameFromSlot(SlotName, ChallengeSaveUserIndex));
}

/** Sums the needed counts and the part of each that Have answers, no more than needed. */
template <typename TKey, typename THave>
void CountEntries(const TMap<TKey, int32>& Condition, THave Have, int32& OutTotal, int32& OutHave)
{
	for (const TPair<TKey, int32>& Entry : Condition)
	{
		OutTotal += Entry.Value;
		// Capping each entry keeps a surplus of one from covering a lack of another. Needing 3 of
		// one item and 2 of another while holding 5 and 0 gives 3 of 5, not 5 of 5.
		OutHave += FMath::Min(Entry.Value, Have(Entry.Key));
	}
}

void BindByName(FMulticastScriptDelegate& Event, UObject* Target, FName Function)
{
	FScriptDelegate Binding;
	Binding.BindUFunction(Target, Function);
	Event.Add(Binding);
}
} // namespace

UHV_ChallengeSystemComponent::UHV_ChallengeSystemComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

// Subscribes to the game events, sorts the challenges by the event that can change them, and
// starts the first full refresh, at once or when Steam's stats arrive.
void UHV_ChallengeSystemComponent::BeginPlay()
{
	if (UHV_GameInstanceBase* const GameInstance = UHV_SaveGameUtils::GetHVGameInstanceBase(this))
	{
		BindByName(GameInstance->OnWorldStateChange, this, OnWorldStateChangeFunction);
		BindByName(GameInstance->OnInventoryChanged, this, OnInventoryChangedFunction);
	}
	if (ChallengeData != nullptr)
	{
		for (const TPair<FName, FHV_ChallengeDefinition>& Entry : ChallengeData->ChallengeDefinitions)
		{
			// Challenges of the remaining modes go into neither list, so no event re-evaluates
			// them.
			switch (Entry.Value.CompleteConditionMode)
			{
				case EHV_ChallengeMode::Stat_AutoInventory:
				case EHV_ChallengeMode::Stat_AutoItemTag:
					InventoryDependentChallenges.Add(Entry.Key);
					break;
				case EHV_ChallengeMode::Stat_AutoNSD:
					WorldStateDependentChallenges.Add(Entry.Key);
					break;
				default:
					break;
			}
		}
	}
	ActivityTasksCompletedThisSession.Reset();
	if (USteamBridgeUtils::IsSteamEnabled())
	{
		USteamUserStats* const Stats = GetSteamUserStatsDefault();
		USteamUser::GetSteamUser();
		// The refresh waits for this answer because RepairSteamAchievements asks Steam about
		// achievements, and Steam cannot answer before the user's stats are loaded.
		SteamUserStats()->RequestUserStats(SteamUser()->GetSteamID());
		// The weak binding keeps the callback from running on a destroyed component. Each later
		// arrival of stats runs another full refresh.
		Stats->OnUserStatsReceivedNative.AddWeakLambda(this, [this]() { UpdateAllChallenges(); });
	}
	else
	{
		UpdateAllChallenges();
	}
	Super::BeginPlay();
}

void UHV_ChallengeSystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A store still waiting for a studio save is written now, and every
	// challenge write started lands before the next play reads the files. A
	// change of the last tick, not yet stored, is forgotten.
	if (bStoreDeferred)
	{
		bStoreDeferred = false;
		StoreChallengeSave();
	}
	DeferringSaves.Reset();
	ISaveGameSystem::Get().WaitForPendingWrites();
	// The next use then reads the slots again instead of continuing with this object.
	CachedChallengeSave = nullptr;
	Super::EndPlay(EndPlayReason);
}

void UHV_ChallengeSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType,
												 FActorComponentTickFunction* ThisTickFunction)
{
	if (bFullRefreshFinished)
	{
		bFullRefreshFinished = false;
		// Setting the same handle again restarts the delay, so two refreshes close together lead
		// to one announcement.
		GetWorld()->GetTimerManager().SetTimer(AnnouncementTimer, this,
											   &UHV_ChallengeSystemComponent::AnnounceFullRefreshCompletions,
											   AnnouncementDelaySeconds, false);
	}
	// Any number of changes since the last tick collapse into this one store.
	if (bStoreRequested)
	{
		bStoreRequested = false;
		StoreOrDefer();
	}
	if (bStoreDeferred && HaveDeferringSavesEnded())
	{
		bStoreDeferred = false;
		DeferringSaves.Reset();
		StoreChallengeSave();
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UHV_ChallengeSystemComponent::AnnounceFullRefreshCompletions()
{
	if (IsPendingKill())
	{
		return;
	}
	// The list is moved out before anything is broadcast, so a handler that starts another refresh
	// can add to the member without disturbing this loop.
	const TArray<FName> Completed = MoveTemp(ChallengesCompletedDuringFullRefresh);
	ChallengesCompletedDuringFullRefresh.Reset();
	for (const FName& ID : Completed)
	{
		OnChallengeCompleted.Broadcast(ID);
	}
}

// Two stages count as pending: the refresh has ended but no tick has seen it yet, or the timer is
// running.
bool UHV_ChallengeSystemComponent::IsAnnouncementPending() const
{
	if (bFullRefreshFinished)
	{
		return true;
	}
	const UWorld* const World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(AnnouncementTimer);
}

const FHV_ChallengeDefinition* UHV_ChallengeSystemComponent::FindDefinition(FName ID) const
{
	return ChallengeData != nullptr ? ChallengeData->ChallengeDefinitions.Find(ID) : nullptr;
}

void UHV_ChallengeSystemComponent::OnInventoryChanged(UHV_Item* Item, bool bAdded, bool bNewItem)
{
	// Loops over a copy, since the updates broadcast events whose handlers might change the set.
	for (const FName& ID : TArray<FName>(InventoryDependentChallenges))
	{
		UpdateChallenge(ID);
	}
}

void UHV_ChallengeSystemComponent::OnWorldStateChange()
{
	for (const FName& ID : TArray<FName>(WorldStateDependentChallenges))
	{
		UpdateChallenge(ID);
	}
}

// Adds to the two outputs without clearing them, so the caller must start them at zero. Without an
// active save nothing is held but the total is still summed, and modes without a condition leave
// both as they are.
void UHV_ChallengeSystemComponent::CountCondition(const FHV_ChallengeDefinition& Definition, int32& OutTotal,
												  int32& OutHave)
{
	UHV_SaveGame* const Save = UHV_SaveGameUtils::GetActiveBaseSave(this);
	switch (Definition.CompleteConditionMode)
	{
		case EHV_ChallengeMode::Stat_AutoInventory:
			CountEntries(
				Definition.InventoryCondition,
				[Save](UHV_Item* Item) { return Save != nullptr ? Save->GetInventoryCount(Item) : 0; }, OutTotal,
				OutHave);
			break;
		case EHV_ChallengeMode::Stat_AutoNSD:
			CountEntries(
				Definition.NSDCondition,
				[Save](FName Name)
				{
					bool bExists = false;
					const int32 Value = Save != nullptr ? Save->ReadNamedData(Name, bExists) : 0;
					// A name missing from the save counts as 0, whatever value the read returned.
					return bExists ? Value : 0;
				},
				OutTotal, OutHave);
			break;
		case EHV_ChallengeMode::Stat_AutoItemTag:
			CountEntries(
				Definition.ItemTagCondition,
				[Save](FGameplayTag Tag) { return Save != nullptr ? Save->GetItemTagCountInInventory(Tag) : 0; },
				OutTotal, OutHave);
			break;
		default:
			break;
	}
}

// Evaluates one challenge. Automatic modes are counted afresh against their condition, while
// Stat_Manual compares the stored stat with StatMax.
void UHV_ChallengeSystemComponent::UpdateChallenge(FName ID)
{
	const FHV_ChallengeDefinition* const Found = FindDefinition(ID);
	if (Found == nullptr)
	{
		return;
	}
	// A copy: the evaluation runs script events that may change the asset.
	const FHV_ChallengeDefinition Definition = *Found;
	UHV_ChallengeSaveGame* const Save = GetChallengeSave();
	switch (Definition.CompleteConditionMode)
	{
		case EHV_ChallengeMode::Stat_AutoInventory:
		case EHV_ChallengeMode::Stat_AutoNSD:
		case EHV_ChallengeMode::Stat_AutoItemTag:
			break;
		case EHV_ChallengeMode::Stat_Manual:
			// A stat that was never stored reads as 0. This branch does not call SetChallengeStat,
			// which itself calls back here for this mode.
			if (Save->ChallengeStats.FindRef(ID) >= Definition.StatMax)
			{
				CompleteChallenge(ID);
			}
			return;
		default:
			// Manual, or a mode this build does not know: nothing to evaluate.
			return;
	}
	int32 Total = 0;
	int32 Have = 0;
	CountCondition(Definition, Total, Have);
	// The stat goes first, so listeners hear of the new value before the completion. Holding 3 of
	// 5 reports 3 and stops there.
	SetChallengeStat(ID, Have);
	if (Have >= Total)
	{
		CompleteChallenge(ID);
	}
}

// Re-evaluates every defined challenge. While bInFullRefresh is set, CompleteChallenge collects
// new completions instead of broadcasting them.
void UHV_ChallengeSystemComponent::UpdateAllChallenges()
{
	bInFullRefresh = true;
	// Completions still waiting for their announcement stay, so each is announced once.
	if (!IsAnnouncementPending())
	{
		ChallengesCompletedDuringFullRefresh.Reset(FullRefreshReserve);
	}
	TArray<FName> IDs;
	if (ChallengeData != nullptr)
	{
		// The keys are copied because event handlers run by UpdateChallenge may change the map.
		ChallengeData->ChallengeDefinitions.GetKeys(IDs);
	}
	for (const FName& ID : IDs)
	{
		UpdateChallenge(ID);
	}
	bInFullRefresh = false;
	if (USteamBridgeUtils::IsSteamEnabled())
	{
		RepairSteamAchievements();
	}
	// The next tick sees this and starts the announcement timer.
	bFullRefreshFinished = true;
}

// Brings Steam back in line with the save: a challenge recorded as complete but still locked on
// Steam is unlocked there. If Steam cannot report on an achievement, it is passed over.
void UHV_ChallengeSystemComponent::RepairSteamAchievements()
{
	if (ChallengeData == nullptr)
	{
		return;
	}
	GetSteamUserStatsDefault();
	TArray<FName> IDs;
	ChallengeData->ChallengeDefinitions.GetKeys(IDs);
	for (const FName& ID : IDs)
	{
		// CompleteChallenge has already sent these to Steam during the refresh.
		if (ChallengesCompletedDuringFullRefresh.Contains(ID))
		{
			continue;
		}
		bool bUnlocked = false;
		if (SteamUserStats()->GetAchievement(AchievementName(ID), &bUnlocked) && !bUnlocked &&
			GetChallengeSave()->CompletedChallenges.Contains(ID))
		{
			SetSteamAchievement(ID);
		}
	}
}

// Raises a stat in the save; unknown IDs and activity tasks have none and are ignored. The saved
// value does not go down: with 5 stored, a call with 3 keeps 5.
void UHV_ChallengeSystemComponent::SetChallengeStat(FName ID, int32 NewValue)
{
	UHV_ChallengeSaveGame* const Save = GetChallengeSave();
	const FHV_ChallengeDefinition* const Found = FindDefinition(ID);
	if (Found == nullptr || Found->bActivityTask)
	{
		return;
	}
	// A copy, because UpdateChallenge below can reach script handlers that change the asset.
	const FHV_ChallengeDefinition Definition = *Found;
	if (Save->ChallengeStats.FindRef(ID) < NewValue)
	{
		Save->ChallengeStats.Add(ID, NewValue);
		Save->bDirty = true;
	}
	// Limited to this mode because the automatic ones arrive here from UpdateChallenge, and
	// calling it again would recurse without end.
	if (Definition.CompleteConditionMode == EHV_ChallengeMode::Stat_Manual)
	{
		UpdateChallenge(ID);
	}
	if (!Definition.bForceConditionIsNotStatTotal && USteamBridgeUtils::IsSteamEnabled())
	{
		GetSteamUserStatsDefault();
		SteamUserStats()->SetStat(StatName(ID), NewValue);
	}
	bStoreRequested = true;
	OnChallengeStatUpdated.Broadcast(ID, NewValue);
}

// Records a completion once, yet may be called again for the same challenge: the achievement is
// then sent again, but no second event follows. Outside a full refresh the event comes last, so
// handlers already find the challenge in the save.
void UHV_ChallengeSystemComponent::CompleteChallenge(FName ID)
{
	const FHV_ChallengeDefinition* const Definition = FindDefinition(ID);
	if (Definition != nullptr && Definition->bActivityTask)
	{
		// Activity tasks are kept for this session alone, without save, achievement or event.
		ActivityTasksCompletedThisSession.Add(ID);
		return;
	}
	UHV_ChallengeSaveGame* const Save = GetChallengeSave();
	const bool bWasComplete = Save->CompletedChallenges.Contains(ID);
	if (!bWasComplete)
	{
		if (bInFullRefresh)
		{
			ChallengesCompletedDuringFullRefresh.Add(ID);
		}
		Save->CompletedChallenges.Add(ID);
		Save->bDirty = true;
	}
	SetSteamAchievement(ID);
	bStoreRequested = true;
	if (!bInFullRefresh && !bWasComplete)
	{
		OnChallengeCompleted.Broadcast(ID);
	}
}

void UHV_ChallengeSystemComponent::SetSteamAchievement(FName ID)
{
	if (USteamBridgeUtils::IsSteamEnabled())
	{
		GetSteamUserStatsDefault();
		SteamUserStats()->SetAchievement(AchievementName(ID));
	}
	// Steam keeps the unlock locally until StoreStats is called, which the tick does on this
	// request.
	bStoreRequested = true;
}

int32 UHV_ChallengeSystemComponent::GetTotalChallengesCompleted()
{
	int32 Total = 0;
	for (const FName& ID : GetChallengeSave()->CompletedChallenges)
	{
		const FHV_ChallengeDefinition* const Definition = FindDefinition(ID);
		// IDs whose definition has gone from the asset, or has become an activity task, stay in
		// the save but are not counted.
		Total += Definition != nullptr && !Definition->bActivityTask ? 1 : 0;
	}
	return Total;
}

// Loads on first use: the main slot, then the backup, then an empty save. A file holding another
// class counts as missing. Callers rely on the result not being null.
UHV_ChallengeSaveGame* UHV_ChallengeSystemComponent::GetChallengeSave()
{
	if (CachedChallengeSave == nullptr)
	{
		CachedChallengeSave = LoadChallengeSave(MainSaveName());
	}
	if (CachedChallengeSave == nullptr)
	{
		CachedChallengeSave = LoadChallengeSave(BackupSaveName());
	}
	if (CachedChallengeSave == nullptr)
	{
		CachedChallengeSave = NewObject<UHV_ChallengeSaveGame>(this);
	}
	return CachedChallengeSave;
}

void UHV_ChallengeSystemComponent::StoreChallengeSave()
{
	if (CachedChallengeSave == nullptr || !CachedChallengeSave->bDirty)
	{
		return;
	}
	// Cleared before the writes start, so a change made while they run marks the save dirty again
	// and gets its own store.
	CachedChallengeSave->bDirty = false;
	// Each call serialises the object now; the backup is started first.
	UGameplayStatics::AsyncSaveGameToSlot(CachedChallengeSave, BackupSaveName(), ChallengeSaveUserIndex);
	UGameplayStatics::AsyncSaveGameToSlot(CachedChallengeSave, MainSaveName(), ChallengeSaveUserIndex);
}

const FString& UHV_ChallengeSystemComponent::MainSaveName()
{
	UpdateSaveNames();
	return MainSaveSlot;
}

const FString& UHV_ChallengeSystemComponent::BackupSaveName()
{
	UpdateSaveNames();
	return BackupSaveSlot;
}

// Rebuilds the slot names when the save root folder differs from the one they were made for. The
// IsEmpty test forces the first build even if the root folder itself is empty.
void UHV_ChallengeSystemComponent::UpdateSaveNames()
{
	NameScratch.Reset();
	UBlueprintUtils::AppendGameSaveRootFolder(NameScratch);
	if (NameScratch == SaveRootFolder && !MainSaveSlot.IsEmpty())
	{
		return;
	}
	SaveRootFolder = NameScratch;
	MainSaveSlot = SaveRootFolder + MainSaveSuffix;
	BackupSaveSlot = SaveRootFolder + BackupSaveSuffix;
}

// Turns an ID into the lower-case name used on Steam, so "Find_Key" becomes "find_key". The
// pointer refers to the shared SteamName buffer and holds until the next call of this method or
// StatName.
const char* UHV_ChallengeSystemComponent::AchievementName(FName ID)
{
	NameScratch.Reset();
	ID.AppendString(NameScratch);
	SteamName.clear();
	const bool bAscii = std::all_of(*NameScratch, *NameScratch + NameScratch.Len(),
									[](TCHAR Unit) { return Unit < 0x80; });
	if (bAscii)
	{
		for (const TCHAR* Unit = *NameScratch; *Unit != 0; ++Unit)
		{
			SteamName.push_back(static_cast<char>(*Unit));
		}
	}
	else
	{
		SteamName = TCHAR_TO_UTF8(*NameScratch);
	}
	// UTF-8 puts no ASCII byte inside a longer sequence, so only real capitals are lowered.
	for (char& Letter : SteamName)
	{
		if (Letter >= 'A' && Letter <= 'Z')
		{
			Letter = static_cast<char>(Letter - 'A' + 'a');
		}
	}
	return SteamName.c_str();
}

const char* UHV_ChallengeSystemComponent::StatName(FName ID)
{
	// Called for its effect on SteamName, to which the suffix is then added: "Find_Key" becomes
	// "find_key_stat".
	AchievementName(ID);
	SteamName += StatNameSuffix;
	return SteamName.c_str();
}

void UHV_ChallengeSystemComponent::StoreOrDefer()
{
	if (CachedChallengeSave != nullptr && CachedChallengeSave->bDirty)
	{
		if (IsAsyncSaveInProgress())
		{
			DeferStore();
		}
		else
		{
			StoreChallengeSave();
		}
	}
	// Steam's stats are sent even when the file store was deferred, as they do not depend on the
	// save files.
	if (USteamBridgeUtils::IsSteamEnabled())
	{
		GetSteamUserStatsDefault();
		SteamUserStats()->StoreStats();
	}
}

// Remembers which saves are running now, so that saves started later do not prolong the wait. A
// repeated call keeps the first list.
void UHV_ChallengeSystemComponent::DeferStore()
{
	if (bStoreDeferred)
	{
		return;
	}
	bStoreDeferred = true;
	if (const UKW_AsyncSaveSystem* const System = GetAsyncSaveSystem())
	{
		for (UKW_AsyncSaveGameOperation* const Operation : System->RunningSaveOps)
		{
			DeferringSaves.Add(Operation);
		}
	}
}

bool UHV_ChallengeSystemComponent::HaveDeferringSavesEnded() const
{
	// Without a listed operation (none was running, or the flag was set
	// by hand) the flag itself is what the store waits for.
	const UKW_AsyncSaveSystem* const System = GetAsyncSaveSystem();
	if (DeferringSaves.IsEmpty() || System == nullptr)
	{
		return !IsAsyncSaveInProgress();
	}
	for (const TWeakObjectPtr<UKW_AsyncSaveGameOperation>& Save : DeferringSaves)
	{
		// An operation has ended once it is no longer in RunningSaveOps; a single one still listed
		// keeps the store waiting.
		if (UKW_AsyncSaveGameOperation* const Operation = Save.Get(); System->RunningSaveOps.Contains(Operation))
		{
			return false;
		}
	}
	return true;
}

// Skips the wait for the next tick, but still lets a running save finish first.
void UHV_ChallengeSystemComponent::StoreChallengeDataNow()
{
	StoreOrDefer();
}

void UHV_ChallengeSystemComponent::ClearChallengeSave()
{
	CachedChallengeSave = NewObject<UHV_ChallengeSaveGame>(this);
	// Without this mark StoreChallengeSave would return early and the old progress would stay in
	// both slots.
	CachedChallengeSave->bDirty = true;
	StoreChallengeSave();
}

bool UHV_ChallengeSystemComponent::IsAsyncSaveInProgress() const
{
	const UKW_AsyncSaveSystem* const System = GetAsyncSaveSystem();
	return System != nullptr && System->CurrentlyWritingSave;
}

UKW_AsyncSaveSystem* UHV_ChallengeSystemComponent::GetAsyncSaveSystem()
{
	return UKW_AsyncSaveSystem::Get();
}

USteamUserStats* UHV_ChallengeSystemComponent::GetSteamUserStatsDefault()
{
	return USteamUserStats::GetSteamUserStats();
}

/*
 * Checks how a level manager turns prioritised level lists into shown and hidden streaming levels.
 * Tests add levels, start the manager, then push or pop lists; a rebuild chooses the wanted set
 * and queues shows and hides, which the following ticks carry out. A recorder logs what is
 * announced: "+" for a level that became visible, "-" for one about to be removed, "done" for
 * going idle. Levels must be added before the manager starts, since later ones are not managed.
 * The last tests cover a disabled manager, a world without one, and the latent wait for idle.
 */
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TestParamNames.h"

#include "HV_LevelsTestFixture.h"
#include "KW_TimerHelpers.h"
#include "Levels/HV_LevelList.h"
#include "Levels/HV_LevelManager.h"
#include "Levels/HV_LevelManagerEntry.h"
#include "Levels/HV_LevelManagerVolume.h"
#include "Levels/HV_WaitForLevelManagementAction.h"

namespace
{
const TCHAR* const Forest = TEXT("010_Forest");
const TCHAR* const Cave = TEXT("020_Cave");
const TCHAR* const Lake = TEXT("030_Lake");
const TCHAR* const Blocker = TEXT("060_Ocean_Shadow");
const TCHAR* const Zovavovo = TEXT("760_Zovavovo");

TArray<FString> Strings(std::initializer_list<const TCHAR*> Items)
{
	TArray<FString> Result;
	for (const TCHAR* Item : Items)
	{
		Result.Add(Item);
	}
	return Result;
}

// Turns a log into text that can be streamed into a failure message.
std::string Joined(const TArray<FString>& Items)
{
	FString Text;
	for (const FString& Item : Items)
	{
		Text += Item + TEXT(" ");
	}
	return TCHAR_TO_UTF8(*Text);
}

class FLevelManagerTest : public FLevelsGameTest
{
protected:
	UWorld* World() const { return Engine.GetWorld(); }
	// The last two arguments are an override switch and its priority; with false and 0 the list's
	// own priority counts.
	void Push(UHV_LevelList* List, bool bTrigger = false)
	{
		AHV_LevelManager::AddLevelListToStack(World(), List, bTrigger, false, 0);
	}
	void Pop(UHV_LevelList* List, bool bTrigger = false)
	{
		AHV_LevelManager::RemoveLevelListFromStack(World(), List, bTrigger, false, 0);
	}
	bool Busy() const { return AHV_LevelManager::IsProcessingLevelChanges(Engine.GetWorld()); }
	/** The normal and trigger stacks as the safe-location copy shows them. */
	FHV_LevelLoadSuspendState Stacks()
	{
		// This overwrites the manager's cached safe location, so a test of restoring must not call
		// Stacks() between caching and restoring.
		Manager()->CacheSafeLocationState();
		return Manager()->GetSafeLocationSuspendState();
	}
};

TEST_F(FLevelManagerTest, StartUpLoadsEveryDynamicLevelAndManagesAllButInstances)
{
	AddLevel(Forest);
	ULevelStreamingDynamic* const Instance = AddLevel(TEXT("015_Rocks_LevelINSTANCE"));
	AddLevel(TEXT("UEDPIE_0_025_Bridge"));
	const ULevelStreaming* const Placed =
		AddStreamingLevel(ULevelStreamingTestPlaced::StaticClass(), TEXT("005_Placed_Bridge"));
	// The first call starts the manager, which takes in the streaming levels present at that
	// moment; the levels above therefore have to come first.
	AHV_LevelManager* const LevelManager = Manager();
	EXPECT_FALSE(Placed->ShouldBeLoaded()) << "only dynamic streaming levels are loaded";
	EXPECT_EQ(FindObject<UHV_LevelManagerEntry>(LevelManager, TEXT("005_Placed_Bridge")), nullptr);
	ASSERT_NE(LevelManager, nullptr);
	for (const ULevelStreamingDynamic* Level : Levels)
	{
		// Start-up loads the levels but shows none. The instance is loaded too, although it gets
		// no entry.
		EXPECT_TRUE(Level->IsLevelLoaded()) << TCHAR_TO_UTF8(*Level->GetWorldAssetPackageName());
		EXPECT_FALSE(Level->IsLevelVisible());
	}
	const UHV_LevelManagerEntry* const ForestEntry = FindObject<UHV_LevelManagerEntry>(LevelManager, Forest);
	ASSERT_NE(ForestEntry, nullptr);
	EXPECT_EQ(ForestEntry->Level, Levels[0]);
	EXPECT_EQ(FindObject<UHV_LevelManagerEntry>(LevelManager, TEXT("015_Rocks_LevelINSTANCE")), nullptr);
	// The entry's name drops the "UEDPIE_" prefix and keeps the rest, here "0_025_Bridge".
	EXPECT_NE(FindObject<UHV_LevelManagerEntry>(LevelManager, TEXT("0_025_Bridge")), nullptr);
	LevelManager->StartUp();
	EXPECT_EQ(FindObject<UHV_LevelManagerEntry>(LevelManager, Forest), ForestEntry) << "a second start-up adds nothing";

	// The instance is never switched: a list naming it leaves it hidden.
	Push(MakeList(TEXT("All"), {TEXT("_")}));
	RunUntilIdle();
	EXPECT_FALSE(Instance->IsLevelVisible());
	EXPECT_FALSE(Placed->ShouldBeVisible()) << "a level of another class is never switched";
	EXPECT_EQ(VisibleLevels(), Strings({Forest, TEXT("UEDPIE_0_025_Bridge")}));

	EXPECT_EQ(AHV_LevelManager::GetLevelManager(World()), LevelManager);
	EXPECT_EQ(GameMode->GetLevelManager(), LevelManager);
	int32 Count = 0;
	// Counting the actors shows that neither the look-ups nor the second start-up spawned another
	// manager.
	for (TActorIterator<AHV_LevelManager> It(World()); It; ++It)
	{
		++Count;
	}
	EXPECT_EQ(Count, 1);
}

// One show and one hide: the show is taken on the first tick, applied on the
// next, and seen complete once streaming has made it visible.
class FLevelManagerFrameDelayTest : public FLevelManagerTest, public testing::WithParamInterface<int32>
{
};

TEST_P(FLevelManagerFrameDelayTest, NotificationsArriveFrameByFrame)
{
	const int32 Delay = GetParam();
	AddLevel(Forest, Delay);
	AddLevel(Cave, Delay);
	ASSERT_NE(Manager(), nullptr);
	EXPECT_TRUE(Busy()) << "the active action counts as under way until the first tick";
	Engine.Tick();
	EXPECT_FALSE(Busy());
	EXPECT_TRUE(Recorder->Log.IsEmpty()) << "going idle without having been busy announces nothing";

	// The lower-case item still selects "010_Forest": matching ignores case.
	Push(MakeList(TEXT("ForestOnly"), {TEXT("forest")}));
	EXPECT_TRUE(Busy());
	TArray<FString> Expected;
	// Taken on frame 1, applied on frame 2 and seen on frame 3 if streaming is immediate; a delay
	// of 5 moves that to frame 8.
	const int32 ShownFrame = 3 + Delay;
	// Two frames run past the end to show that neither message repeats, as the hide has replaced
	// the finished show as the active action.
	for (int32 Frame = 1; Frame <= ShownFrame + 2; ++Frame)
	{
		Engine.Tick();
		if (Frame == ShownFrame)
		{
			// The hide just taken is not under way until the next tick, and
			// the visibility check finds nothing to correct: idle at once.
			Expected.Add(TEXT("+010_Forest"));
			Expected.Add(TEXT("done"));
		}
		EXPECT_EQ(Recorder->Log, Expected) << "frame " << Frame << ": " << Joined(Recorder->Log);
		EXPECT_EQ(Busy(), Frame < ShownFrame) << "frame " << Frame;
	}
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));
}

// GoogleTest accepts only letters, digits and underscores in these names, so a delay of 2 becomes
// "After2Frames".
INSTANTIATE_TEST_SUITE_P(Delays, FLevelManagerFrameDelayTest, testing::Values(0, 2, 5),
						 [](const testing::TestParamInfo<int32>& Info)
						 { return "After" + std::to_string(Info.param) + "Frames"; });

TEST_F(FLevelManagerTest, FinishedShowIsAnnouncedOnEveryTickUntilReplaced)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	Push(MakeList(TEXT("Both"), {Forest, Cave}));
	RunUntilIdle();
	// Queued shows run in the reverse of the order in which the levels were added: Cave before
	// Forest.
	EXPECT_EQ(Recorder->Log, Strings({TEXT("+020_Cave"), TEXT("+010_Forest"), TEXT("done")}));
	Recorder->Log.Reset();
	Engine.TickFrames(3);
	// Forest's show was the last action, so nothing replaces it and each of the three ticks
	// announces it again. "done" is not repeated.
	EXPECT_EQ(Recorder->Log, Strings({TEXT("+010_Forest"), TEXT("+010_Forest"), TEXT("+010_Forest")}));
}

// The queue runs dry while the hide of a level shown behind the manager's back
// is only taken: the check before going idle finds it visible and queues a
// correction, so "done" waits until the level is hidden.
TEST_F(FLevelManagerTest, GoingIdleWaitsForTheVisibilityCheckToFindNothing)
{
	AddLevel(Forest);
	ULevelStreamingDynamic* const CaveLevel = AddLevel(Cave);
	Manager();
	Engine.Tick();
	// Set on the streaming level itself, so the manager has no action or notification for it.
	CaveLevel->SetShouldBeVisible(true);
	// The frame limit turns a level that never appears into a failed assertion below instead of an
	// endless loop.
	for (int32 Frame = 0; Frame < 10 && !CaveLevel->IsLevelVisible(); ++Frame)
	{
		Engine.Tick();
	}
	ASSERT_TRUE(CaveLevel->IsLevelVisible());

	Push(MakeList(TEXT("ForestOnly"), {Forest}));
	bool bDone = false;
	for (int32 Frame = 1; Frame <= 30 && !bDone; ++Frame)
	{
		Engine.Tick();
		bDone = Recorder->Log.Contains(TEXT("done"));
		// Busy must hold for as long as "done" is missing and end on the very frame it is logged,
		// so polling and notification agree.
		EXPECT_EQ(Busy(), !bDone) << "frame " << Frame;
	}
	ASSERT_TRUE(bDone);
	EXPECT_FALSE(CaveLevel->IsLevelVisible()) << "announced idle with a level that is not wanted still visible";
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));
}

TEST_F(FLevelManagerTest, HighestPriorityWinsAndLosingItFallsBack)
{
	AddLevel(Forest);
	AddLevel(Cave);
	AddLevel(Lake);
	Manager();
	UHV_LevelList* const Low = MakeList(TEXT("Low"), {Forest, Cave}, 5);
	UHV_LevelList* const High = MakeList(TEXT("High"), {Forest, Lake}, 10);
	Push(Low);
	Push(High);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Lake}));

	Recorder->Log.Reset();
	Pop(High);
	// No tick has run since the pop, so the rebuild and its announcement happen inside the call.
	// Forest is in both lists and is not announced.
	EXPECT_EQ(Recorder->Log, Strings({TEXT("-030_Lake")})) << "announced when the rebuild drops it";
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Cave}));

	Recorder->Log.Reset();
	Pop(Low);
	Engine.TickFrames(5);
	// With both stacks empty there is no list to choose, and the previous wanted set stays in
	// force instead of everything being hidden.
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Cave})) << "removing the last list changes nothing";
	EXPECT_FALSE(Busy());
}

TEST_F(FLevelManagerTest, EqualPrioritiesOnBothStacksGoToTheNormalStack)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	// The trigger list goes in first, so a rule that favoured the earlier push would show Cave
	// instead of Forest.
	Push(MakeList(TEXT("Trigger"), {Cave}, 7), true);
	Push(MakeList(TEXT("Normal"), {Forest}, 7), false);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));
}

TEST_F(FLevelManagerTest, DuplicatePushesAndRemovals)
{
	AddLevel(Forest);
	Manager();
	UHV_LevelList* const List = MakeList(TEXT("List"), {Forest}, 2);
	Push(List);
	Push(List);
	// The second push has the same list and the same priority as the first and is ignored.
	EXPECT_EQ(Stacks().SafeLocLevelListStack.Num(), 1);
	// The override gives priority 3 in place of the list's own 2. Duplicates are judged by list
	// and priority together, so this adds a second element.
	AHV_LevelManager::AddLevelListToStack(World(), List, false, true, 3);
	ASSERT_EQ(Stacks().SafeLocLevelListStack.Num(), 2);
	EXPECT_EQ(Stacks().SafeLocLevelListStack[1].Priority, 3);
	// Removal goes by the list alone: no element has priority 99, yet both the one with 2 and the
	// one with 3 are removed.
	AHV_LevelManager::RemoveLevelListFromStack(World(), List, false, true, 99);
	EXPECT_TRUE(Stacks().SafeLocLevelListStack.IsEmpty());

	GEngine->ClearOnScreenDebugMessages();
	Push(nullptr);
	Pop(nullptr);
	// Two calls were made with null but there is one message: only the push reports it, while the
	// pop returns silently.
	ASSERT_EQ(GEngine->GetOnScreenDebugMessages().Num(), 1);
	EXPECT_EQ(GEngine->GetOnScreenDebugMessages()[0].Text,
			  TEXT("Tried to add an invalid level list to the level manager stack!"));
	EXPECT_TRUE(Stacks().SafeLocLevelListStack.IsEmpty());
}

TEST_F(FLevelManagerTest, ZovavovoLevelFollowsTheSavedEventState)
{
	struct FCase
	{
		int32 State;
		bool bListLoadsIt;
		bool bExpectVisible;
	};
	// The level appears only if the saved state and the list both allow it: state 0 blocks a
	// willing list, and an unwilling list blocks state 3.
	for (const FCase& Case : {FCase{1, true, true}, FCase{0, true, false}, FCase{3, false, false}})
	{
		Save->NamedData.Add(TEXT("ZovavovoEventState"), Case.State);
		// Levels and manager are made on the first pass only, after the save has its state; the
		// later cases reuse them.
		if (Levels.IsEmpty())
		{
			AddLevel(Forest);
			AddLevel(Zovavovo);
			Manager();
		}
		// The name is built from the case, giving "Zov11", "Zov01" and "Zov30", so each pass has a
		// list object of its own. The list names just Forest; the other level depends on the flag.
		UHV_LevelList* const List =
			MakeList(*FString::Printf(TEXT("Zov%d%d"), Case.State, int32(Case.bListLoadsIt)), {Forest}, 1);
		List->bLoadsZovavovo = Case.bListLoadsIt;
		// Reset right before the push so that the count covers this one rebuild.
		Save->NamedDataReads = 0;
		Push(List);
		EXPECT_EQ(Save->NamedDataReads, 1) << "the rebuild asks the save whatever the list; state " << Case.State;
		RunUntilIdle();
		EXPECT_EQ(Levels[1]->IsLevelVisible(), Case.bExpectVisible) << "state " << Case.State;
		EXPECT_TRUE(Levels[0]->IsLevelVisible());
		// Clears the stack so that the next case's list, which has the same priority, has no
		// rival.
		Pop(List);
	}
}

TEST_F(FLevelManagerTest, OceanBlockerGoesFirstWhenWantedAndLastWhenNot)
{
	AddLevel(Forest);
	AddLevel(Blocker);
	AddLevel(Cave);
	Manager();
	Push(MakeList(TEXT("Coast"), {Forest, Cave, Blocker}, 1));
	RunUntilIdle();
	ASSERT_FALSE(Recorder->Log.IsEmpty());
	// The blocker was added between the other two, so neither the order of adding nor its reverse
	// would put it first.
	EXPECT_EQ(Recorder->Log[0], TEXT("+060_Ocean_Shadow"));

	// Leaving the coast: the blocker's hide comes after every other action.
	Push(MakeList(TEXT("Inland"), {Forest}, 2));
	int32 CaveHiddenFrame = 0;
	int32 BlockerHiddenFrame = 0;
	for (int32 Frame = 1; Frame <= 30 && BlockerHiddenFrame == 0; ++Frame)
	{
		Engine.Tick();
		// Keeps the first frame on which Cave is hidden; the loop itself ends on the first frame
		// on which the blocker is.
		CaveHiddenFrame = (CaveHiddenFrame == 0 && !Levels[2]->IsLevelVisible()) ? Frame : CaveHiddenFrame;
		BlockerHiddenFrame = !Levels[1]->IsLevelVisible() ? Frame : 0;
	}
	EXPECT_GT(CaveHiddenFrame, 0);
	EXPECT_GT(BlockerHiddenFrame, CaveHiddenFrame);
}

TEST_F(FLevelManagerTest, BlockingFlushAppliesEverythingAndDefersStackChanges)
{
	AddLevel(Forest, 4);
	AddLevel(Cave, 4);
	Manager();
	Push(MakeList(TEXT("Both"), {Forest, Cave}));
	// The blocking form streams inside the call, so no tick is needed even though each level has a
	// delay of four frames.
	AHV_LevelManager::FlushLevelManagerActions(World(), true);
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Cave})) << "streamed before the call returned";
	// The levels are visible but not yet announced. The flush counts as running until a tick has
	// done that.
	EXPECT_TRUE(Busy());

	Push(MakeList(TEXT("CaveOnly"), {Cave}, 10));
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Cave})) << "the rebuild waits for the flush";
	Recorder->Log.Reset();
	Engine.Tick();
	// A flush announces its levels in the order they were added, unlike the queue, which goes
	// backwards. No removal is logged on this tick.
	EXPECT_EQ(Recorder->Log, Strings({TEXT("+010_Forest"), TEXT("+020_Cave")}));
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Cave}));
}

// Script handlers run inside the notifications and may change what the
// manager is walking: the world's streaming levels, or the flush actions.
TEST_F(FLevelManagerTest, HandlersMayAddLevelsWhileALevelIsAnnouncedForRemoval)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	Push(MakeList(TEXT("Both"), {Forest, Cave}));
	RunUntilIdle();
	// The hook runs inside the push, while the rebuild announces Cave's removal. Adding levels can
	// move the storage of the world's list, which would break a loop that held references into it.
	Recorder->StartToRemoveHook = [this]
	{
		for (int32 Index = 0; Index < 16; ++Index)
		{
			AddLevel(*FString::Printf(TEXT("1%02d_Added"), Index));
		}
	};
	Push(MakeList(TEXT("ForestOnly"), {Forest}, 10));
	// 2 + 16 = 18 before any tick: the hook ran within the push, and once, as Cave is the only
	// level dropped.
	EXPECT_EQ(Levels.Num(), 18);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest})) << "levels added after start-up are not managed";
}

TEST_F(FLevelManagerTest, HandlerStartingAFlushWhileFlushedLevelsAreAnnounced)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	Push(MakeList(TEXT("Both"), {Forest, Cave}));
	AHV_LevelManager::FlushLevelManagerActions(World(), true);
	// The handler starts a new flush from within the announcements of the old one, replacing the
	// very actions being walked.
	Recorder->BecameVisibleHook = [this] { AHV_LevelManager::FlushLevelManagerActions(World(), true); };
	Recorder->Log.Reset();
	Engine.Tick();
	// Without the handler this tick would announce both levels. The walk has to stop once its
	// actions have been replaced.
	EXPECT_EQ(Recorder->Log.Num(), 1) << "the handler's flush replaced the actions still watched: "
									  << Joined(Recorder->Log);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Cave}));
	EXPECT_EQ(Recorder->Log.Last(), TEXT("done"));
}

// Pushes and pops wait for a running flush; these stack changes rebuild at once.
enum class EImmediateRebuild
{
	ClearTriggerLists,
	RestoreSafeLocation,
	RestoreSuspendState,
	PriorityLoad,
};

class FLevelManagerImmediateRebuildTest : public FLevelManagerTest,
										  public testing::WithParamInterface<EImmediateRebuild>
{
};

TEST_P(FLevelManagerImmediateRebuildTest, RebuildsAtOnceDuringAFlush)
{
	AddLevel(Forest);
	AddLevel(Cave);
	AHV_LevelManager* const LevelManager = Manager();
	Push(MakeList(TEXT("Both"), {Forest, Cave}));
	AHV_LevelManager::FlushLevelManagerActions(World(), true);
	UHV_LevelList* const CaveOnly = MakeList(TEXT("CaveOnly"), {Cave}, 10);
	FHV_LevelLoadSuspendState CaveState;
	// The element holds the list, its priority and the trigger flag, in that order. This state
	// bypasses the push, so no waiting is involved.
	CaveState.SafeLocLevelListStack.Add({CaveOnly, 10, false});
	Recorder->Log.Reset();
	switch (GetParam())
	{
		case EImmediateRebuild::ClearTriggerLists:
			Push(CaveOnly);
			ASSERT_TRUE(Recorder->Log.IsEmpty()) << "the push waits for the flush";
			// There are no trigger lists to clear, but the call rebuilds all the same and so picks
			// up the push that was waiting.
			AHV_LevelManager::ClearTriggerLevelLists(World());
			break;
		case EImmediateRebuild::RestoreSafeLocation:
			Push(CaveOnly);
			// Cached while CaveOnly is on the stack and popped afterwards, so only the restore can
			// bring it back.
			LevelManager->CacheSafeLocationState();
			Pop(CaveOnly);
			ASSERT_TRUE(Recorder->Log.IsEmpty()) << "the push and the pop wait for the flush";
			LevelManager->RestoreSafeLocationState();
			break;
		case EImmediateRebuild::RestoreSuspendState:
			LevelManager->RestoreFromSuspendState(CaveState);
			break;
		case EImmediateRebuild::PriorityLoad:
			AHV_LevelManager::RunPriorityLoad(World(), CaveOnly, true);
			break;
	}
	// Read before any tick, so the announcement must come from the call itself and not from a
	// rebuild after the flush.
	EXPECT_EQ(Recorder->Log, Strings({TEXT("-010_Forest")}));
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Cave}));
}

std::string ImmediateRebuildName(const testing::TestParamInfo<EImmediateRebuild>& Info)
{
	// Indexed by the enumerator's value, so the names must stay in the enum's order. A new
	// enumerator needs a name here and an entry in the instantiation below.
	constexpr const char* Names[] = {"ClearTriggerLists", "RestoreSafeLocation", "RestoreSuspendState", "PriorityLoad"};
	return Names[int32(Info.param)];
}

INSTANTIATE_TEST_SUITE_P(StackChanges, FLevelManagerImmediateRebuildTest,
						 testing::Values(EImmediateRebuild::ClearTriggerLists, EImmediateRebuild::RestoreSafeLocation,
										 EImmediateRebuild::RestoreSuspendState, EImmediateRebuild::PriorityLoad),
						 ImmediateRebuildName);

TEST_F(FLevelManagerTest, NonBlockingFlushStartsOnceTheActiveActionIsDone)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	// Lets the action left from start-up finish, so that the flush can begin on the next tick.
	Engine.Tick();
	Push(MakeList(TEXT("Both"), {Forest, Cave}));
	// The non-blocking form only requests the flush; the levels change during the tick that
	// follows, and the announcements come one tick later.
	AHV_LevelManager::FlushLevelManagerActions(World(), false);
	Engine.Tick();
	EXPECT_EQ(VisibleLevels(), Strings({Forest, Cave})) << "all targets set at once, streamed that frame";
	Engine.Tick();
	EXPECT_EQ(Recorder->Log, Strings({TEXT("+010_Forest"), TEXT("+020_Cave")}));
	RunUntilIdle();
	EXPECT_EQ(Recorder->Log.Last(), TEXT("done"));
}

TEST_F(FLevelManagerTest, PriorityLoadBeatsTheStacksThenMovesToTheTriggerStack)
{
	AddLevel(Forest);
	AddLevel(Lake);
	Manager();
	Push(MakeList(TEXT("Base"), {Forest}, 5));
	RunUntilIdle();
	// Priority 0 would lose to the base list's 5 on the stacks, so showing Lake proves that a
	// priority load does not compete with them.
	UHV_LevelList* const Priority = MakeList(TEXT("Priority"), {Lake}, 0);
	// Already on the trigger stack before the load, so that the append afterwards shows up as a
	// second element.
	Push(Priority, true);
	EXPECT_EQ(Stacks().SafeLocTriggerLevelListStack.Num(), 1);
	AHV_LevelManager::RunPriorityLoad(World(), Priority, true);
	EXPECT_TRUE(Busy());
	bool bLakeShown = false;
	for (int32 Frame = 0; Frame < 50 && Busy(); ++Frame)
	{
		Engine.Tick();
		// Lake stands alone only for a while before the stacks take over again, so the result is
		// latched frame by frame.
		bLakeShown |= Levels[1]->IsLevelVisible() && !Levels[0]->IsLevelVisible();
	}
	EXPECT_TRUE(bLakeShown) << "the priority list was the wanted set";
	EXPECT_EQ(VisibleLevels(), Strings({Forest})) << "then the stacks decide again";
	const FHV_LevelLoadSuspendState State = Stacks();
	ASSERT_EQ(State.SafeLocTriggerLevelListStack.Num(), 2) << "appended without a duplicate check";
	EXPECT_EQ(State.SafeLocTriggerLevelListStack[1].List, Priority);
	EXPECT_TRUE(State.SafeLocTriggerLevelListStack[1].bTrigger);
}

TEST_F(FLevelManagerTest, FrozenUpdatesChangeTheStackButNoLevel)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	Push(MakeList(TEXT("Forest"), {Forest}, 1));
	RunUntilIdle();
	AHV_LevelManager::SetFreezeLevelListUpdates(World(), true);
	Push(MakeList(TEXT("Cave"), {Cave}, 2));
	// Freezing holds back the rebuild, not the bookkeeping: the new list is on the stack at once.
	EXPECT_EQ(Stacks().SafeLocLevelListStack.Num(), 2);
	Engine.TickFrames(6);
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));
	AHV_LevelManager::SetFreezeLevelListUpdates(World(), false);
	Engine.TickFrames(6);
	EXPECT_EQ(VisibleLevels(), Strings({Forest})) << "unfreezing rebuilds nothing by itself";
	// The trigger stack is empty, so this serves purely to cause a rebuild, which then finds Cave
	// at priority 2.
	AHV_LevelManager::ClearTriggerLevelLists(World());
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Cave}));
}

TEST_F(FLevelManagerTest, SafeLocationAndSuspendStateRestoreTheStacks)
{
	AddLevel(Forest);
	AddLevel(Cave);
	AHV_LevelManager* const LevelManager = Manager();
	UHV_LevelList* const Safe = MakeList(TEXT("Safe"), {Forest}, 1);
	Push(Safe);
	RunUntilIdle();
	LevelManager->CacheSafeLocationState();
	// A copy by value, independent of what the manager caches later; it is used for the second
	// restore below.
	const FHV_LevelLoadSuspendState Suspended = LevelManager->GetSafeLocationSuspendState();
	Push(MakeList(TEXT("Away"), {Cave}, 9));
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Cave}));
	LevelManager->RestoreSafeLocationState();
	RunUntilIdle();
	// Restoring replaces the stacks instead of adding to them. Had the list with priority 9
	// stayed, Cave would still win over Forest at 1.
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));

	Push(MakeList(TEXT("Away2"), {Cave}, 9));
	RunUntilIdle();
	LevelManager->RestoreFromSuspendState(Suspended);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));
}

TEST_F(FLevelManagerTest, RestoredEntryWithoutAListIsPassedOver)
{
	AddLevel(Forest);
	AddLevel(Cave);
	AHV_LevelManager* const LevelManager = Manager();
	FHV_LevelLoadSuspendState State;
	// The empty entries have the highest priorities, 100 here and 200 on the trigger stack, so
	// Cave at 5 can win only if they are skipped.
	State.SafeLocLevelListStack.Add({nullptr, 100, false});
	State.SafeLocLevelListStack.Add({MakeList(TEXT("Next"), {Cave}, 5), 5, false});
	State.SafeLocTriggerLevelListStack.Add({nullptr, 200, true});
	LevelManager->RestoreFromSuspendState(State);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Cave}));
	EXPECT_EQ(Stacks().SafeLocLevelListStack.Num(), 2) << "the stacks keep what was restored";

	FHV_LevelLoadSuspendState OnlyEmpty;
	OnlyEmpty.SafeLocLevelListStack.Add({nullptr, 1, false});
	// Every entry is empty this time, which is treated like having no lists at all.
	LevelManager->RestoreFromSuspendState(OnlyEmpty);
	Engine.TickFrames(5);
	EXPECT_EQ(VisibleLevels(), Strings({Cave})) << "nothing to choose: the wanted set stays";
}

TEST_F(FLevelManagerTest, PausedWorldHoldsTheQueue)
{
	AddLevel(Forest);
	Manager();
	Push(MakeList(TEXT("Forest"), {Forest}));
	Engine.SetPaused(true);
	Engine.TickFrames(10);
	EXPECT_TRUE(VisibleLevels().IsEmpty());
	// A paused manager still counts as busy, so code that waits for it goes on waiting until the
	// pause ends.
	EXPECT_TRUE(Busy());
	Engine.SetPaused(false);
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest}));
}

TEST_F(FLevelManagerTest, VolumePushesItsListForThePlayersPawnOnly)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	UHV_LevelList* const Script = MakeList(TEXT("Script"), {Forest}, 5);
	Push(Script);
	RunUntilIdle();
	UHV_LevelList* const Area = MakeList(TEXT("Area"), {Cave}, 3);
	AHV_LevelManagerVolume* const First = Engine.SpawnActor<AHV_LevelManagerVolume>();
	AHV_LevelManagerVolume* const Second = Engine.SpawnActor<AHV_LevelManagerVolume>();
	AHV_LevelManagerVolume* const Empty = Engine.SpawnActor<AHV_LevelManagerVolume>();
	First->LevelList = Area;
	Second->LevelList = Area;
	AActor* const Pawn = World()->GetFirstPlayerController()->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	AActor* const Stranger = Engine.SpawnActor<AActor>();

	// The overlap handlers are called directly, so positions and collision play no part. An actor
	// other than the player's pawn and a volume without a list both leave the stack alone.
	First->NotifyActorBeginOverlap(Stranger);
	Empty->NotifyActorBeginOverlap(Pawn);
	EXPECT_EQ(Stacks().SafeLocLevelListStack.Num(), 1);
	First->NotifyActorBeginOverlap(Pawn);
	// The same list at the same priority counts as a duplicate, so the second volume adds nothing.
	Second->NotifyActorBeginOverlap(Pawn);
	EXPECT_EQ(Stacks().SafeLocLevelListStack.Num(), 2) << "one element for both volumes";
	RunUntilIdle();
	EXPECT_EQ(VisibleLevels(), Strings({Forest})) << "the script list keeps priority";
	// The volumes share one element and no one counts the entries, so the first exit removes it
	// for both.
	First->NotifyActorEndOverlap(Pawn);
	EXPECT_EQ(Stacks().SafeLocLevelListStack.Num(), 1) << "gone although the pawn is inside the other";
	EXPECT_EQ(First->BrushColor, FColor(255, 180, 100, 255));
	EXPECT_TRUE(First->bColored);
}

class FDisabledLevelManagerTest : public FLevelsGameTest
{
protected:
	// The argument starts the game with level management switched off.
	FDisabledLevelManagerTest() : FLevelsGameTest(true) {}
};

TEST_F(FDisabledLevelManagerTest, BuildsNothingAndIsNeverBusy)
{
	AddLevel(Forest);
	AHV_LevelManager* const LevelManager = Manager();
	ASSERT_NE(LevelManager, nullptr);
	EXPECT_TRUE(LevelManager->bDisableLevelManagement);
	// A disabled manager still exists, but its start-up neither loads levels nor makes entries,
	// and later pushes show nothing.
	EXPECT_FALSE(Levels[0]->IsLevelLoaded());
	EXPECT_EQ(FindObject<UHV_LevelManagerEntry>(LevelManager, Forest), nullptr);
	EXPECT_FALSE(AHV_LevelManager::IsProcessingLevelChanges(Engine.GetWorld()));
	AHV_LevelManager::AddLevelListToStack(Engine.GetWorld(), MakeList(TEXT("L"), {Forest}), false, false, 0);
	Engine.TickFrames(5);
	EXPECT_TRUE(VisibleLevels().IsEmpty());
}

TEST(LevelManagerWithoutGameMode, StaticsDoNothing)
{
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	// Without the game mode there is no manager to find, and each static call below has to cope
	// with that, whether or not it is given a list.
	EXPECT_EQ(AHV_LevelManager::GetLevelManager(World), nullptr);
	EXPECT_EQ(AHV_LevelManager::GetLevelManager(nullptr), nullptr);
	EXPECT_FALSE(AHV_LevelManager::IsProcessingLevelChanges(World));
	AHV_LevelManager::AddLevelListToStack(World, nullptr, false, false, 0);
	AHV_LevelManager::RunPriorityLoad(World, nullptr, true);
	AHV_LevelManager::FlushLevelManagerActions(World, true);
	AHV_LevelManager::HV_WaitForLevelManagement(World, EHV_WaitForLevelManagementMode::WFLM_Run,
												FLatentActionInfo(0, 1, TEXT("OnResumed"), World));
	// The ticks would run any latent action that the wait had left behind in this world.
	Engine.TickFrames(2);
}

class FLevelManagementWaitTest : public FLevelManagerTest
{
protected:
	FLevelManagementWaitTest()
	{
		// A separate recorder receives the resume calls, so they do not mix with the notifications
		// in Recorder.
		Waiter = Cast<ULevelEventRecorder>(Rooted(NewObject<ULevelEventRecorder>(Engine.GetWorld())));
	}
	void Wait(EHV_WaitForLevelManagementMode Mode, int32 UUID = 1)
	{
		// 7 is the link passed to OnResumed and recorded there; the UUID identifies the node, so
		// two waits with the same UUID are one wait.
		AHV_LevelManager::HV_WaitForLevelManagement(Waiter, Mode,
													FLatentActionInfo(7, UUID, TEXT("OnResumed"), Waiter));
	}
	ULevelEventRecorder* Waiter = nullptr;
};

TEST_F(FLevelManagementWaitTest, ResumesOnTheFrameTheManagerGoesIdle)
{
	AddLevel(Forest);
	AddLevel(Cave);
	Manager();
	Engine.Tick();
	Wait(EHV_WaitForLevelManagementMode::WFLM_Run);
	Engine.Tick();
	EXPECT_EQ(Waiter->Resumed, TArray<int32>({7})) << "already idle: the next update resumes";

	Push(MakeList(TEXT("ForestOnly"), {Forest}));
	Wait(EHV_WaitForLevelManagementMode::WFLM_Run);
	Wait(EHV_WaitForLevelManagementMode::WFLM_Run);
	for (int32 Frame = 1; Frame <= 6; ++Frame)
	{
		Engine.Tick();
		const bool bDone = Recorder->Log.Contains(TEXT("done"));
		// Checked on every frame: the resume must come on the same tick as "done", neither earlier
		// nor later. The count starts at 1 from the first wait.
		EXPECT_EQ(Waiter->Resumed.Num(), bDone ? 2 : 1) << "frame " << Frame;
	}
	EXPECT_EQ(Waiter->Resumed.Num(), 2) << "a second Run for the same node made no second wait";
}

TEST_F(FLevelManagementWaitTest, CancelEndsTheWaitWithoutResuming)
{
	AddLevel(Forest);
	Manager();
	Push(MakeList(TEXT("ForestOnly"), {Forest}));
	Wait(EHV_WaitForLevelManagementMode::WFLM_Run);
	// The cancel only marks the wait. It stays registered until its next update, so the Run that
	// follows finds it pending and starts nothing.
	Wait(EHV_WaitForLevelManagementMode::WFLM_Cancel);
	Wait(EHV_WaitForLevelManagementMode::WFLM_Run); // still pending: nothing
	Engine.Tick();
	Wait(EHV_WaitForLevelManagementMode::WFLM_Cancel, 2); // nothing pending for that node
	RunUntilIdle();
	Engine.TickFrames(2);
	EXPECT_TRUE(Waiter->Resumed.IsEmpty());

	Wait(EHV_WaitForLevelManagementMode::WFLM_Run);
	// The manager is idle by now, so a single tick is enough to resume the new wait.
	Engine.Tick();
	EXPECT_EQ(Waiter->Resumed, TArray<int32>({7})) << "a Run after the cancelled update waits anew";
}

TEST_F(FLevelManagementWaitTest, IsCancellableYetACancelAllLeavesItWaiting)
{
	AddLevel(Forest);
	Manager();
	Push(MakeList(TEXT("ForestOnly"), {Forest}));
	Wait(EHV_WaitForLevelManagementMode::WFLM_Run);
	const FHV_WaitForLevelManagementAction* const Action =
		Engine.GetWorld()->GetLatentActionManager().FindExistingAction<FHV_WaitForLevelManagementAction>(Waiter, 1);
	ASSERT_NE(Action, nullptr);
	EXPECT_TRUE(Action->bCancellable);
	// The flag is set, but the helper does not end this wait; it still resumes once the manager is
	// idle.
	UKW_TimerHelpers::CancelAllCancellableLatentActions(Waiter);
	RunUntilIdle();
	Engine.TickFrames(2);
	EXPECT_EQ(Waiter->Resumed, TArray<int32>({7}));
}
} // namespace

/*
 * Checks asynchronous slot saving from the call on the game thread to the report that arrives back
 * there. A test starts one or more saves, lets the fixture drive workers, disk writes and
 * game-thread tasks until the list of running operations is empty, and then reads the outcome from
 * the calls the listener recorded, the system's writing flag and the progress value on disk. Two
 * tests bypass the public entry point and drive an operation from a thread of their own, to reach
 * the paths where a worker stops early or reports directly.
 */
#include "Async/TaskGraphInterfaces.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "KW_AsyncSaveSystem.h"
#include "KW_SaveUtilsTestTypes.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGameSystem.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Holds the engine, the save system and a recording listener for one test. Engine is a member, so
// it is constructed before SetUp and destroyed after TearDown, and the objects handled in both
// have an engine around them.
class FKW_AsyncSaveSystemTest : public testing::Test
{
protected:
	void SetUp() override
	{
		System = UKW_AsyncSaveSystem::Get();
		ASSERT_NE(System, nullptr);
		Listener = NewObject<UTestSaveListener>();
		// The fixture keeps the listener in a plain pointer, which the garbage collector does not
		// see; rooting it keeps it alive while callbacks are pending.
		Listener->AddToRoot();
	}
	void TearDown() override { Listener->RemoveFromRoot(); }

	// Binds by function name, so OnSaved must be a reflected function of the listener; a misspelt
	// name would still compile.
	FKW_OnAsyncHandleSaveGame ListenerCallback() const
	{
		FKW_OnAsyncHandleSaveGame Callback;
		Callback.BindUFunction(Listener, TEXT("OnSaved"));
		return Callback;
	}

	// Runs workers, writes and game-thread tasks until every operation has finished.
	void FinishAllSaves()
	{
		// The bound turns a lost completion into a failure instead of a hang: 500 rounds with a 2
		// ms sleep give up after about one second of sleeping.
		for (int32 Attempt = 0; Attempt < 500 && !System->RunningSaveOps.IsEmpty(); ++Attempt)
		{
			// Writes are waited for before the pump, because an operation leaves the list through
			// a game-thread task that follows its write.
			ISaveGameSystem::Get().WaitForPendingWrites();
			Engine.PumpGameThread();
			if (!System->RunningSaveOps.IsEmpty())
			{
				FPlatformProcess::Sleep(0.002f);
			}
		}
		// A failing ASSERT returns from this helper alone; the calling test still runs its
		// remaining checks.
		ASSERT_TRUE(System->RunningSaveOps.IsEmpty()) << "the saves did not finish";
	}

	FTestEngine Engine;
	UKW_AsyncSaveSystem* System = nullptr;
	UTestSaveListener* Listener = nullptr;
};
} // namespace

TEST_F(FKW_AsyncSaveSystemTest, NullOrDyingObjectReportsFalseBeforeReturningAndStartsNothing)
{
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(nullptr, TEXT("Save_0"), 0, ListenerCallback());
	// Nothing has been pumped since the call, so a recorded report here proves that the refusal is
	// synchronous.
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_FALSE(Listener->Calls[0].bSuccess);

	UTestSlotSave* const Dying = SaveWithProgress(1);
	Dying->MarkPendingKill();
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(Dying, TEXT("Save_0"), 0, ListenerCallback());
	ASSERT_EQ(Listener->Calls.Num(), 2);
	EXPECT_FALSE(Listener->Calls[1].bSuccess);
	EXPECT_FALSE(System->CurrentlyWritingSave);
	EXPECT_TRUE(System->RunningSaveOps.IsEmpty());
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_0"), 0));
}

TEST_F(FKW_AsyncSaveSystemTest, OneSaveWritesACopyCallsBackOnceThenDropsTheFlag)
{
	UTestSlotSave* const Original = SaveWithProgress(5);
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(Original, TEXT("Save_1"), 0, ListenerCallback());
	EXPECT_TRUE(System->CurrentlyWritingSave);
	ASSERT_EQ(System->RunningSaveOps.Num(), 1);
	const UKW_AsyncSaveGameOperation* const Operation = System->RunningSaveOps[0];
	ASSERT_NE(Operation->TempSave, nullptr);
	EXPECT_NE(Operation->TempSave, Original);
	EXPECT_TRUE(Operation->TempSave->GetName().StartsWith(TEXT("TempSaveObject")));
	EXPECT_TRUE(Operation->CompletedEvent.IsBound());
	// Weak pointers let the test see both objects disappear later without keeping either of them
	// alive.
	const TWeakObjectPtr<const USaveGame> Copy(Operation->TempSave);
	const TWeakObjectPtr<const UKW_AsyncSaveGameOperation> WeakOperation(Operation);
	// The caller may change its object at once: the copy is what is written.
	Original->Progress = 99;
	EXPECT_TRUE(Listener->Calls.IsEmpty());

	FinishAllSaves();
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_TRUE(Listener->Calls[0].bSuccess);
	EXPECT_TRUE(Listener->Calls[0].bOnGameThread);
	EXPECT_TRUE(Listener->Calls[0].bWritingFlag) << "the callback sees the outcome before the flag drops";
	EXPECT_FALSE(System->CurrentlyWritingSave);
	EXPECT_FALSE(Copy.IsValid()) << "the copy is destroyed once written";
	EXPECT_FALSE(WeakOperation.IsValid()) << "and so is the finished operation";
	EXPECT_EQ(ProgressOnDisk(TEXT("Save_1")), 5);
	// A few more frames give a stray second report the chance to show up before the count is
	// checked again.
	Engine.TickFrames(3);
	EXPECT_EQ(Listener->Calls.Num(), 1);
}

TEST_F(FKW_AsyncSaveSystemTest, OverlappingSavesUseDistinctCopiesAndTheFlagWaitsForTheLast)
{
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(1), TEXT("Save_2"), 0, ListenerCallback());
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(2), TEXT("Save_2"), 0, ListenerCallback());
	ASSERT_EQ(System->RunningSaveOps.Num(), 2);
	EXPECT_NE(System->RunningSaveOps[0]->TempSave, System->RunningSaveOps[1]->TempSave);
	EXPECT_NE(System->RunningSaveOps[0]->TempSave->GetFName(), System->RunningSaveOps[1]->TempSave->GetFName());

	FinishAllSaves();
	ASSERT_EQ(Listener->Calls.Num(), 2);
	// The flag is still up in both calls: in the first because the other save is running, in the
	// second because it drops only after the callback.
	for (const UTestSaveListener::FCall& Call : Listener->Calls)
	{
		EXPECT_TRUE(Call.bSuccess);
		EXPECT_TRUE(Call.bWritingFlag);
	}
	EXPECT_FALSE(System->CurrentlyWritingSave);
	EXPECT_EQ(ProgressOnDisk(TEXT("Save_2")), 2);
}

TEST_F(FKW_AsyncSaveSystemTest, BackToBackSavesOfOneSlotLeaveTheNewestOnDiskEveryTime)
{
	// Several workers, so that worker steps of one slot could overtake each other.
	if (FTaskGraphInterface::Get().GetNumWorkerThreads() < 4)
	{
		FTaskGraphInterface::Shutdown();
		FTaskGraphInterface::Startup(4);
	}
	ASSERT_GE(FTaskGraphInterface::Get().GetNumWorkerThreads(), 4);
	constexpr int32 Rounds = 20;
	constexpr int32 SavesPerRound = 24;
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		for (int32 Save = 1; Save <= SavesPerRound; ++Save)
		{
			// The stored value names its round and save: round 3 writes 301 to 324. With 24 saves
			// a round the ranges never overlap, so a stale value on disk shows which save won.
			UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(Round * 100 + Save), TEXT("Save_6"), 0,
														ListenerCallback());
		}
		FinishAllSaves();
		ASSERT_EQ(ProgressOnDisk(TEXT("Save_6")), Round * 100 + SavesPerRound) << "round " << Round;
	}
	ASSERT_EQ(Listener->Calls.Num(), Rounds * SavesPerRound);
	for (const UTestSaveListener::FCall& Call : Listener->Calls)
	{
		EXPECT_TRUE(Call.bSuccess);
	}
	EXPECT_FALSE(System->CurrentlyWritingSave);
}

TEST_F(FKW_AsyncSaveSystemTest, ASlotsNextSaveWaitsForTheGameThreadWhileOtherSlotsGoAhead)
{
	// Two saves share slot 7a and one has slot 7b to itself, so a queue common to both slots would
	// hold back the value 3.
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(1), TEXT("Save_7a"), 0, ListenerCallback());
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(2), TEXT("Save_7a"), 0, ListenerCallback());
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(3), TEXT("Save_7b"), 0, ListenerCallback());
	// No game-thread task runs here: the first save of each slot is written
	// without one, the second save of a slot needs the notice of the first.
	for (int32 Attempt = 0; Attempt < 2500 && !(UGameplayStatics::DoesSaveGameExist(TEXT("Save_7a"), 0) &&
												UGameplayStatics::DoesSaveGameExist(TEXT("Save_7b"), 0));
		 ++Attempt)
	{
		FPlatformProcess::Sleep(0.002f);
	}
	// Waiting, sleeping and waiting again gives a second 7a save that had started too early time
	// to reach the disk, where it would replace the 1 with a 2.
	ISaveGameSystem::Get().WaitForPendingWrites();
	FPlatformProcess::Sleep(0.02f);
	ISaveGameSystem::Get().WaitForPendingWrites();
	EXPECT_EQ(ProgressOnDisk(TEXT("Save_7a")), 1);
	EXPECT_EQ(ProgressOnDisk(TEXT("Save_7b")), 3);

	FinishAllSaves();
	EXPECT_EQ(ProgressOnDisk(TEXT("Save_7a")), 2);
	EXPECT_EQ(Listener->Calls.Num(), 3);
	EXPECT_FALSE(System->CurrentlyWritingSave);
}

TEST_F(FKW_AsyncSaveSystemTest, FailedWriteReportsFalseAndStillFinishes)
{
	// A folder where the slot file should be: the engine reports the write failed.
	ASSERT_TRUE(
		IFileManager::Get().MakeDirectory(*(Engine.GetProject().GetSavedDir() + TEXT("/SaveGames/Save_3.sav")), true));
	// The slot path is taken by a directory, so the save starts normally and fails at the write,
	// unlike a null object, which is refused before anything starts.
	UKW_AsyncSaveSystem::KW_AsyncSaveGameToSlot(SaveWithProgress(1), TEXT("Save_3"), 0, ListenerCallback());
	FinishAllSaves();
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_FALSE(Listener->Calls[0].bSuccess);
	EXPECT_TRUE(Listener->Calls[0].bOnGameThread);
	EXPECT_FALSE(System->CurrentlyWritingSave);
}

TEST_F(FKW_AsyncSaveSystemTest, WorkerStoppingAtItsCheckStillCompletesWithFalseOnce)
{
	// BeginOperation registers the operation and raises the flag without launching a worker, which
	// leaves the worker step to the test.
	UKW_AsyncSaveGameOperation* const Operation = System->BeginOperation(SaveWithProgress(1), ListenerCallback());
	ASSERT_TRUE(System->CurrentlyWritingSave);
	std::thread Worker(
		[Operation]()
		{
			// The empty weak pointer stands for a save system that is gone; RunSaveTask stops
			// there, before writing, yet must still complete the operation.
			UKW_AsyncSaveSystem::RunSaveTask(TWeakObjectPtr<UKW_AsyncSaveSystem>(), Operation->TempSave, TEXT("Save_4"),
											 0, Operation);
		});
	// Joining first means the worker step is over, so an empty call list proves that the report is
	// waiting for the game thread.
	Worker.join();
	EXPECT_TRUE(Listener->Calls.IsEmpty());

	FinishAllSaves();
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_FALSE(Listener->Calls[0].bSuccess);
	EXPECT_TRUE(Listener->Calls[0].bOnGameThread);
	EXPECT_FALSE(System->CurrentlyWritingSave);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Save_4"), 0));
	Engine.TickFrames(2);
	EXPECT_EQ(Listener->Calls.Num(), 1);
}

TEST_F(FKW_AsyncSaveSystemTest, ReportFromAWorkerIsMovedToTheGameThread)
{
	UKW_AsyncSaveGameOperation* const Operation = System->BeginOperation(SaveWithProgress(1), ListenerCallback());
	// Calls the completion directly from a foreign thread; the copy must survive until the game
	// thread handles the report.
	std::thread Worker([Operation]() { Operation->OnSaveGameCompleted(TEXT("Save_5"), 0, false); });
	Worker.join();
	EXPECT_TRUE(Listener->Calls.IsEmpty());
	EXPECT_NE(Operation->TempSave, nullptr) << "nothing is done on the worker";

	FinishAllSaves();
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_FALSE(Listener->Calls[0].bSuccess);
	EXPECT_TRUE(Listener->Calls[0].bOnGameThread);
	EXPECT_FALSE(System->CurrentlyWritingSave);
}

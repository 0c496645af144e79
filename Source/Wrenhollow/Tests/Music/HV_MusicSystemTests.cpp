/*
 * Checks the music system actor, its per-area instances and the music assets. An area asset is
 * turned into an instance on request; the instance holds a counter, a door state and a
 * safe-location copy of the door state, and notifies a listener. The tests change these one by
 * one, then through the system's calls that walk all instances, and compare both values and
 * notifications. Most use the shared fixture, where the music system exists only after
 * MusicSystem() is called, so order matters.
 */
#include "Dialogue/HV_DialogueTypes.h"
#include "Engine/World.h"
#include "HV_MusicTestFixture.h"
#include "Music/HV_MusicTrackAssetData.h"
#include "Sound/SoundCue.h"

namespace
{
using FMusicSystemTest = FMusicGameTest;

TEST_F(FMusicSystemTest, AnAreasInstanceIsMadeOnceOnFirstRequestAndNamedAfterIt)
{
	UHV_MusicAreaData* const Forest = MakeArea(TEXT("MA_Forest"));
	AHV_MusicSystemBase* const Music = MusicSystem();
	EXPECT_EQ(AHV_MusicSystemBase::GetMusicSystemFromGM(World), Music);
	EXPECT_EQ(AHV_MusicSystemBase::GetMusicSystemFromGM(nullptr), nullptr);
	EXPECT_EQ(Music->GetMusicAreaObjectFromData(nullptr), nullptr);

	UHV_MusicAreaInstance* const Instance = AHV_MusicSystemBase::GetMusicAreaInstanceFromData(World, Forest);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Data, Forest);
	EXPECT_EQ(Instance->GetFName(), Forest->GetFName());
	EXPECT_EQ(Instance->GetOuter(), Music);
	EXPECT_TRUE(Instance->HasAnyFlags(RF_Transient));
	// A second request, this time through the actor and not the static function, must return the
	// instance already made.
	EXPECT_EQ(Music->GetMusicAreaObjectFromData(Forest), Instance);
	EXPECT_EQ(Music->AllMusicAreaInstances, (TArray<UHV_MusicAreaInstance*>{Instance})) << "appended once";
	ASSERT_EQ(Music->MusicAreaInstances.Num(), 1);
	EXPECT_EQ(Music->MusicAreaInstances.FindRef(Forest), Instance);
	EXPECT_EQ(Instance->Counter + Instance->DoorCounters + Instance->SafeLocationDoorCounters, 0);

	// The script's own state starts as documented.
	EXPECT_TRUE(Music->bPlayerIsCurrentlyGrounded);
	EXPECT_FALSE(Music->bWaitingForPlayerGroundedToRefresh);
	EXPECT_EQ(Music->CurrentHoldStacks, 0);
	// The native class cannot be spawned itself, which is why the fixture spawns a script subclass
	// of it.
	EXPECT_TRUE(AHV_MusicSystemBase::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}

TEST_F(FMusicSystemTest, CountersCountAndEveryChangeIsAnnounced)
{
	UHV_MusicAreaInstance* const Instance = MusicSystem()->GetMusicAreaObjectFromData(MakeArea(TEXT("MA_Cave")));
	Listener->Listen(Instance);

	// Counter and Doors are the values expected after the step. Steps share one instance and build
	// on each other, so changing or moving one changes what the later rows must expect.
	struct FStep
	{
		bool bIncrement;
		bool bDoorCounter;
		bool bIgnoreGrounded;
		int32 Counter;
		int32 Doors;
	};
	// The counter runs 1, 2, 1, 0, 0 and the door state 1, 1, 0, 0. Calls that leave the value as
	// it was, such as the fifth, still notify, so there are as many notifications as rows.
	const FStep Steps[] = {
		{true, false, false, 1, 0},	 {true, false, true, 2, 0},	 {false, false, false, 1, 0},
		{false, false, false, 0, 0}, {false, false, true, 0, 0}, // never below 0
		{true, true, false, 0, 1},	 {true, true, false, 0, 1},	 // a door is open or not
		{false, true, true, 0, 0},	 {false, true, false, 0, 0},
	};
	int32 Step = 0;
	for (const FStep& Each : Steps)
	{
		if (Each.bIncrement)
		{
			Instance->IncrementCounter(Each.bIgnoreGrounded, Each.bDoorCounter);
		}
		else
		{
			Instance->DecrementCounter(Each.bIgnoreGrounded, Each.bDoorCounter);
		}
		EXPECT_EQ(Instance->Counter, Each.Counter) << "step " << Step;
		EXPECT_EQ(Instance->DoorCounters, Each.Doors) << "step " << Step;
		EXPECT_EQ(Instance->GetTotalCounters(), Each.Counter + Each.Doors);
		// An ASSERT, because Last() below needs a non-empty array.
		ASSERT_EQ(Listener->Areas.Num(), Step + 1) << "one notification per change";
		EXPECT_EQ(Listener->Areas.Last(), Instance);
		EXPECT_EQ(Listener->IgnoreGrounded.Last(), Each.bIgnoreGrounded);
		++Step;
	}
	// The table leaves both counts at 0, so one of each kind gives a total of 2.
	Instance->IncrementCounter(false, false);
	Instance->IncrementCounter(false, true);
	EXPECT_EQ(Instance->GetTotalCounters(), 2);
}

TEST_F(FMusicSystemTest, SafeLocationAndSuspendCopiesCarryTheDoorState)
{
	UHV_MusicAreaData* const Hall = MakeArea(TEXT("MA_Hall"));
	UHV_MusicAreaInstance* const Instance = MusicSystem()->GetMusicAreaObjectFromData(Hall);
	Listener->Listen(Instance);
	Instance->IncrementCounter(false, false);
	Instance->IncrementCounter(false, true);
	// Drops the two set-up notifications, so the final list starts with the door closing below.
	Listener->Reset();

	Instance->CacheSafeLocationData();
	EXPECT_EQ(Instance->SafeLocationDoorCounters, 1);
	EXPECT_TRUE(Listener->Areas.IsEmpty()) << "a copy, not a change";
	// Closing the door after the copy makes the two states differ, 0 now against 1 at the safe
	// location, so the suspend data shows which one it took.
	Instance->DecrementCounter(false, true);
	ASSERT_EQ(Instance->DoorCounters, 0);
	const FHV_MusicAreaInstance_SuspendData Suspend = Instance->GenerateSuspendData();
	EXPECT_EQ(Suspend.Data, Hall);
	EXPECT_EQ(Suspend.Counter, 0) << "never kept";
	EXPECT_EQ(Suspend.DoorCounters, 1) << "the safe location's door state, not the current one";

	Instance->RestoreSafeLocationData();
	EXPECT_EQ(Instance->DoorCounters, 1);
	// Clears the current state and the safe-location copy, so the restore that follows has to
	// bring back both.
	Instance->ResetDoorCounters();
	EXPECT_EQ(Instance->DoorCounters, 0);
	EXPECT_EQ(Instance->SafeLocationDoorCounters, 0);
	Instance->RestoreFromSuspendData(Suspend);
	EXPECT_EQ(Instance->DoorCounters, 1);
	EXPECT_EQ(Instance->SafeLocationDoorCounters, 1);
	EXPECT_EQ(Instance->Counter, 1) << "left as it was";
	// The false comes from DecrementCounter with its own argument; the three true values come from
	// the safe-location restore, the door reset and the suspend restore, which ask to ignore the
	// grounded check. Making the suspend data adds none.
	EXPECT_EQ(Listener->IgnoreGrounded, (TArray<bool>{false, true, true, true}));
}

TEST_F(FMusicSystemTest, WholeSystemCopiesWalkTheInstancesInOrder)
{
	UHV_MusicAreaData* const First = MakeArea(TEXT("MA_First"));
	UHV_MusicAreaData* const Second = MakeArea(TEXT("MA_Second"));
	UHV_MusicAreaData* const Unseen = MakeArea(TEXT("MA_Unseen"));
	AHV_MusicSystemBase* const Music = MusicSystem();
	UHV_MusicAreaInstance* const A = Music->GetMusicAreaObjectFromData(First);
	UHV_MusicAreaInstance* const B = Music->GetMusicAreaObjectFromData(Second);
	A->IncrementCounter(false, true);
	Music->UpdateSafeZoneOnAllInstances();
	// Since the safe location: A's door closed, B's opened; the suspend state keeps the safe location's.
	A->DecrementCounter(false, true);
	B->IncrementCounter(false, true);
	const TArray<FHV_MusicAreaInstance_SuspendData> State = Music->GetSafeLocationSuspendState();
	ASSERT_EQ(State.Num(), 2);
	EXPECT_EQ(State[0].Data, First);
	EXPECT_EQ(State[0].DoorCounters, 1);
	EXPECT_EQ(State[1].Data, Second);
	EXPECT_EQ(State[1].DoorCounters, 0);
	EXPECT_EQ(State[0].Counter + State[1].Counter, 0);

	Listener->Listen(A);
	Listener->Listen(B);
	Music->ResetDoorCountersOnAllInstances();
	EXPECT_EQ(A->SafeLocationDoorCounters, 0);
	EXPECT_EQ(Listener->Areas, (TArray<UHV_MusicAreaInstance*>{A, B}));
	EXPECT_EQ(Listener->IgnoreGrounded, (TArray<bool>{true, true}));

	// A restore reaches areas without an instance yet; an element without an area is skipped.
	TArray<FHV_MusicAreaInstance_SuspendData> Restored = State;
	// The fields are area, counter and doors. The 5 must be dropped, as C's Counter of 0 shows
	// below, while the door state of 1 arrives.
	Restored.Add({Unseen, 5, 1});
	Restored.Add({nullptr, 0, 1});
	// Gives A a counter that the restore must leave alone; the listener is reset afterwards so
	// that this change is not counted.
	A->IncrementCounter(false, false);
	Listener->Reset();
	Music->RestoreSuspendState(Restored);
	EXPECT_EQ(Listener->Areas, (TArray<UHV_MusicAreaInstance*>{A, B})) << "the new instance has no listener yet";
	EXPECT_EQ(Listener->IgnoreGrounded, (TArray<bool>{true, true}));
	EXPECT_EQ(A->DoorCounters, 1);
	EXPECT_EQ(A->SafeLocationDoorCounters, 1);
	EXPECT_EQ(A->Counter, 1) << "Counter is never restored";
	UHV_MusicAreaInstance* const C = Music->MusicAreaInstances.FindRef(Unseen);
	ASSERT_NE(C, nullptr);
	EXPECT_EQ(C->DoorCounters, 1);
	EXPECT_EQ(C->Counter, 0);
	// A, B and the one made for Unseen; the element without an area made none.
	EXPECT_EQ(Music->AllMusicAreaInstances.Num(), 3);

	// A's door goes to 0 while its safe-location copy is still 1, so the restore has something to
	// bring back. B is unchanged by it but is notified too.
	A->DecrementCounter(false, true);
	Listener->Reset();
	Music->RestoreSafeZoneOnAllInstances();
	EXPECT_EQ(A->DoorCounters, 1);
	EXPECT_EQ(Listener->Areas, (TArray<UHV_MusicAreaInstance*>{A, B}));
}

TEST_F(FMusicSystemTest, TheAlternativeTrackPlaysWhileItsConditionHolds)
{
	USoundCue* const Day = MakeCue(TEXT("Day"));
	USoundCue* const Night = MakeCue(TEXT("Night"));
	UHV_MusicAreaData* const Plain = MakeArea(TEXT("MA_Plain"), Day);
	EXPECT_EQ(Plain->GetMusicTrack(World), Day);
	EXPECT_TRUE(NamedReads.IsEmpty()) << "no alternative, no condition evaluated";

	UHV_MusicAreaData* const Town = MakeArea(TEXT("MA_Town"), Day, Night);
	Town->AltTrackCondition.Type = EHV_DialogueConditionType::EDCT_NamedSaveData;
	Town->AltTrackCondition.DataToCheck = TEXT("IsNight");
	Town->AltTrackCondition.Comparison = EHV_Comparator::EC_Equal;
	Town->AltTrackCondition.ValueToCompare = 1;
	// IsNight is not in the map yet, so the game instance answers 0 and the condition for 1 fails.
	EXPECT_EQ(Town->GetMusicTrack(World), Day);
	NamedSaveData.Add(TEXT("IsNight"), 1);
	EXPECT_EQ(Town->GetMusicTrack(World), Night);
	EXPECT_EQ(NamedReads, (TArray<FName>{TEXT("IsNight"), TEXT("IsNight")}));
	EXPECT_EQ(Town->GetMusicTrack(nullptr), Day) << "no game instance: the condition does not hold";

	// The type part is HV_MusicArea, not the class name with its Data ending.
	EXPECT_EQ(Town->GetPrimaryAssetId().ToString(), TEXT("HV_MusicArea:MA_Town"));
}

TEST_F(FMusicSystemTest, TrackNamesComeFromTheCuesAssetUserData)
{
	USoundCue* const Named = MakeCue(TEXT("Theme"));
	UHV_MusicTrackAssetData* const Data = NewObject<UHV_MusicTrackAssetData>(Named);
	Data->TrackName = FText::FromString(TEXT("Wrenhollow Theme"));
	Named->AddAssetUserData(Data);
	EXPECT_EQ(UHV_MusicTrackAssetData::GetMusicTrackDataFromCue(Named), Data);
	EXPECT_EQ(UHV_MusicTrackAssetData::GetMusicTrackDataFromCue(MakeCue(TEXT("Bare"))), nullptr);
	EXPECT_EQ(UHV_MusicTrackAssetData::GetMusicTrackDataFromCue(nullptr), nullptr);
}

TEST_F(FMusicSystemTest, WithoutAMusicSystemTheStaticsFindNothing)
{
	// MusicSystem() is deliberately not called here: calling it would spawn the actor these
	// lookups must not find.
	UHV_MusicAreaData* const Area = MakeArea(TEXT("MA_Nowhere"));
	EXPECT_EQ(AHV_MusicSystemBase::GetMusicSystemFromGM(World), nullptr);
	EXPECT_EQ(AHV_MusicSystemBase::GetMusicAreaInstanceFromData(World, Area), nullptr);
	EXPECT_EQ(AHV_MusicSystemBase::GetMusicAreaInstanceFromData(nullptr, Area), nullptr);
}

TEST(MusicSystemWithoutTheGamesMode, IsNotFound)
{
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	// A music system does stand in this world, but the lookup goes through the game mode, and this
	// engine was started without the fixture's configuration that selects one.
	Engine.SpawnActor<AHV_MusicSystemBase>(Engine.DeclareScriptClass<AHV_MusicSystemBase>(TEXT("BP_LoneMusic_C")));
	EXPECT_EQ(AHV_MusicSystemBase::GetMusicSystemFromGM(World), nullptr) << "the game mode is not the game's";
}
} // namespace

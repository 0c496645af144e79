/*
 * Checks the life of worlds, levels and actors: spawning, beginning and ending play, ticking,
 * destruction, garbage collection and the order of a level's actor list. Most tests use a fixture
 * that starts a game; many spawn recording actors, whose hooks write step names into a shared
 * journal, and compare that journal with an expected sequence. The journal and the static destroy
 * switches are shared between tests, so they must be reset before the steps under test. The
 * WorldSpawn tests build a bare world instead, where beginning play is driven by hand.
 */
#include "Camera/PlayerCameraManager.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/HUD.h"
#include "Engine/BlockingVolume.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "FrameworkTestTypes.h"
#include "GameFramework/Character.h"
#include "Engine/PostProcessVolume.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/AssetStore.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/NameTypesTestHooks.h"

#include <gtest/gtest.h>

namespace
{
// A started game; the journal and the lifecycle hooks start clean.
class FWorldLifecycleTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Resetting comes before StartGame, since the switches are static and would act on any
		// recording actor spawned from then on.
		Journal().Reset();
		ARecordingActor::bDestroyInPreInitialize = false;
		ARecordingActor::bDestroyInBeginPlay = false;
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
	}
	void TearDown() override
	{
		// Statics outlive the fixture, so a switch left on would destroy the actors of later
		// tests.
		ARecordingActor::bDestroyInPreInitialize = false;
		ARecordingActor::bDestroyInBeginPlay = false;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};
} // namespace

TEST(EngineReflection, EveryRegisteredTypeRoundTrips)
{
	FTestEngine Engine;
	Engine.StartGame();
	ExpectEveryRegisteredTypeRoundTrips();
}

TEST_F(FWorldLifecycleTest, SpawnRunsTheStepsInOrderAndBeginsPlayInABegunWorld)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	ASSERT_NE(Actor, nullptr);
	// The component is registered and created before the actor's construction step, and the actor
	// begins play before its component. In a world that has begun, SpawnActor runs the whole
	// sequence before it returns.
	EXPECT_EQ(Journal(),
			  Steps({TEXT("Component.OnRegister"), TEXT("Component.OnComponentCreated"), TEXT("Actor.OnConstruction"),
					 TEXT("Actor.PreInitializeComponents"), TEXT("Component.Activate"),
					 TEXT("Actor.PostInitializeComponents"), TEXT("Actor.BeginPlay"), TEXT("Component.BeginPlay")}));
	EXPECT_TRUE(Actor->HasActorBegunPlay());
	EXPECT_EQ(Actor->GetWorld(), World);
}

TEST_F(FWorldLifecycleTest, DestroyEndsPlayThenBroadcastsThenDestroysComponents)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	// Drops the spawn steps so that the journal holds only what Destroy causes.
	Journal().Reset();
	EXPECT_TRUE(Actor->Destroy());
	// EndPlay reaches the actor, then its listeners, then the component; only after that come
	// Destroyed and its broadcast, with the component destroyed last.
	EXPECT_EQ(Journal(), Steps({TEXT("Actor.EndPlay(Destroyed)"), TEXT("Actor.OnEndPlay broadcast"),
								TEXT("Component.EndPlay(Destroyed)"), TEXT("Actor.Destroyed"),
								TEXT("Actor.OnDestroyed broadcast"), TEXT("Component.OnComponentDestroyed")}));
	EXPECT_TRUE(Actor->IsActorBeingDestroyed());
	EXPECT_TRUE(Actor->IsPendingKill());
	Journal().Reset();
	EXPECT_TRUE(Actor->Destroy()) << "a second Destroy reports it is going and runs nothing";
	EXPECT_EQ(Journal().Num(), 0);
}

TEST_F(FWorldLifecycleTest, DestroyInPreInitializeNeverBeginsPlay)
{
	ARecordingActor::bDestroyInPreInitialize = true;
	// The actor dies inside its own spawn, so SpawnActor hands back null rather than a pointer to
	// a destroyed actor.
	EXPECT_EQ(Engine.SpawnActor<ARecordingActor>(), nullptr);
	EXPECT_FALSE(Journal().Contains(TEXT("Actor.BeginPlay")));
	EXPECT_FALSE(Journal().Contains(TEXT("Component.BeginPlay")));
	// EndPlay pairs with BeginPlay: an actor that never began must not end, though its component
	// is still destroyed.
	EXPECT_FALSE(Journal().Contains(TEXT("Actor.EndPlay(Destroyed)")));
	EXPECT_TRUE(Journal().Contains(TEXT("Component.OnComponentDestroyed")));
}

TEST_F(FWorldLifecycleTest, DestroyDuringBeginPlayEndsPlayWhenBeginPlayReturns)
{
	ARecordingActor::bDestroyInBeginPlay = true;
	EXPECT_EQ(Engine.SpawnActor<ARecordingActor>(), nullptr);
	const int32 Returns = Journal().Find(TEXT("Actor.BeginPlay returns"));
	const int32 EndPlay = Journal().Find(TEXT("Actor.EndPlay(Destroyed)"));
	ASSERT_NE(Returns, INDEX_NONE);
	ASSERT_NE(EndPlay, INDEX_NONE);
	// Destroy is called inside BeginPlay, yet EndPlay must wait until BeginPlay has returned, so
	// the two never overlap for this actor.
	EXPECT_LT(Returns, EndPlay);
	EXPECT_FALSE(Journal().Contains(TEXT("Component.BeginPlay"))) << "components do not begin once Destroy was called";
	Engine.TickFrames(2);
}

TEST_F(FWorldLifecycleTest, DestroyDuringATickStopsTicksAndKeepsIterationSafe)
{
	// First is spawned before Second, and the test relies on its tick coming first in the frame.
	ARecordingActor* const First = Engine.SpawnActor<ARecordingActor>();
	ARecordingActor* const Second = Engine.SpawnActor<ARecordingActor>();
	// The first actor's tick destroys the second before the second's turn, and itself.
	First->OnNextTick = [First, Second]
	{
		Second->Destroy();
		First->Destroy();
	};
	Engine.Tick();
	EXPECT_EQ(First->Ticks, 1);
	// Destroying Second in the middle of the frame must also cancel the tick it was still due in
	// that frame, and that of its component.
	EXPECT_EQ(Second->Ticks, 0);
	EXPECT_EQ(Second->Recorder->Ticks, 0);
	Engine.TickFrames(3);
	EXPECT_EQ(First->Ticks, 1);
	int32 Recorders = 0;
	for (TActorIterator<ARecordingActor> It(World); It; ++It)
	{
		++Recorders;
	}
	// The iterator must pass over both destroyed actors even though the test has asked for no
	// garbage collection.
	EXPECT_EQ(Recorders, 0);
}

// One way of ending an actor's play, with the reason that the actor and its component should
// report.
struct FEndPlayCase
{
	// Serves twice: as the reason text expected in the journal and as the suffix of the generated
	// test's name, so it must be unique and valid in a test name.
	const TCHAR* Name;
	EEndPlayReason::Type Reason;
	// A plain function pointer, so the lambdas below cannot capture and get the world and the
	// actor as arguments.
	void (*EndIt)(UWorld* World, AActor* Actor);
};

class FEndPlayReasonTest : public FWorldLifecycleTest, public testing::WithParamInterface<FEndPlayCase>
{
};

TEST_P(FEndPlayReasonTest, ActorAndComponentEndPlayWithTheReason)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	Journal().Reset();
	GetParam().EndIt(World, Actor);
	const FString Expected = FString(TEXT("Actor.EndPlay(")) + GetParam().Name + TEXT(")");
	const FString ExpectedComponent = FString(TEXT("Component.EndPlay(")) + GetParam().Name + TEXT(")");
	// The other steps of a shutdown are filtered out, leaving the actor's entry and then the
	// component's. The bracket in the pattern matters: "Actor.OnEndPlay broadcast" contains
	// "EndPlay" but not "EndPlay(", so it is dropped.
	EXPECT_EQ(Journal().FilterByPredicate([](const FString& Step) { return Step.Contains(TEXT("EndPlay(")); }),
			  Steps({*Expected, *ExpectedComponent}));
}

INSTANTIATE_TEST_SUITE_P(
	Reasons, FEndPlayReasonTest,
	testing::Values(
		FEndPlayCase{TEXT("Destroyed"), EEndPlayReason::Destroyed, [](UWorld*, AActor* Actor) { Actor->Destroy(); }},
		FEndPlayCase{TEXT("RemovedFromWorld"), EEndPlayReason::RemovedFromWorld,
					 [](UWorld*, AActor* Actor) { Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld); }},
		FEndPlayCase{TEXT("Quit"), EEndPlayReason::Quit, [](UWorld* World, AActor*) { World->DestroyWorld(false); }},
		FEndPlayCase{TEXT("LevelTransition"), EEndPlayReason::LevelTransition,
					 [](UWorld* World, AActor*) { World->DestroyWorld(false, World); }}),
	[](const testing::TestParamInfo<FEndPlayCase>& Info) { return std::string(TCHAR_TO_UTF8(Info.param.Name)); });

TEST(WorldSpawn, BeginPlayWaitsForTheWorldAndBadClassesFail)
{
	FTestEngine Engine;
	// This world is created directly and has no game mode, so its actors do not begin play until
	// the test makes them.
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true);
	Journal().Reset();
	ARecordingActor* const Early = World->SpawnActor<ARecordingActor>();
	ASSERT_NE(Early, nullptr);
	EXPECT_FALSE(Early->HasActorBegunPlay());
	int32 Broadcasts = 0;
	World->OnWorldBeginPlay.AddLambda([&Broadcasts] { ++Broadcasts; });
	World->BeginPlay();
	EXPECT_EQ(Broadcasts, 1);
	EXPECT_FALSE(Early->HasActorBegunPlay()) << "without a game mode BeginPlay only broadcasts";
	ARecordingActor* const Late = World->SpawnActor<ARecordingActor>();
	// The world settings begin the actors' play here, the step that BeginPlay leaves out without a
	// game mode. Early and Late were spawned on either side of BeginPlay, and the same pass must
	// reach both.
	World->GetWorldSettings()->NotifyBeginPlay();
	EXPECT_TRUE(Early->HasActorBegunPlay());
	EXPECT_TRUE(Late->HasActorBegunPlay());
	EXPECT_TRUE(World->HasBegunPlay());
	EXPECT_TRUE(World->SpawnActor<ARecordingActor>()->HasActorBegunPlay()) << "begins at spawn once the world has";

	EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
	EXPECT_EQ(World->SpawnActor(AActor::StaticClass()->GetSuperClass()), nullptr) << "not an actor class";
	EXPECT_EQ(World->SpawnActor(AGameModeBase::StaticClass()->GetSuperClass()), nullptr) << "abstract";
	// The same name is asked for twice: the second spawn must fail instead of renaming or
	// replacing the first actor.
	FActorSpawnParameters Named;
	Named.Name = FName(TEXT("Unique"));
	EXPECT_NE(World->SpawnActor(ARecordingActor::StaticClass(), nullptr, nullptr, Named), nullptr);
	EXPECT_EQ(World->SpawnActor(ARecordingActor::StaticClass(), nullptr, nullptr, Named), nullptr) << "name taken";
}

TEST_F(FWorldLifecycleTest, SpawnParametersNameOwnPlaceAndFlagTheActor)
{
	ARecordingActor* const Owner = Engine.SpawnActor<ARecordingActor>();
	ULevel* const Other = NewObject<ULevel>(World, ULevel::StaticClass(), FName(TEXT("Other")));
	// The hand-made level gets its owning world before it is put in the world; the checks below
	// expect an actor in it to find that world and to have begun play.
	Other->OwningWorld = World;
	World->SetLevelInWorld(Other, true);
	FActorSpawnParameters Parameters;
	Parameters.Name = FName(TEXT("Placed"));
	Parameters.Owner = Owner;
	Parameters.OverrideLevel = Other;
	Parameters.ObjectFlags = RF_Transient;
	const FTransform Where(FRotator(0.0f, 90.0f, 0.0f), FVector(1.0f, 2.0f, 3.0f));
	AActor* const Placed = World->SpawnActor(ARecordingActor::StaticClass(), &Where, Parameters);
	ASSERT_NE(Placed, nullptr);
	EXPECT_EQ(Placed->GetFName(), FName(TEXT("Placed")));
	EXPECT_EQ(Placed->GetOwner(), Owner);
	EXPECT_EQ(Placed->GetLevel(), Other);
	EXPECT_EQ(Placed->GetWorld(), World);
	EXPECT_TRUE(Placed->HasAnyFlags(RF_Transient));
	EXPECT_TRUE(Placed->GetActorLocation().Equals(FVector(1.0f, 2.0f, 3.0f)));
	EXPECT_NEAR(Placed->GetActorRotation().Yaw, 90.0f, 1e-3f);
	EXPECT_TRUE(Placed->HasActorBegunPlay());
	EXPECT_EQ(World->SpawnActor(ARecordingActor::StaticClass(), nullptr, nullptr, Parameters), nullptr)
		<< "the name is taken in that level";
	// A null override sends the spawn to the persistent level, where the name "Placed" is still
	// free.
	Parameters.OverrideLevel = nullptr;
	AActor* const InPersistent = World->SpawnActor(ARecordingActor::StaticClass(), nullptr, nullptr, Parameters);
	ASSERT_NE(InPersistent, nullptr) << "names are per level";
	EXPECT_EQ(InPersistent->GetLevel(), World->PersistentLevel);
}

TEST_F(FWorldLifecycleTest, ReRegisteringAComponentRepeatsOnRegisterOnly)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	Journal().Reset();
	Actor->Recorder->UnregisterComponent();
	EXPECT_FALSE(Actor->Recorder->IsRegistered());
	Actor->Recorder->RegisterComponent();
	// OnComponentCreated, Activate and BeginPlay belong to the component's first registration and
	// must not repeat.
	EXPECT_EQ(Journal(), Steps({TEXT("Component.OnRegister")}));
	EXPECT_TRUE(Actor->Recorder->IsRegistered());
}

TEST(WorldSpawn, ABeginPlayThatStreamsLevelsInLeavesTheBeginPlayPassWhole)
{
	FTestEngine Engine;
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true);
	UClass* const Loader = Engine.DeclareScriptClass<AActor>(TEXT("BP_LevelLoader_C"));
	AActor* const First = World->SpawnActor(Loader);
	ARecordingActor* const Second = World->SpawnActor<ARecordingActor>();
	ASSERT_NE(First, nullptr);
	// Eight additions to a list that starts with one level. A pass that held a reference into the
	// list would be left dangling when the list reallocates.
	constexpr int32 StreamedLevels = 8;
	// Enough levels that the world's level list has to grow while the pass runs.
	OverrideInstanceEvent(First, TEXT("ReceiveBeginPlay"),
						  [World](AActor*)
						  {
							  for (int32 Index = 0; Index < StreamedLevels; ++Index)
							  {
								  const FString Name = FString::Printf(TEXT("Streamed%d"), Index);
								  const FString PackageName = TEXT("/Game/Maps/") + Name;
								  // An empty builder is enough: the map only has to exist in the
								  // store for streaming to add a level for it.
								  FAssetStore::Get().RegisterLevelPackage(PackageName, [](UPackage*) {});
								  ULevelStreamingDynamic* const Level = NewObject<ULevelStreamingDynamic>(
									  World, ULevelStreamingDynamic::StaticClass(), NAME_None, RF_Transient);
								  Level->SetWorldAsset(
									  TSoftObjectPtr<UWorld>(FSoftObjectPath(PackageName + TEXT(".") + Name)));
								  Level->SetShouldBeLoaded(true);
								  Level->SetShouldBeVisible(true);
								  World->AddStreamingLevel(Level);
							  }
							  // Flushing makes the levels arrive inside this BeginPlay, while the
							  // pass over the actors is still under way. Without it they would
							  // come in later and the pass would not be put to the test.
							  World->FlushLevelStreaming(EFlushLevelStreamingType::Full);
						  });
	World->GetWorldSettings()->NotifyBeginPlay();
	EXPECT_EQ(World->GetLevels().Num(), 1 + StreamedLevels);
	EXPECT_TRUE(First->HasActorBegunPlay());
	EXPECT_TRUE(Second->HasActorBegunPlay()) << "the actors after the loader still begin";
	EXPECT_TRUE(World->HasBegunPlay());
}

TEST_F(FWorldLifecycleTest, StartedGameHasTheFrameworkObjects)
{
	UGameInstance* const Instance = Engine.GetGameInstance();
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(World->GetGameInstance(), Instance);
	APlayerController* const Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	EXPECT_NE(Controller->GetHUD(), nullptr);
	EXPECT_NE(Controller->PlayerCameraManager, nullptr);
	EXPECT_NE(Controller->GetLocalPlayer(), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(Controller->GetHUD(), 0), Controller);
	// The game has a single player, at index 0, so index 1 gives null.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(Controller, 1), nullptr);
	EXPECT_EQ(UGameplayStatics::GetGameInstance(Controller), Instance);
	EXPECT_NE(UGameplayStatics::GetGameMode(Controller), nullptr);
	EXPECT_NE(UGameplayStatics::GetGameState(Controller->PlayerCameraManager->GetRootComponent()), nullptr)
		<< "a component is a valid context";
	EXPECT_EQ(UGameplayStatics::GetGameMode(nullptr), nullptr);
	// The world hands out the game instance's timer manager, not one of its own, so the addresses
	// are equal.
	EXPECT_EQ(&World->GetTimerManager(), &Instance->GetTimerManager());

	AStaticMeshActor* const Mesh = Engine.SpawnActor<AStaticMeshActor>();
	EXPECT_EQ(Mesh->GetComponents().Num(), 1);
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(Mesh, AStaticMeshActor::StaticClass()), Mesh);
	TArray<AActor*> Found;
	UGameplayStatics::GetAllActorsOfClass(Mesh, APlayerController::StaticClass(), Found);
	EXPECT_EQ(Found.Num(), 1);
}

TEST_F(FWorldLifecycleTest, AWorldSurvivesPeriodicGarbageCollection)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	// The frame count follows the configured interval: at one second per frame, an interval of 60
	// would give 4 * 60 + 4 = 244 frames, and the actor must then have ticked more than 240 times.
	const float Interval = GEngine->TimeBetweenPurgingPendingKillObjects;
	// Several automatic collections pass while the world runs.
	Engine.TickFrames(4 * int32(Interval) + 4, 1.0f);
	EXPECT_FALSE(World->IsPendingKill());
	EXPECT_EQ(World->GetFirstPlayerController()->GetWorld(), World);
	EXPECT_GT(Actor->Ticks, 4 * int32(Interval));
	EXPECT_EQ(Actor->Recorder->GetOwner(), Actor);
}

TEST_F(FWorldLifecycleTest, ASecondWorldInItsOwnContextTicksUnlessFrozenAndARenderWorldIgnoresAPauser)
{
	UWorld* const Extra = UWorld::CreateWorld(EWorldType::Game, true, FName(TEXT("Owner_RWM")));
	Extra->OwningGameInstance = NewObject<UGameInstance>(GEngine);
	// The engine ticks this world through its own context, beside the started game.
	GEngine->CreateNewWorldContext(EWorldType::Game).SetCurrentWorld(Extra);
	Extra->InitializeActorsForPlay(FURL(), true);
	Extra->bIsRenderWorld = true;
	Extra->BeginPlay();
	ARecordingActor* const Manager = Extra->SpawnActor<ARecordingActor>();
	EXPECT_FALSE(Manager->HasActorBegunPlay());
	Extra->GetWorldSettings()->NotifyBeginPlay();
	EXPECT_TRUE(Manager->HasActorBegunPlay());

	// The pauser comes from the other world's player; on a render world it must have no effect, so
	// the next three frames still tick the actor.
	Extra->GetWorldSettings()->SetPauserPlayerState(World->GetFirstPlayerController()->PlayerState);
	EXPECT_FALSE(Extra->IsPaused()) << "a render world is not paused by a pauser";
	Engine.TickFrames(3);
	EXPECT_EQ(Manager->Ticks, 3) << "ticked once per frame by its own context";
	Extra->SetShouldTick(false);
	Engine.TickFrames(3);
	EXPECT_EQ(Manager->Ticks, 3);

	// The context goes before the world it points to. The collection and the frames that follow
	// then show that the main world is unaffected.
	GEngine->DestroyWorldContext(Extra);
	Extra->DestroyWorld(true);
	EXPECT_TRUE(Manager->IsPendingKill());
	Engine.CollectGarbage();
	Engine.TickFrames(2);
	EXPECT_FALSE(World->IsPendingKill());
}

// Event calls, component names and the frame's own lookups resolve their
// names once: after a first spawn of each class has warmed them, frames with
// a HUD and spawns and destroys of the stock classes build no name from text.
TEST_F(FWorldLifecycleTest, FramesAndSpawnsBuildNoNameFromText)
{
	UClass* const Classes[] = {AActor::StaticClass(),
							   APawn::StaticClass(),
							   ACharacter::StaticClass(),
							   AStaticMeshActor::StaticClass(),
							   APostProcessVolume::StaticClass(),
							   ABlockingVolume::StaticClass(),
							   APlayerStart::StaticClass(),
							   AHUD::StaticClass()};
	// One spawn, one frame and one destroy for each class. A failed ASSERT in here leaves only the
	// lambda, not the test.
	const auto SpawnAndDestroyEach = [&]()
	{
		for (UClass* const Class : Classes)
		{
			AActor* const Actor = World->SpawnActor(Class);
			ASSERT_NE(Actor, nullptr);
			Engine.Tick();
			Actor->Destroy();
		}
	};
	ASSERT_NE(World->GetFirstPlayerController()->GetHUD(), nullptr);
	SpawnAndDestroyEach();
	Engine.TickFrames(2);
	// Read after the warm-up, so names built by the first spawns are already counted and any later
	// lookup shows as a difference.
	const uint64 Before = FNameTestHooks::GetTextLookupsOnThisThread();
	Engine.TickFrames(5);
	EXPECT_EQ(FNameTestHooks::GetTextLookupsOnThisThread(), Before) << "a frame";
	SpawnAndDestroyEach();
	Engine.TickFrames(2);
	EXPECT_EQ(FNameTestHooks::GetTextLookupsOnThisThread(), Before) << "spawns and destroys";
}

// Spawns and destroys in any order, within frames and between them: during a
// frame a destroyed actor's slot is empty and the others keep their places;
// after it, the level holds the live actors in spawn order, and the actor
// iterator and GetAllActors agree. A slot changed by hand is still found.
TEST_F(FWorldLifecycleTest, LevelActorOrderFollowsSpawnsThroughDestroysInAnyOrder)
{
	ULevel* const Level = World->PersistentLevel;
	// Starts from the actors that the game start has already put in the level. Expected models the
	// list after a frame, without gaps.
	TArray<AActor*> Expected = Level->Actors;
	uint32 Seed = 77;
	// A linear congruential generator on wrapping uint32 arithmetic; the fixed seed gives the same
	// sequence on each run. The low bits of such a sequence repeat quickly, so eight are shifted
	// out before the modulo. Bound must not be zero.
	const auto Next = [&Seed](uint32 Bound)
	{
		Seed = Seed * 1664525u + 1013904223u;
		return (Seed >> 8) % Bound;
	};
	TArray<AActor*> Spawned;
	for (int32 Round = 0; Round < 30; ++Round)
	{
		// Models the list within this round: spawns append, destroys leave a null in place.
		TArray<AActor*> DuringFrame = Level->Actors;
		for (int32 Step = 0; Step < 40; ++Step)
		{
			// Of the values 0 to 2, both 1 and 2 spawn, so about two steps in three add an actor
			// and the list grows. With nothing left to destroy the step spawns as well, which also
			// keeps a zero Bound out of the call below.
			if (Next(3) != 0 || Spawned.Num() == 0)
			{
				AActor* const Actor = World->SpawnActor<AActor>();
				Spawned.Add(Actor);
				Expected.Add(Actor);
				DuringFrame.Add(Actor);
				continue;
			}
			AActor* const Doomed = Spawned[int32(Next(uint32(Spawned.Num())))];
			Spawned.Remove(Doomed);
			Expected.Remove(Doomed);
			// Clearing the slot instead of removing it keeps the later indexes: destroying B in
			// [A, B, C] gives [A, null, C].
			DuringFrame[DuringFrame.Find(Doomed)] = nullptr;
			Doomed->Destroy();
			ASSERT_EQ(Level->Actors, DuringFrame) << Round;
		}
		// Done once, after the round's last comparison with DuringFrame, which does not follow
		// this swap.
		if (Round == 10 && Spawned.Num() > 2)
		{
			// Someone moved two actors by hand: their slots no longer say where they are.
			const int32 A = Level->Actors.Find(Spawned[0]);
			const int32 B = Level->Actors.Find(Spawned[1]);
			Swap(Level->Actors[A], Level->Actors[B]);
			// Expected gets the same swap, so the level must keep the altered order and lose only
			// Moved.
			Swap(Expected[Expected.Find(Spawned[0])], Expected[Expected.Find(Spawned[1])]);
			AActor* const Moved = Spawned[0];
			Spawned.RemoveAt(0);
			Expected.Remove(Moved);
			Moved->Destroy();
		}
		// The tick closes the gaps, so [A, null, C] becomes [A, C].
		Engine.Tick();
		ASSERT_EQ(Level->Actors, Expected) << Round;
		TArray<AActor*> Iterated;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			Iterated.Add(*It);
		}
		EXPECT_EQ(Iterated, World->GetAllActors()) << Round;
		EXPECT_EQ(World->GetAllActors(), Expected) << Round;
	}
	Engine.CollectGarbage();
	EXPECT_EQ(Level->Actors, Expected);
}

/*
 * Checks the life of render worlds against a running test engine, from creation through ticking,
 * freezing and pausing to teardown. The fixture starts a game whose default game mode derives from
 * ARW_GameModeBase, and its Create helper asks that game mode for worlds driven by a counting
 * manager. Tests compare the game mode's two lists and the engine's context count before and after
 * each operation, so leftovers on either side show up. One further test needs no game mode and
 * looks only at the sample function and class registration.
 */
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "KW_RenderWorldsBPLibrary.h"
#include "ReflectionChecks.h"
#include "RW_GameModeBase.h"
#include "RW_RenderWorldManager.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A concrete manager, as a script would derive one, counting what the engine asks of it.
UCLASS()
class ATestRenderWorldManager : public ARW_RenderWorldManager
{
	DECLARE_UCLASS(ATestRenderWorldManager, ARW_RenderWorldManager)
public:
	void BeginPlay() override
	{
		Super::BeginPlay();
		++BeginPlays;
		// The null test makes a BeginPlay that ran before the link was set record false, so the
		// test fails on an expectation instead of crashing.
		bListedAtBeginPlay = GameModeRef != nullptr && GameModeRef->RenderWorldManagers.Contains(this);
	}
	void Tick(float DeltaSeconds) override
	{
		Super::Tick(DeltaSeconds);
		++Ticks;
	}
	int32 BeginPlays = 0;
	int32 Ticks = 0;
	bool bListedAtBeginPlay = false;
};

IMPLEMENT_UCLASS(ATestRenderWorldManager, "/Script/KW_RenderWorldsTests") {}

// A manager that destroys itself while being spawned, so the spawn gives nothing.
UCLASS()
class ASelfDestroyingManager : public ARW_RenderWorldManager
{
	DECLARE_UCLASS(ASelfDestroyingManager, ARW_RenderWorldManager)
public:
	// Runs within SpawnActor, before CreateRenderWorld gets its result, which drives the branch
	// that tears the new world down.
	void OnConstruction(const FTransform& Transform) override { Destroy(); }
};

IMPLEMENT_UCLASS(ASelfDestroyingManager, "/Script/KW_RenderWorldsTests") {}

namespace
{
// The class name here must match the one passed to DeclareScriptClass, since the engine finds its
// default game mode through this setting.
const TCHAR* const RenderWorldsIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
										  "GlobalDefaultGameMode=/Game/Scripts.BP_RenderMode_C\n");

class FRenderWorldsTest : public testing::Test
{
protected:
	// The script class is declared before StartGame because starting the game creates the game
	// mode. Owner is held only by a raw pointer, so it is rooted to survive garbage collection.
	// The registered level package has an empty builder, which is enough for a level that just has
	// to load.
	FRenderWorldsTest() : Engine(FTestEngine::FOptions().EngineIni(RenderWorldsIni))
	{
		Engine.DeclareScriptClass<ARW_GameModeBase>(TEXT("BP_RenderMode_C"));
		Engine.StartGame();
		GameMode = Engine.GetWorld()->GetAuthGameMode<ARW_GameModeBase>();
		Owner = NewObject<UObject>(GetTransientPackage(), UObject::StaticClass(), FName(TEXT("Owner")));
		Owner->AddToRoot();
		FAssetStore::Get().RegisterLevelPackage(TEXT("/Game/Maps/Sub"), [](UPackage*) {});
	}
	// This body runs before the members are destroyed, so Engine is still alive when Owner is
	// unrooted.
	~FRenderWorldsTest() override { Owner->RemoveFromRoot(); }

	// Without a level the soft pointer stays null, which makes CreateRenderWorld skip streaming. A
	// null result passes through the cast, so callers assert on it.
	ATestRenderWorldManager* Create(const TCHAR* Level = nullptr)
	{
		const TSoftObjectPtr<UWorld> LevelPtr =
			Level != nullptr ? TSoftObjectPtr<UWorld>(FSoftObjectPath(Level)) : TSoftObjectPtr<UWorld>();
		return Cast<ATestRenderWorldManager>(
			GameMode->CreateRenderWorld(ATestRenderWorldManager::StaticClass(), Owner, LevelPtr));
	}

	// Each render world adds one context, so tests take this count as a baseline and check the
	// difference.
	int32 ContextCount() const { return GEngine->GetWorldContexts().Num(); }

	FTestEngine Engine;
	ARW_GameModeBase* GameMode = nullptr;
	UObject* Owner = nullptr;
};

TEST_F(FRenderWorldsTest, CreatedWorldBeginsPlayTicksAndLoadsItsLevel)
{
	ASSERT_NE(GameMode, nullptr);
	ATestRenderWorldManager* const Manager = Create(TEXT("/Game/Maps/Sub.Sub"));
	ASSERT_NE(Manager, nullptr);
	UWorld* const World = Manager->GetWorld();
	ASSERT_NE(World, Engine.GetWorld());
	EXPECT_TRUE(World->bIsRenderWorld);
	EXPECT_FALSE(World->bAllowAudioPlayback);
	EXPECT_TRUE(World->bShouldSimulatePhysics);
	EXPECT_TRUE(World->HasBegunPlay());
	EXPECT_TRUE(World->IsRooted());
	EXPECT_NE(World->GetGameInstance(), Engine.GetGameInstance());
	// A new game instance under the same outer: distinct from the played one, yet owned by the
	// same object.
	EXPECT_EQ(World->GetGameInstance()->GetOuter(), Engine.GetGameInstance()->GetOuter());
	EXPECT_NE(GEngine->GetWorldContextFromWorld(World), nullptr);
	// Only the start is compared because making the name unique may append a suffix.
	EXPECT_TRUE(World->GetName().StartsWith(TEXT("Owner_RWMSub"))) << TCHAR_TO_UTF8(*World->GetName());
	EXPECT_EQ(Manager->GetName(), TEXT("RenderWorldManager"));
	EXPECT_EQ(Manager->GameModeRef, GameMode);
	EXPECT_EQ(Manager->BeginPlays, 1);
	EXPECT_TRUE(Manager->bListedAtBeginPlay) << "listed and linked before its BeginPlay";
	EXPECT_TRUE(World->GetLevel(0)->bClientOnlyVisible);
	ASSERT_EQ(World->GetStreamingLevels().Num(), 1);
	const ULevelStreaming* const Streamed = World->GetStreamingLevels()[0];
	EXPECT_TRUE(Streamed->IsLevelVisible()) << "loaded and shown before the call returned";
	EXPECT_EQ(Streamed->PackageNameToLoad, FName(TEXT("/Game/Maps/Sub")));
	EXPECT_EQ(GameMode->RenderWorlds, TArray<UWorld*>({World}));

	// Creation itself ticks nothing, so three frames give exactly three ticks.
	Engine.TickFrames(3);
	EXPECT_EQ(Manager->Ticks, 3);
}

// World names have to differ even for identical requests, while both managers keep the same fixed
// name because they live in different worlds.
TEST_F(FRenderWorldsTest, SameOwnerAndLevelGiveDistinctWorldsEachWithItsManager)
{
	ATestRenderWorldManager* const First = Create(TEXT("/Game/Maps/Sub.Sub"));
	ATestRenderWorldManager* const Second = Create(TEXT("/Game/Maps/Sub.Sub"));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(First->GetWorld()->GetName(), Second->GetWorld()->GetName());
	EXPECT_EQ(First->GetName(), Second->GetName());
	EXPECT_EQ(GameMode->RenderWorldManagers, TArray<ARW_RenderWorldManager*>({First, Second}));
}

// Each case creates a world under one prefix setting and expects the same package to load. The
// world name, in contrast, keeps the prefix: "uedpie_0_Sub" gives "Owner_RWMuedpie_0_Sub" but
// still loads "/Game/Maps/Sub". "Other_" does not start the name "Sub", so nothing is cut.
TEST_F(FRenderWorldsTest, ThePlayedWorldsStreamingPrefixIsTakenOffThePackageToLoad)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Prefix;
		const TCHAR* Level;
		const TCHAR* WorldName;
	};
	const FCase Cases[] = {
		{"no prefix", TEXT(""), TEXT("/Game/Maps/Sub.Sub"), TEXT("Owner_RWMSub")},
		{"prefix in another case", TEXT("UEDPIE_0_"), TEXT("/Game/Maps/uedpie_0_Sub.uedpie_0_Sub"),
		 TEXT("Owner_RWMuedpie_0_Sub")},
		{"prefix the name lacks", TEXT("Other_"), TEXT("/Game/Maps/Sub.Sub"), TEXT("Owner_RWMSub")},
	};
	for (const FCase& Case : Cases)
	{
		// Set on the played world, since that is where LoadLevelInto reads it.
		Engine.GetWorld()->StreamingLevelsPrefix = Case.Prefix;
		ATestRenderWorldManager* const Manager = Create(Case.Level);
		ASSERT_NE(Manager, nullptr) << Case.What;
		UWorld* const World = Manager->GetWorld();
		// Case-sensitive, so the lower-case prefix must reach the world name unchanged.
		EXPECT_TRUE(World->GetName().StartsWith(Case.WorldName, ESearchCase::CaseSensitive))
			<< Case.What << ": " << TCHAR_TO_UTF8(*World->GetName());
		ASSERT_EQ(World->GetStreamingLevels().Num(), 1) << Case.What;
		const ULevelStreaming* const Streamed = World->GetStreamingLevels()[0];
		EXPECT_EQ(Streamed->PackageNameToLoad, FName(TEXT("/Game/Maps/Sub"))) << Case.What;
		EXPECT_TRUE(Streamed->IsLevelVisible()) << Case.What;
		// Closes the world so that the next case starts with empty lists.
		GameMode->DestroyRenderWorld(Manager);
	}
}

TEST_F(FRenderWorldsTest, WorldWithoutLevelHoldsOnlyItsManagerAndSettings)
{
	ATestRenderWorldManager* const Manager = Create();
	ASSERT_NE(Manager, nullptr);
	UWorld* const World = Manager->GetWorld();
	EXPECT_TRUE(World->GetName().StartsWith(TEXT("Owner_RWM")));
	EXPECT_TRUE(World->GetStreamingLevels().IsEmpty());
	EXPECT_EQ(World->GetActorCount(), 2) << "world settings and the manager";
	Engine.Tick();
	EXPECT_EQ(Manager->Ticks, 1);
}

// Each row fails a different condition of the guard: a null class, a manager class that is
// abstract, a concrete actor class that is no manager, and a valid class without an owner. Lists
// and contexts must stay as they were, which shows that the guard runs before any world is opened.
TEST_F(FRenderWorldsTest, ClassesThatCannotGiveAManagerBuildNothing)
{
	struct FCase
	{
		const char* What;
		UClass* Class;
		bool bWithOwner;
	};
	const FCase Cases[] = {
		{"null class", nullptr, true},
		{"abstract base", ARW_RenderWorldManager::StaticClass(), true},
		{"not a manager", AActor::StaticClass(), true},
		{"null owner", ATestRenderWorldManager::StaticClass(), false},
	};
	const int32 Contexts = ContextCount();
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(GameMode->CreateRenderWorld(Case.Class, Case.bWithOwner ? Owner : nullptr, {}), nullptr) << Case.What;
		EXPECT_TRUE(GameMode->RenderWorlds.IsEmpty()) << Case.What;
		EXPECT_TRUE(GameMode->RenderWorldManagers.IsEmpty()) << Case.What;
		EXPECT_EQ(ContextCount(), Contexts) << Case.What;
	}
}

TEST_F(FRenderWorldsTest, FailedSpawnTearsTheNewWorldDownAgain)
{
	const int32 Contexts = ContextCount();
	UWorld* Added = nullptr;
	UWorld* Destroyed = nullptr;
	// The engine events record the world, as the caller gets only null back and has no other way
	// to reach it.
	GEngine->OnWorldAdded.AddLambda([&Added](UWorld* World) { Added = World; });
	GEngine->OnWorldDestroyed.AddLambda([&Destroyed](UWorld* World) { Destroyed = World; });
	EXPECT_EQ(GameMode->CreateRenderWorld(ASelfDestroyingManager::StaticClass(), Owner, {}), nullptr);
	EXPECT_TRUE(GameMode->RenderWorlds.IsEmpty());
	EXPECT_TRUE(GameMode->RenderWorldManagers.IsEmpty());
	EXPECT_EQ(ContextCount(), Contexts);
	ASSERT_NE(Added, nullptr);
	// The world announced as added must be the very one announced as destroyed.
	EXPECT_EQ(Destroyed, Added);
	EXPECT_FALSE(Added->IsRooted());
	// The handlers capture locals by reference, so they are removed before those locals end and
	// before the later Create opens another world.
	GEngine->OnWorldAdded.Clear();
	GEngine->OnWorldDestroyed.Clear();
	// Collecting and then ticking would expose an engine reference left behind to the discarded
	// world.
	Engine.CollectGarbage();
	Engine.TickFrames(2);
	EXPECT_NE(Create(), nullptr) << "a later world opens as usual";
}

TEST_F(FRenderWorldsTest, FrozenWorldStopsWhileThePlayedWorldGoesOnAndStillTearsDown)
{
	ATestRenderWorldManager* const Manager = Create();
	ASSERT_NE(Manager, nullptr);
	UWorld* const World = Manager->GetWorld();
	// The played world's clock is the control: it must advance while the frozen world's manager
	// counts nothing.
	const float PlayedTime = Engine.GetWorld()->GetTimeSeconds();
	Manager->SetWorldTickEnable(false);
	EXPECT_FALSE(World->bShouldTick);
	Engine.TickFrames(4);
	EXPECT_EQ(Manager->Ticks, 0);
	EXPECT_GT(Engine.GetWorld()->GetTimeSeconds(), PlayedTime);
	// Only the two frames after this call count; the four frozen ones are not made up for.
	Manager->SetWorldTickEnable(true);
	Engine.TickFrames(2);
	EXPECT_EQ(Manager->Ticks, 2);

	// Taken while the render world is open, hence one fewer context after its destruction.
	const int32 Contexts = ContextCount();
	GameMode->DestroyRenderWorld(Manager);
	EXPECT_TRUE(GameMode->RenderWorlds.IsEmpty());
	EXPECT_TRUE(GameMode->RenderWorldManagers.IsEmpty());
	EXPECT_EQ(ContextCount(), Contexts - 1);
	EXPECT_FALSE(World->IsRooted());
	// The raw pointer is still readable here because no garbage collection has been requested
	// since the world was destroyed.
	EXPECT_TRUE(World->IsPendingKill());
	GameMode->DestroyRenderWorld(nullptr);
	Engine.TickFrames(2);
}

TEST_F(FRenderWorldsTest, DestroyingUnloadsAndDropsTheStreamingLevels)
{
	ATestRenderWorldManager* const Manager = Create(TEXT("/Game/Maps/Sub.Sub"));
	ASSERT_NE(Manager, nullptr);
	UWorld* const World = Manager->GetWorld();
	// Saved beforehand, since the streaming list that leads to the level is empty after
	// destruction.
	ULevel* const Loaded = World->GetStreamingLevels()[0]->GetLoadedLevel();
	ASSERT_NE(Loaded, nullptr);
	ASSERT_TRUE(World->GetLevels().Contains(Loaded));
	GameMode->DestroyRenderWorld(Manager);
	EXPECT_TRUE(World->GetStreamingLevels().IsEmpty());
	EXPECT_TRUE(World->ShouldForceUnloadStreamingLevels());
	EXPECT_TRUE(Loaded->bClientOnlyVisible);
	EXPECT_TRUE(Manager->IsActorBeingDestroyed());
}

TEST_F(FRenderWorldsTest, RenderWorldIgnoresAPauserAndNeverKeepsAudioRunning)
{
	ATestRenderWorldManager* const Manager = Create();
	ASSERT_NE(Manager, nullptr);
	UWorld* const World = Manager->GetWorld();
	APlayerController* const Controller = Engine.GetWorld()->GetFirstPlayerController();
	// Names a pauser directly in the render world's settings, which would pause an ordinary world.
	World->GetWorldSettings()->SetPauserPlayerState(Controller->PlayerState);
	EXPECT_FALSE(World->IsPaused());

	const UGameEngine* const GameEngine = Cast<UGameEngine>(GEngine);
	ASSERT_NE(GameEngine, nullptr);
	Engine.Tick();
	EXPECT_TRUE(GameEngine->IsAnyNonPreviewWorldUnpaused());
	Engine.SetPaused(true);
	Engine.TickFrames(2);
	EXPECT_TRUE(Engine.GetWorld()->IsPaused());
	// The render world is still ticking here, so counting it would keep this true during a pause.
	EXPECT_FALSE(GameEngine->IsAnyNonPreviewWorldUnpaused()) << "the ticking render world does not count";
	// Sampled after the pause has taken hold, so the one extra tick below can only come from a
	// paused frame.
	const int32 TicksWhilePaused = Manager->Ticks;
	Engine.Tick();
	EXPECT_EQ(Manager->Ticks, TicksWhilePaused + 1) << "the render world goes on";
}

TEST_F(FRenderWorldsTest, EndPlayDestroysEveryOpenWorld)
{
	TArray<UWorld*> Worlds;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Only the middle world streams a level, so the teardown loop meets worlds with and
		// without one.
		ATestRenderWorldManager* const Manager = Create(Index == 1 ? TEXT("/Game/Maps/Sub.Sub") : nullptr);
		ASSERT_NE(Manager, nullptr);
		Worlds.Add(Manager->GetWorld());
	}
	const int32 Contexts = ContextCount();
	// Three entries disappear from the manager list during this call, which would upset a loop
	// running over the list itself.
	GameMode->RouteEndPlay(EEndPlayReason::Quit);
	EXPECT_TRUE(GameMode->RenderWorlds.IsEmpty());
	EXPECT_TRUE(GameMode->RenderWorldManagers.IsEmpty());
	EXPECT_EQ(ContextCount(), Contexts - 3);
	for (UWorld* World : Worlds)
	{
		EXPECT_TRUE(World->IsPendingKill());
	}
}

TEST(RenderWorldsLibrary, SampleFunctionAndReflection)
{
	FTestEngine Engine;
	// Positive, zero and negative arguments show that the result does not depend on the input.
	for (const float Param : {5.0f, 0.0f, -3.0f})
	{
		EXPECT_EQ(UKW_RenderWorldsBPLibrary::KW_RenderWorldsSampleFunction(Param), -1.0f);
	}
	const UFunction* const Create = ARW_GameModeBase::StaticClass()->FindFunctionByName(TEXT("CreateRenderWorld"));
	ASSERT_NE(Create, nullptr);
	EXPECT_TRUE(Create->HasAnyFunctionFlags(FUNC_BlueprintCallable));
	EXPECT_TRUE(ARW_GameModeBase::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(ARW_RenderWorldManager::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(GetDefault<ARW_RenderWorldManager>()->PrimaryActorTick.bCanEverTick);
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace

/*
 * Checks the engine object and what it owns: subsystems, world contexts, world clocks, the pause
 * rule and on-screen messages. The small subsystem classes at the top are registered with the
 * class system, so the collections find and create them without the tests naming them anywhere
 * else. Each test builds its own FTestEngine, which sets the global GEngine for as long as it
 * lives, and then creates worlds by hand. A world made this way is ticked by the engine once a
 * world context points to it.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Engine/WorldContext.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/WorldSubsystem.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Test doubles, registered like any engine class.
UCLASS()
class UTestEngineSubsystem : public UEngineSubsystem
{
	DECLARE_UCLASS(UTestEngineSubsystem, UEngineSubsystem)
public:
	void Initialize(FSubsystemCollectionBase& Collection) override { ++InitializeCount; }
	void Deinitialize() override { ++DeinitializeCount; }

	// Static, because the count of Deinitialize calls is read after the subsystem object has gone
	// with its engine.
	static inline int32 InitializeCount = 0;
	static inline int32 DeinitializeCount = 0;
};

IMPLEMENT_UCLASS(UTestEngineSubsystem, "/Script/EngineTests") {}

UCLASS(Abstract)
class UTestAbstractInstanceSubsystem : public UGameInstanceSubsystem
{
	DECLARE_UCLASS(UTestAbstractInstanceSubsystem, UGameInstanceSubsystem)
};

IMPLEMENT_UCLASS(UTestAbstractInstanceSubsystem, "/Script/EngineTests")
{
	// Sets the abstract flag on the class, so that only its concrete subclass below may be
	// instantiated.
	Builder.ClassFlags(CLASS_Abstract);
}

UCLASS()
class UTestConcreteInstanceSubsystem : public UTestAbstractInstanceSubsystem
{
	DECLARE_UCLASS(UTestConcreteInstanceSubsystem, UTestAbstractInstanceSubsystem)
};

IMPLEMENT_UCLASS(UTestConcreteInstanceSubsystem, "/Script/EngineTests") {}

UCLASS()
class UTestSkippedWorldSubsystem : public UWorldSubsystem
{
	DECLARE_UCLASS(UTestSkippedWorldSubsystem, UWorldSubsystem)
public:
	// Declines for whatever outer it is asked about, so no world ends up with this subsystem.
	bool ShouldCreateSubsystem(UObject* Outer) const override { return false; }
};

IMPLEMENT_UCLASS(UTestSkippedWorldSubsystem, "/Script/EngineTests") {}

TEST(EngineSubsystems, OneOfEachConcreteSubclassLivesAsLongAsTheEngine)
{
	// The counters outlive engines and any test that builds an engine may raise them, so they
	// start again from zero here.
	UTestEngineSubsystem::InitializeCount = 0;
	UTestEngineSubsystem::DeinitializeCount = 0;
	{
		// The inner scope ends the engine's life before the checks that follow it.
		FTestEngine Engine;
		ASSERT_NE(GEngine, nullptr);
		UTestEngineSubsystem* Subsystem = GEngine->GetEngineSubsystem<UTestEngineSubsystem>();
		ASSERT_NE(Subsystem, nullptr);
		EXPECT_EQ(Subsystem->GetOuter(), GEngine);
		// A lookup by the base class is answered by an instance of a subclass.
		EXPECT_EQ(GEngine->GetEngineSubsystem<UEngineSubsystem>() != nullptr, true);
		EXPECT_EQ(UTestEngineSubsystem::InitializeCount, 1);

		Engine.CollectGarbage();
		EXPECT_EQ(GEngine->GetEngineSubsystem<UTestEngineSubsystem>(), Subsystem) << "subsystems survive collection";
	}
	EXPECT_EQ(GEngine, nullptr);
	EXPECT_EQ(UTestEngineSubsystem::DeinitializeCount, 1);
}

TEST(GameInstanceSubsystems, CreatedByInitOnlyAndFoundThroughAnAbstractBase)
{
	FTestEngine Engine;
	// Init is left out on purpose: constructing the instance alone must not create its subsystems.
	UGameInstance* NeverStarted = NewObject<UGameInstance>(GEngine);
	EXPECT_EQ(NeverStarted->GetSubsystem<UTestAbstractInstanceSubsystem>(), nullptr);

	UGameInstance* Instance = NewObject<UGameInstance>(GEngine);
	Instance->Init();
	// Asked for by the abstract class, the lookup returns the one concrete subclass that Init
	// created.
	UTestAbstractInstanceSubsystem* ThroughBase = Instance->GetSubsystem<UTestAbstractInstanceSubsystem>();
	ASSERT_NE(ThroughBase, nullptr);
	EXPECT_EQ(ThroughBase->GetClass(), UTestConcreteInstanceSubsystem::StaticClass());
	EXPECT_EQ(ThroughBase->GetGameInstance(), Instance);
	Instance->Shutdown();
	// After Shutdown the same lookup comes back empty, although the instance itself still exists.
	EXPECT_EQ(Instance->GetSubsystem<UTestAbstractInstanceSubsystem>(), nullptr);
}

TEST(WorldSubsystems, ShouldCreateSubsystemCanDecline)
{
	FTestEngine Engine;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	// Subsystems are created by this call, so without it the null result below would prove
	// nothing.
	World->InitializeSubsystems();
	EXPECT_EQ(World->GetSubsystem<UTestSkippedWorldSubsystem>(), nullptr);
	World->CleanupWorld();
}

TEST(Engine, WorldContextsKeepTheirAddressAndTickOnlyWorldsThatShouldTick)
{
	FTestEngine Engine;
	UWorld* Ticking = UWorld::CreateWorld(EWorldType::Game, false);
	UWorld* Frozen = UWorld::CreateWorld(EWorldType::Game, false);
	// The world still gets a context of its own below; this flag alone must keep its clock at
	// zero.
	Frozen->bShouldTick = false;
	FWorldContext& First = GEngine->CreateNewWorldContext(EWorldType::Game);
	First.SetCurrentWorld(Ticking);
	FWorldContext& Second = GEngine->CreateNewWorldContext(EWorldType::Game);
	Second.SetCurrentWorld(Frozen);
	// First and Second are references, so adding eight more contexts would leave them dangling if
	// the engine's storage moved its elements.
	for (int32 Index = 0; Index < 8; ++Index)
	{
		GEngine->CreateNewWorldContext(EWorldType::Game);
	}
	EXPECT_EQ(First.World(), Ticking) << "contexts keep their address while others are added";

	Engine.TickFrames(30, 0.1f);
	// 30 frames of 0.1 s make 3 s, summed in floats, hence the tolerance.
	EXPECT_NEAR(Ticking->GetTimeSeconds(), 3.0f, 1e-4f);
	EXPECT_EQ(Frozen->GetTimeSeconds(), 0.0f);

	GEngine->DestroyWorldContext(Frozen);
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(Frozen), nullptr);
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(Ticking), &First);
	// Two contexts with worlds and eight without make ten, less the one destroyed.
	EXPECT_EQ(GEngine->GetWorldContexts().Num(), 9);
}

TEST(Engine, WorldClocksStopWhilePausedAndFollowDilation)
{
	FTestEngine Engine;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	GEngine->CreateNewWorldContext(EWorldType::Game).SetCurrentWorld(World);
	World->GetWorldSettings()->SetTimeDilation(0.5f);
	Engine.TickFrames(10, 0.1f);
	// A pauser on the world settings pauses the world for the second ten frames.
	World->GetWorldSettings()->SetPauserPlayerState(World->SpawnActor<APlayerState>());
	Engine.TickFrames(10, 0.1f);
	// Game time counts the first ten frames at half speed: 10 x 0.1 x 0.5 = 0.5 s. Real time
	// ignores both dilation and pause: 20 x 0.1 = 2 s.
	EXPECT_NEAR(World->GetTimeSeconds(), 0.5f, 1e-4f);
	EXPECT_NEAR(World->GetRealTimeSeconds(), 2.0f, 1e-4f);
	EXPECT_EQ(World->GetDeltaSeconds(), 0.0f);
}

namespace
{
/** One world state and whether it counts as paused. */
struct FPauseCase
{
	// Becomes the last part of the test's name, so it must be unique among the cases and hold only
	// characters that gtest accepts.
	const char* Name;
	EWorldType::Type WorldType;
	bool bPauser;
	/** Seconds from now to the pauser's pause delay. */
	float PauseDelayAhead;
	bool bRenderWorld;
	bool bBlockOnAsyncLoading;
	bool bMapChangePending;
	bool bDebugPause;
	bool bExpectedPaused;
};

class FWorldPauseTest : public testing::TestWithParam<FPauseCase>
{
};
} // namespace

TEST_P(FWorldPauseTest, EachClauseCountsOnlyWhereItApplies)
{
	const FPauseCase& Case = GetParam();
	FTestEngine Engine;
	UWorld* const World = UWorld::CreateWorld(Case.WorldType, false);
	FWorldContext& Context = GEngine->CreateNewWorldContext(Case.WorldType);
	Context.SetCurrentWorld(World);
	// Moves the clock to about 0.5 s, so the pause delay is compared with a time other than zero.
	Engine.TickFrames(5, 0.1f);
	AWorldSettings* const Settings = World->GetWorldSettings();
	if (Case.bPauser)
	{
		Settings->SetPauserPlayerState(World->SpawnActor<APlayerState>());
		// With 0 ahead the world's time equals the delay, which already counts as paused; with 1
		// ahead the delay is still to come and the world runs.
		Settings->PauseDelay = World->GetTimeSeconds() + Case.PauseDelayAhead;
	}
	World->bIsRenderWorld = Case.bRenderWorld;
	World->bRequestedBlockOnAsyncLoading = Case.bBlockOnAsyncLoading;
	// This flag sits on the world's context, not on the world, so IsPaused has to find the context
	// that holds the world.
	Context.bShouldCommitPendingMapChange = Case.bMapChangePending;
	World->bDebugPauseExecution = Case.bDebugPause;
	// No frame runs after the flags are set, so the answer comes from the state as it stands.
	EXPECT_EQ(World->IsPaused(), Case.bExpectedPaused);
}

// Each case turns on one reason to pause, some with a condition that may cancel it. A render world
// ignores its pauser but not a pending map change, the debug pause counts in a PIE world but not
// in a Game world, and the async loading request doesn't pause this Game world.
INSTANTIATE_TEST_SUITE_P(
	Clauses, FWorldPauseTest,
	testing::Values(
		FPauseCase{"Running", EWorldType::Game, false, 0.0f, false, false, false, false, false},
		FPauseCase{"PauserAtItsDelay", EWorldType::Game, true, 0.0f, false, false, false, false, true},
		FPauseCase{"PauserBeforeItsDelay", EWorldType::Game, true, 1.0f, false, false, false, false, false},
		FPauseCase{"PauserOfARenderWorld", EWorldType::Game, true, 0.0f, true, false, false, false, false},
		FPauseCase{"AsyncLoadingBlocksOnlyClients", EWorldType::Game, false, 0.0f, false, true, false, false, false},
		FPauseCase{"MapChangePending", EWorldType::Game, false, 0.0f, false, false, true, false, true},
		FPauseCase{"MapChangePendingInARenderWorld", EWorldType::Game, false, 0.0f, true, false, true, false, true},
		FPauseCase{"DebugPauseInPlayInEditor", EWorldType::PIE, false, 0.0f, false, false, false, true, true},
		FPauseCase{"DebugPauseOutsideTheEditor", EWorldType::Game, false, 0.0f, false, false, false, true, false}),
	[](const testing::TestParamInfo<FPauseCase>& Info) { return std::string(Info.param.Name); });

TEST(Engine, WorldFromContextObjectAndOnScreenMessages)
{
	FTestEngine Engine;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
	// The object's outer is the world, and that is the link the lookup follows.
	UObject* InWorld = NewObject<UObject>(World);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(InWorld, EGetWorldErrorMode::ReturnNull), World);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(nullptr, EGetWorldErrorMode::LogAndReturnNull), nullptr);
	EXPECT_EQ(GEngine->GetWorldFromContextObject(GEngine, EGetWorldErrorMode::ReturnNull), nullptr);
	EXPECT_FLOAT_EQ(GEngine->DisplayGamma, 2.2f);

	// Key -1 adds a new message each time, while a repeated key overwrites its earlier message in
	// place. Four calls therefore leave three messages, with the replaced one in the middle.
	GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, TEXT("first"));
	GEngine->AddOnScreenDebugMessage(7, 5.0f, FColor::Red, TEXT("keyed"));
	GEngine->AddOnScreenDebugMessage(7, 5.0f, FColor::Red, TEXT("replaced"));
	GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, TEXT("second"));
	const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
	ASSERT_EQ(Messages.Num(), 3);
	EXPECT_PRED2(ExactlyEqual, Messages[1].Text, TEXT("replaced"));
}

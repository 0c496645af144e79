/*
 * Boots an engine inside a test and steps it by hand. The constructor writes the configuration,
 * resets the console variables and runs PreInit and Init; the tick methods then advance the loop,
 * and the destructor exits it. Helpers that need a world go from engine to game instance to world
 * and get null where a link is missing.
 */
#include "TestEngine.h"

#include "Async/TaskGraphInterfaces.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "HAL/ConsoleManagerTestHooks.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

FTestEngine::FTestEngine(const FOptions& Options)
{
	// The files must be in place before PreInit is given the project directory.
	Project.WriteDefaultConfig(TEXT("Engine"), Options.DefaultEngineIni);
	Project.WriteDefaultConfig(TEXT("Game"), Options.DefaultGameIni);
	Project.WriteDefaultConfig(TEXT("Input"), Options.DefaultInputIni);
	// Empty saved settings write no file at all, unlike the defaults above, which are written even
	// when empty.
	if (!Options.SavedGameUserSettingsIni.IsEmpty())
	{
		Project.WriteSavedConfig(TEXT("GameUserSettings"), Options.SavedGameUserSettingsIni);
	}

	// Console variables are process-wide: a value set during an earlier boot
	// would outrank this boot's configuration.
	FConsoleManagerTestHooks::ResetAll();

	FEngineLoopSettings Settings;
	Settings.ProjectDir = Project.GetProjectDir();
	Settings.bWriteLogFile = false;
	// Init is skipped when PreInit fails. The failure is reported without stopping the test, as a
	// constructor cannot use the ASSERT_ macros.
	const bool bStarted = EngineLoop.PreInit(Settings) && EngineLoop.Init();
	EXPECT_TRUE(bStarted) << "The test engine failed to start.";
}

FTestEngine::~FTestEngine()
{
	EngineLoop.Exit();
}

void FTestEngine::Tick(float DeltaSeconds)
{
	EngineLoop.Tick(DeltaSeconds);
}

void FTestEngine::TickFrames(int32 Frames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		EngineLoop.Tick(DeltaSeconds);
	}
}

void FTestEngine::Advance(float Seconds, float Step)
{
	// Rounds to whole frames, at least one: 0.26 seconds at a step of 0.1 runs 3 frames, and 0.01
	// seconds still runs 1.
	const int32 Frames = FMath::Max(1, FMath::RoundToInt(Seconds / Step));
	TickFrames(Frames, Step);
}

void FTestEngine::PumpGameThread()
{
	// Runs the tasks queued for the game thread without ticking a frame.
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
}

void FTestEngine::CollectGarbage()
{
	::CollectGarbage(RF_NoFlags);
}

UEngine* FTestEngine::GetEngine() const
{
	return EngineLoop.GetEngine();
}

UWorld* FTestEngine::StartGame()
{
	if (UEngine* const Engine = GetEngine())
	{
		Engine->Start();
	}
	return GetWorld();
}

UGameInstance* FTestEngine::GetGameInstance() const
{
	// The cast gives null for no engine as well as for one that is not a UGameEngine.
	const UGameEngine* const Engine = Cast<UGameEngine>(GetEngine());
	return Engine != nullptr ? Engine->GameInstance : nullptr;
}

UWorld* FTestEngine::GetWorld() const
{
	const UGameInstance* const Instance = GetGameInstance();
	return Instance != nullptr ? Instance->GetWorld() : nullptr;
}

AActor* FTestEngine::SpawnActorOfClass(UClass* Class, const FTransform& Transform)
{
	UWorld* const World = GetWorld();
	EXPECT_NE(World, nullptr) << "SpawnActor needs StartGame first.";
	// EXPECT_NE does not return, so null is handled here and passed on to the caller.
	return World != nullptr ? World->SpawnActor(Class, &Transform) : nullptr;
}

void FTestEngine::SetPaused(bool bPaused)
{
	UWorld* const World = GetWorld();
	APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	// This returns from SetPaused only; the calling test goes on.
	ASSERT_NE(Controller, nullptr) << "Pausing needs a started game with a player.";
	EXPECT_TRUE(Controller->SetPause(bPaused));
}

void FTestEngine::SetTimeDilation(float Dilation)
{
	UWorld* const World = GetWorld();
	AWorldSettings* const Settings = World != nullptr ? World->GetWorldSettings() : nullptr;
	ASSERT_NE(Settings, nullptr) << "Time dilation needs a started game.";
	Settings->SetTimeDilation(Dilation);
}

UClass* FTestEngine::DeclareScriptClass(const TCHAR* Name, UClass* Parent, TFunction<void(UObject*)> Defaults)
{
	// The leading :: reaches the global function; without it the method would call itself.
	UClass* const Class = ::DeclareScriptClass(Name, Parent, MoveTemp(Defaults));
	EXPECT_NE(Class, nullptr) << "Script class " << TCHAR_TO_UTF8(Name) << " could not be declared.";
	if (Class != nullptr)
	{
		// Rooting keeps the class through garbage collection even while nothing refers to it.
		Class->AddToRoot();
	}
	return Class;
}

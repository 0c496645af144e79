#include "TestEngine.h"

#include "Async/TaskGraphInterfaces.h"
#include "HAL/ConsoleManagerTestHooks.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

FTestEngine::FTestEngine(const FOptions& Options)
{
	Project.WriteDefaultConfig(TEXT("Engine"), Options.DefaultEngineIni);
	Project.WriteDefaultConfig(TEXT("Game"), Options.DefaultGameIni);
	Project.WriteDefaultConfig(TEXT("Input"), Options.DefaultInputIni);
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
	const int32 Frames = FMath::Max(1, FMath::RoundToInt(Seconds / Step));
	TickFrames(Frames, Step);
}

void FTestEngine::PumpGameThread()
{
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

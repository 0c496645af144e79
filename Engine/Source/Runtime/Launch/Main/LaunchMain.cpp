// The game's single executable: boots the engine headless, starts the game
// (game instance and world of the configured classes, BeginPlay), runs a
// fixed number of frames with a fixed step, shuts down and prints a summary.
// With -Seed the run is deterministic (see FEngineLoopSettings::bDeterministic);
// -Map chooses the map to start on instead of the configured default.
//
//   Wrenhollow [-ProjectDir=DIR] [-SavedDir=DIR] [-Map=/Game/Maps/NAME] [-Seed=N]
//              [-Frames=N | -Seconds=S] [-Step=DT]

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdOut.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"

#include <cstdio>

namespace
{
constexpr float DefaultStep = 1.0f / 60.0f;
constexpr int32 DefaultFrames = 600;

FString JoinArguments(int ArgC, char** ArgV)
{
	FString CommandLine;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		if (!CommandLine.IsEmpty())
		{
			CommandLine += TEXT(" ");
		}
		CommandLine += UTF8_TO_TCHAR(ArgV[Index]);
	}
	return CommandLine;
}

int32 FramesToRun(const TCHAR* CommandLine, float Step)
{
	float Seconds = 0.0f;
	if (FParse::Value(CommandLine, TEXT("-Seconds="), Seconds) && Seconds > 0.0f)
	{
		return FMath::Max(1, FMath::CeilToInt(Seconds / Step));
	}
	int32 Frames = DefaultFrames;
	FParse::Value(CommandLine, TEXT("-Frames="), Frames);
	return FMath::Max(0, Frames);
}

void PrintSummary(const FEngineLoop& EngineLoop, float Step)
{
	std::printf("Wrenhollow: ran %lld frames, %.3f s at a step of %.6f s\n",
				static_cast<long long>(EngineLoop.GetFrameCount()), EngineLoop.GetElapsedSeconds(), Step);
	const UGameEngine* const GameEngine = Cast<UGameEngine>(EngineLoop.GetEngine());
	const UWorld* const World =
		GameEngine != nullptr && GameEngine->GameInstance != nullptr ? GameEngine->GameInstance->GetWorld() : nullptr;
	if (World != nullptr)
	{
		std::printf("World %s ran %lld frames with %d actors\n", TCHAR_TO_UTF8(*World->GetMapName()),
					static_cast<long long>(EngineLoop.GetFrameCount()), World->GetActorCount());
	}
	else
	{
		std::printf("No world ran\n");
	}

	std::printf("Modules loaded:");
	for (const FName& Module : FModuleManager::Get().GetModuleNames())
	{
		if (FModuleManager::Get().IsModuleLoaded(Module))
		{
			std::printf(" %s", TCHAR_TO_UTF8(*Module.ToString()));
		}
	}
	std::printf("\n");
	if (const UEngine* Engine = EngineLoop.GetEngine())
	{
		std::printf("Engine subsystems:");
		for (const USubsystem* Subsystem : Engine->GetEngineSubsystems())
		{
			std::printf(" %s", TCHAR_TO_UTF8(*Subsystem->GetClass()->GetName()));
		}
		std::printf("\n");
	}
}
} // namespace

int main(int ArgC, char** ArgV)
{
	const FString CommandLine = JoinArguments(ArgC, ArgV);
	FCommandLine::Set(*CommandLine);
	FOutputDeviceStdOutput ConsoleLog;
	GLog->AddOutputDevice(&ConsoleLog);

	FEngineLoopSettings Settings;
	Settings.bStartGame = true;
	Settings.ProjectDir = TEXT(".");
	FParse::Value(*CommandLine, TEXT("-ProjectDir="), Settings.ProjectDir);
	FParse::Value(*CommandLine, TEXT("-SavedDir="), Settings.SavedDir);
	FParse::Value(*CommandLine, TEXT("-EngineDir="), Settings.EngineDir);
	Settings.bDeterministic = FParse::Value(*CommandLine, TEXT("-Seed="), Settings.Seed);

	float Step = DefaultStep;
	if (!FParse::Value(*CommandLine, TEXT("-Step="), Step) || !(Step > 0.0f))
	{
		Step = DefaultStep;
	}
	const int32 Frames = FramesToRun(*CommandLine, Step);

	FEngineLoop EngineLoop;
	if (!EngineLoop.PreInit(Settings) || !EngineLoop.Init())
	{
		std::fprintf(stderr, "Wrenhollow: the engine failed to start.\n");
		EngineLoop.Exit();
		GLog->RemoveOutputDevice(&ConsoleLog);
		return 1;
	}
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		EngineLoop.Tick(Step);
	}
	PrintSummary(EngineLoop, Step);
	EngineLoop.Exit();
	GLog->RemoveOutputDevice(&ConsoleLog);
	std::printf("Shut down cleanly.\n");
	return 0;
}

// The game's single executable: reads its command line (LaunchCommandLine.h),
// boots the engine headless, starts the game (game instance and world of the
// configured classes, BeginPlay), runs a fixed number of frames with a fixed
// step, shuts down and reports the run after the game's own output.
// With -Seed the run is deterministic (see FEngineLoopSettings::bDeterministic).
//
// Exit status: 0 when the run did what it was asked; 1 when the engine
// failed to start or something in the run asked for a failure status (a
// save that was not written); 2 for a command-line error, before anything
// is played or saved; 128 + N when signal N (SIGINT, SIGTERM, SIGHUP) ended
// the run early, after the same shutdown as a run played to its end. Output
// that could not be written (a full disk) turns a status of 0 into 1.

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformMisc.h"
#include "LaunchCommandLine.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdOut.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/AssetStore.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace
{
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
constexpr int ExitSignalBase = 128;
const TCHAR* const ProgramName = TEXT("Wrenhollow");

FString JoinArguments(const TArray<FString>& Arguments)
{
	FString CommandLine;
	for (const FString& Argument : Arguments)
	{
		CommandLine += (CommandLine.IsEmpty() ? TEXT("") : TEXT(" ")) + Argument;
	}
	return CommandLine;
}

FString CurrentFolder()
{
	std::error_code Error;
	const std::filesystem::path Folder = std::filesystem::current_path(Error);
	return Error ? FString(TEXT(".")) : FString(UTF8_TO_TCHAR(Folder.c_str()));
}

/** A folder from the command line, relative to the current folder (not the executable's); empty stays empty. */
FString AgainstCurrentFolder(const FString& Folder)
{
	return Folder.IsEmpty() ? Folder : FPaths::ConvertRelativePathToFull(CurrentFolder(), Folder);
}

/** -ProjectDir; else the current folder when it holds Config/; else the project this executable was built from. */
FString ProjectFolder(const FLaunchOptions& Options)
{
	if (!Options.ProjectDir.IsEmpty())
	{
		return AgainstCurrentFolder(Options.ProjectDir);
	}
	const FString Current = CurrentFolder();
	return IFileManager::Get().DirectoryExists(*FPaths::Combine(Current, TEXT("Config"))) ? Current
																						   : FString(UTF8_TO_TCHAR(WH_PROJECT_DIR));
}

/** The short names of the maps the content holds, sorted. */
TArray<FString> MapNames()
{
	TArray<FString> Names;
	for (const FString& Asset : FAssetStore::Get().GetAssetPathsUnder(TEXT("/Game/Maps")))
	{
		const FString Package = FPackageName::ObjectPathToPackageName(Asset);
		if ((FAssetStore::Get().GetPackageFlags(Package) & PKG_ContainsMap) != PKG_None)
		{
			Names.AddUnique(FPackageName::GetShortName(Package));
		}
	}
	Names.Sort();
	return Names;
}

/** Whether -Map names a map of the content; false with OutError naming the maps there are. */
bool CheckMap(const FString& Map, FString& OutError)
{
	const FString Package = UGameInstance::GetMapPackageName(Map);
	if ((FAssetStore::Get().GetPackageFlags(Package) & PKG_ContainsMap) != PKG_None)
	{
		return true;
	}
	FString Known;
	for (const FString& Name : MapNames())
	{
		Known += (Known.IsEmpty() ? TEXT("") : TEXT(", ")) + Name;
	}
	OutError = FString::Printf(TEXT("-Map=%s: there is no map %s; the maps are: %s (-Map=NAME)."), *Map, *Package,
							   Known.IsEmpty() ? TEXT("none") : *Known);
	return false;
}

/** The launcher's report of a run, made while the engine still runs and printed after the game's own output. */
struct FRunReport
{
	TArray<FString> Lines;
	TArray<FString> VerboseLines;
};

FString ListModules()
{
	FString Line = TEXT("Modules loaded:");
	for (const FName& Module : FModuleManager::Get().GetModuleNames())
	{
		if (FModuleManager::Get().IsModuleLoaded(Module))
		{
			Line += TEXT(" ") + Module.ToString();
		}
	}
	return Line;
}

FRunReport DescribeRun(const FEngineLoop& EngineLoop, float Step)
{
	FRunReport Report;
	Report.Lines.Add(FString::Printf(TEXT("Wrenhollow: ran %lld frames, %.3f s at a step of %.6f s"),
									 static_cast<long long>(EngineLoop.GetFrameCount()), EngineLoop.GetElapsedSeconds(),
									 double(Step)));
	const UGameEngine* const GameEngine = Cast<UGameEngine>(EngineLoop.GetEngine());
	const UWorld* const World =
		GameEngine != nullptr && GameEngine->GameInstance != nullptr ? GameEngine->GameInstance->GetWorld() : nullptr;
	Report.Lines.Add(World != nullptr ? FString::Printf(TEXT("World %s ran %lld frames with %d actors"),
														*World->GetMapName(),
														static_cast<long long>(EngineLoop.GetFrameCount()),
														World->GetActorCount())
									  : FString(TEXT("No world ran")));
	Report.VerboseLines.Add(ListModules());
	if (const UEngine* const Engine = EngineLoop.GetEngine())
	{
		FString Line = TEXT("Engine subsystems:");
		for (const USubsystem* const Subsystem : Engine->GetEngineSubsystems())
		{
			Line += TEXT(" ") + Subsystem->GetClass()->GetName();
		}
		Report.VerboseLines.Add(Line);
	}
	return Report;
}

void PrintLines(const TArray<FString>& Lines)
{
	for (const FString& Line : Lines)
	{
		std::printf("%s\n", TCHAR_TO_UTF8(*Line));
	}
}

/** Status, or 1 in its place when standard output could not be written: nobody saw the run's report. */
int WithOutputWritten(int Status)
{
	errno = 0;
	if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
	{
		return Status;
	}
	if (errno != 0)
	{
		std::fprintf(stderr, "%s: cannot write the output: %s.\n", TCHAR_TO_UTF8(ProgramName), std::strerror(errno));
	}
	else
	{
		std::fprintf(stderr, "%s: cannot write the output.\n", TCHAR_TO_UTF8(ProgramName));
	}
	return Status == 0 ? ExitFailure : Status;
}

int CommandLineError(const FString& Error)
{
	std::fprintf(stderr, "%s: %s\nRun '%s --help' for the options.\n", TCHAR_TO_UTF8(ProgramName),
				 TCHAR_TO_UTF8(*Error), TCHAR_TO_UTF8(ProgramName));
	return ExitUsage;
}

/** Boots, plays Options' span and shuts down; the process's exit status. */
int Play(const FLaunchOptions& Options)
{
	FEngineLoopSettings Settings;
	Settings.bStartGame = true;
	Settings.ProjectDir = ProjectFolder(Options);
	Settings.SavedDir = AgainstCurrentFolder(Options.SavedDir);
	Settings.EngineDir = AgainstCurrentFolder(Options.EngineDir);
	Settings.bDeterministic = Options.bSeeded;
	Settings.Seed = Options.Seed;

	FEngineLoop EngineLoop;
	if (!EngineLoop.PreInit(Settings))
	{
		std::fprintf(stderr, "Wrenhollow: the engine failed to start.\n");
		return ExitFailure;
	}
	FString MapError;
	if (!Options.Map.IsEmpty() && !CheckMap(Options.Map, MapError))
	{
		EngineLoop.Exit();
		return CommandLineError(MapError);
	}
	if (!EngineLoop.Init())
	{
		std::fprintf(stderr, "Wrenhollow: the engine failed to start.\n");
		return ExitFailure;
	}
	for (int32 Frame = 0; Frame < Options.Frames && FPlatformMisc::GetGracefulTerminationSignal() == 0; ++Frame)
	{
		EngineLoop.Tick(Options.Step);
	}
	const FRunReport Report = DescribeRun(EngineLoop, Options.Step);
	EngineLoop.Exit();
	PrintLines(Report.Lines);
	if (Options.bVerbose)
	{
		PrintLines(Report.VerboseLines);
	}
	const int32 Signal = FPlatformMisc::GetGracefulTerminationSignal();
	if (Signal != 0)
	{
		std::printf("Stopped early by SIG%s: %lld of the %d frames asked for were played.\n", sigabbrev_np(Signal),
					static_cast<long long>(EngineLoop.GetFrameCount()), Options.Frames);
	}
	std::printf("Shut down cleanly.\n");
	return Signal != 0 ? ExitSignalBase + Signal : FPlatformMisc::GetRequestedExitStatus();
}
} // namespace

int main(int ArgC, char** ArgV)
{
	// A write past the file-size limit then fails with an error the save path
	// reports, instead of the signal killing the game.
	std::signal(SIGXFSZ, SIG_IGN);
	FPlatformMisc::SetGracefulTerminationHandler();

	TArray<FString> Arguments;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		Arguments.Add(UTF8_TO_TCHAR(ArgV[Index]));
	}
	FLaunchOptions Options;
	FString Error;
	if (!FLaunchCommandLine::Parse(Arguments, Options, Error))
	{
		return CommandLineError(Error);
	}
	if (Options.bShowUsage)
	{
		std::printf("%s", TCHAR_TO_UTF8(*FLaunchCommandLine::GetUsage(ProgramName)));
		return WithOutputWritten(0);
	}

	FCommandLine::Set(*JoinArguments(Arguments));
	FOutputDeviceStdOutput ConsoleLog;
	GLog->AddOutputDevice(&ConsoleLog);
	const int Status = Play(Options);
	GLog->RemoveOutputDevice(&ConsoleLog);
	return WithOutputWritten(Status);
}

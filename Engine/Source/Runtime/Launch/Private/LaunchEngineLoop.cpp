/*
 * Boots, steps and tears down the engine within one process. PreInit brings the platform up to a
 * running object system, Init creates the engine object on top of it, Tick advances one frame, and
 * Exit takes both stages down again. The flags bPreInitDone and bInitDone record how far the boot
 * has come; the stage methods test them first, so a repeated or early call returns without doing
 * the work. Between Init and Exit the engine object is reached through the global GEngine.
 */
#include "LaunchEngineLoop.h"

#include "Async/TaskGraphInterfaces.h"
#include "Containers/Ticker.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "Internationalization/TextLocalizationManager.h"
#include "Logging/LogMacros.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Misc/DateTime.h"
#include "UObject/Class.h"
#include "UObject/TextPackages.h"
#include "UObject/UObjectGlobals.h"
#include "User32StandInPaths.h"

DEFINE_LOG_CATEGORY_STATIC(LogInit, Log, All);

namespace
{
/** The engine class named by [/Script/Engine.Engine] GameEngine, or UGameEngine. */
UClass* FindConfiguredEngineClass()
{
	FString EngineClassPath;
	if (GConfig->GetString(TEXT("/Script/Engine.Engine"), TEXT("GameEngine"), EngineClassPath, GEngineIni))
	{
		// This finds only classes that are already registered and loads nothing, so the module
		// holding the class must have been loaded by PreInit.
		UClass* Configured = FindObject<UClass>(nullptr, *EngineClassPath);
		// A class that exists but does not derive from UEngine is refused like a missing one,
		// because Init creates the object as a UEngine.
		if (Configured != nullptr && Configured->IsChildOf(UEngine::StaticClass()))
		{
			return Configured;
		}
		UE_LOG(LogInit, Warning, TEXT("Engine class '%s' was not found; using GameEngine."), *EngineClassPath);
	}
	return UGameEngine::StaticClass();
}
} // namespace

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop()
{
	// Exit tests both stage flags, so a loop that never booted, or was already shut down, has
	// nothing left to do here.
	Exit();
}

bool FEngineLoop::PreInit(const FEngineLoopSettings& Settings)
{
	// A second call keeps the first call's settings; new ones take effect only after Exit.
	if (bPreInitDone)
	{
		return true;
	}

	const FString ProjectDir = FPaths::ConvertRelativePathToFull(Settings.ProjectDir);
	// Tested before any global state changes, so a failed boot leaves nothing for Exit to undo. A
	// plain file at this path fails too.
	if (!IFileManager::Get().DirectoryExists(*ProjectDir))
	{
		UE_LOG(LogInit, Error, TEXT("The project folder %s does not exist."), *ProjectDir);
		return false;
	}
	// The setters end every folder in "/"; an empty saved folder means ProjectDir + "Saved/".
	FPaths::SetProjectDir(ProjectDir);
	FPaths::SetProjectSavedDir(Settings.SavedDir.IsEmpty() ? FString()
														   : FPaths::ConvertRelativePathToFull(Settings.SavedDir));
	FPaths::SetEngineDir(FPaths::ConvertRelativePathToFull(
		Settings.EngineDir.IsEmpty() ? FPaths::Combine(FPlatformProcess::BaseDir(), TEXT("../Engine/"))
									 : Settings.EngineDir));

	// Windows libraries the game loads by name resolve to our stand-ins.
	FPlatformProcess::AddDllNameMapping(TEXT("user32.dll"), User32StandInLibraryPath());

	if (Settings.bWriteLogFile)
	{
		IFileManager::Get().MakeDirectory(*FPaths::ProjectLogDir(), true);
		LogFile =
			std::make_unique<FOutputDeviceFile>(*(FPaths::ProjectLogDir() + FApp::GetProjectName() + TEXT(".log")));
		// GLog gets a plain pointer while LogFile keeps ownership, so Exit must remove the device
		// before destroying it.
		GLog->AddOutputDevice(LogFile.get());
	}

	if (!IFileManager::Get().DirectoryExists(*FPaths::ProjectConfigDir()))
	{
		UE_LOG(LogInit, Warning, TEXT("The project folder %s has no Config folder; the built-in defaults apply."),
			   *FPaths::ProjectDir());
	}

	if (Settings.bDeterministic)
	{
		FMath::RandInit(Settings.Seed);
		FMath::SRandInit(Settings.Seed);
		FApp::SetUseFixedTimeStep(true);
		// Tick adds each step to this clock: after three frames of 0.5 seconds it reads 1.5 in
		// every deterministic run.
		FApp::SetCurrentTime(0.0);
		FApp::SetFixedDateTimeTicks(FDateTime(2000, 1, 1).GetTicks());
	}

	// Needs the project and saved folders set above, and must come before the console variables,
	// which are read from GEngineIni.
	FConfigCacheIni::InitializeConfigSystem(FPaths::ProjectDir(), FPaths::ProjectSavedDir());
	ApplyCVarSettingsFromIni(TEXT("ConsoleVariables"), *GEngineIni, ECVF_SetByConsoleVariablesIni);
	FTaskGraphInterface::Startup();
	// Before the modules: their subsystems register Slate pre-processors.
	FSlateApplication::Create();

	FModuleManager::Get().LoadAllStaticallyLinkedModules();
	// After the configuration: class default objects read it when they are made.
	ProcessNewlyLoadedUObjects();
	FTextPackages::MountContentFolder(FPaths::ProjectContentDir());
	FTextLocalizationManager::Get().LoadLocalizationResources();

	bStartGame = Settings.bStartGame;
	bPreInitDone = true;
	return true;
}

bool FEngineLoop::Init()
{
	// Returns false when PreInit has not succeeded, and true when the engine already exists,
	// without creating a second one.
	if (!bPreInitDone || bInitDone)
	{
		return bInitDone;
	}
	UClass* EngineClass = FindConfiguredEngineClass();
	GEngine = NewObject<UEngine>(GetTransientPackage(), EngineClass);
	if (GEngine == nullptr)
	{
		UE_LOG(LogInit, Error, TEXT("The engine object could not be created."));
		return false;
	}
	// Rooted so that garbage collection cannot destroy the engine while GEngine points to it.
	GEngine->AddToRoot();
	GEngine->Init();
	FrameCount = 0;
	ElapsedSeconds = 0.0;
	// Set before Start, so code that runs while the game starts can already get the engine from
	// GetEngine.
	bInitDone = true;
	if (bStartGame)
	{
		GEngine->Start();
	}
	return true;
}

void FEngineLoop::Tick(float DeltaSeconds)
{
	if (!bInitDone)
	{
		return;
	}
	++GFrameCounter;
	FApp::SetDeltaTime(DeltaSeconds);
	// The clock moves before the engine ticks, so work in this frame sees the time at the frame's
	// end.
	FApp::SetCurrentTime(FApp::GetCurrentTime() + DeltaSeconds);

	GEngine->Tick(DeltaSeconds, false);
	FTicker::GetCoreTicker().Tick(DeltaSeconds);
	// Drained after the engine and the ticker, so game-thread tasks they queue run before the
	// viewports are redrawn.
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	GEngine->RedrawViewports();
	GEngine->TickWorldTravel();
	ProcessAsyncLoading();

	++FrameCount;
	ElapsedSeconds += DeltaSeconds;
}

void FEngineLoop::Exit()
{
	// The engine goes first, while the modules, task graph and object system it may still use are
	// running.
	if (bInitDone)
	{
		GEngine->PreExit();
		// Work the engine queued for the game thread while shutting down still runs.
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		// Leaving the root set lets the collection below destroy the engine; without this it would
		// outlive GEngine.
		GEngine->RemoveFromRoot();
		GEngine->MarkPendingKill();
		GEngine = nullptr;
		CollectGarbage(RF_NoFlags);
		bInitDone = false;
	}
	if (bPreInitDone)
	{
		FModuleManager::Get().UnloadModulesAtShutdown();
		FSlateApplication::Shutdown();
		// Frees every object, class default objects included; a later boot in this
		// process starts from fresh defaults and its own configuration.
		ShutdownUObject();
		FTaskGraphInterface::Shutdown();
		FConfigCacheIni::ShutdownConfigSystem();
		FApp::SetFixedDateTimeTicks(0);
		if (LogFile)
		{
			// Detached before it is destroyed, so GLog never writes to a freed device, and late
			// enough that messages from the steps above still reach the file.
			GLog->RemoveOutputDevice(LogFile.get());
			LogFile.reset();
		}
		bPreInitDone = false;
	}
}

UEngine* FEngineLoop::GetEngine() const
{
	// GEngine is shared by the whole process, so the flag makes a loop that has not been
	// initialised answer null even if another loop has set it.
	return bInitDone ? GEngine : nullptr;
}

/*
 * Boots the sample game inside the test process and steps it in fixed frames of 1/60 second. The
 * constructor settles the saved folder, the command line and the console state before the engine
 * loop starts. The destructor stops the loop before it clears the command line and deletes a
 * folder the fixture made. The getters walk down from the engine on every call and answer null as
 * soon as a link is missing.
 */
#include "ContentSessionFixture.h"

#include "Core/BP_GameInstance_C.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/ConsoleManagerTestHooks.h"
#include "Misc/CommandLine.h"
#include "Player/BP_PlayerCharacter_C.h"

#include <cstdlib>
#include <filesystem>

FContentSession::FContentSession(int32 Seed, const FString& InSavedDir, const FString& ExtraCommandLine)
	: SavedDir(InSavedDir)
{
	if (SavedDir.IsEmpty())
	{
		// mkdtemp overwrites the six X characters in place, so the template has to be a writable
		// string.
		std::string Template = (std::filesystem::temp_directory_path() / "wrenhollow-session-XXXXXX").string();
		SavedDir = FString(UTF8_TO_TCHAR(::mkdtemp(Template.data()))) + TEXT("/");
		bOwnsSavedDir = true;
	}
	FCommandLine::Set(*FString::Printf(TEXT("-Seed=%d %s"), Seed, *ExtraCommandLine));
	FConsoleManagerTestHooks::ResetAll();
	FEngineLoopSettings Settings;
	Settings.ProjectDir = TEXT(WH_PROJECT_DIR);
	Settings.SavedDir = SavedDir;
	Settings.bWriteLogFile = false;
	Settings.bStartGame = true;
	Settings.bDeterministic = true;
	Settings.Seed = Seed;
	// gtest's fatal assertions cannot be used in a constructor, so a failed start is recorded and
	// the test body still runs; tests check GetPlayer for null before using it.
	EXPECT_TRUE(EngineLoop.PreInit(Settings) && EngineLoop.Init()) << "the sample project failed to start";
}

FContentSession::~FContentSession()
{
	EngineLoop.Exit();
	FCommandLine::Set(TEXT(""));
	if (bOwnsSavedDir)
	{
		std::error_code Ignored;
		std::filesystem::remove_all(std::filesystem::path(TCHAR_TO_UTF8(*SavedDir)), Ignored);
	}
}

void FContentSession::Advance(float Seconds)
{
	AdvanceUntil([] { return false; }, Seconds);
}

bool FContentSession::AdvanceUntil(TFunctionRef<bool()> Done, float Seconds)
{
	// Rounds to the nearest whole frame: 0.5 seconds gives 30 frames, and 0 still gives one.
	const int32 Frames = FMath::Max(1, FMath::RoundToInt(Seconds / Step));
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		EngineLoop.Tick(Step);
		if (Done())
		{
			return true;
		}
	}
	return false;
}

UWorld* FContentSession::GetWorld() const
{
	const UGameEngine* const Engine = Cast<UGameEngine>(EngineLoop.GetEngine());
	return Engine != nullptr && Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
}

UBP_GameInstance_C* FContentSession::GetGameInstance() const
{
	const UGameEngine* const Engine = Cast<UGameEngine>(EngineLoop.GetEngine());
	return Engine != nullptr ? Cast<UBP_GameInstance_C>(Engine->GameInstance) : nullptr;
}

ABP_PlayerCharacter_C* FContentSession::GetPlayer() const
{
	const UWorld* const World = GetWorld();
	const APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	return Controller != nullptr ? Cast<ABP_PlayerCharacter_C>(Controller->GetPawn()) : nullptr;
}

/*
 * Plays a session without a person at the controls and reports it on standard output. A ticker
 * callback waits until the world has begun play, prints how the session started, then each frame
 * turns the autopilot's direction into gamepad input and prints a status line as game seconds
 * pass. The log is reset in Initialize, filled by the rest of the game and turned into a summary
 * in Deinitialize.
 */
#include "Session/WH_SessionSubsystem.h"

#include "BlueprintUtils.h"
#include "Challenges/HV_ChallengeSaveGame.h"
#include "Containers/Ticker.h"
#include "Core/BP_GameInstance_C.h"
#include "Enemy/BP_Enemy_C.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "SaveGameSystem.h"
#include "Session/HollowSessionLog.h"
#include "Session/WH_AutopilotRoute.h"
#include "SteamBridgeUtils.h"
#include "SteamUserStats.h"
#include "World/BP_MusicSystem_C.h"

#include <cmath>
#include <cstdio>
#include <limits>

IMPLEMENT_UCLASS(UWH_SessionSubsystem, "/Script/WrenhollowContent")
{
	// Registered so that the garbage collector sees the reference. Without it the loaded route
	// could be collected while the autopilot still reads it.
	Builder.Property(TEXT("Route"), &UWH_SessionSubsystem::Route);
}

namespace
{
// Keeps the order of the tally: entries A with 3 and B with 1 become "A 3, B 1".
FString JoinTally(const FHollowSessionLog::FTally& Tally)
{
	if (Tally.IsEmpty())
	{
		return TEXT("none");
	}
	FString Text;
	for (const TPair<FString, int32>& Entry : Tally)
	{
		Text += (Text.IsEmpty() ? TEXT("") : TEXT(", ")) + FString::Printf(TEXT("%s %d"), *Entry.Key, Entry.Value);
	}
	return Text;
}

FString Times(int32 Count)
{
	return Count == 1 ? FString(TEXT("once")) : FString::Printf(TEXT("%d times"), Count);
}

int32 TallyTotal(const FHollowSessionLog::FTally& Tally)
{
	int32 Total = 0;
	for (const TPair<FString, int32>& Entry : Tally)
	{
		Total += Entry.Value;
	}
	return Total;
}

/** The challenges the saved challenge files hold (the main file, else its backup), sorted; none without them. */
TArray<FName> SavedCompletedChallenges()
{
	// The first slot that loads as a challenge save decides the result, and later slots are then
	// not read.
	for (const FString& Slot : UBP_GameInstance_C::GetChallengeSaveSlots())
	{
		if (const UHV_ChallengeSaveGame* const Save =
				Cast<UHV_ChallengeSaveGame>(UGameplayStatics::LoadGameFromSlot(Slot, 0)))
		{
			TArray<FName> Completed = Save->CompletedChallenges.Array();
			// A set promises no order, so sorting by text makes the printed list the same for the
			// same challenges.
			Completed.Sort([](const FName& A, const FName& B) { return A.ToString() < B.ToString(); });
			return Completed;
		}
	}
	return {};
}

FString JoinNames(const TArray<FName>& Names)
{
	FString Text;
	for (const FName& Name : Names)
	{
		Text += (Text.IsEmpty() ? TEXT("") : TEXT(", ")) + Name.ToString();
	}
	return Text.IsEmpty() ? FString(TEXT("none")) : Text;
}

/** "the main save PATH was damaged (reason); ..." for the world saves refused at the start. */
FString DescribeRefused(const TArray<FHollowSessionLog::FFileFault>& Refused)
{
	FString Text;
	for (const FHollowSessionLog::FFileFault& File : Refused)
	{
		Text += FString::Printf(TEXT("%sthe %s %s was damaged (%s)"), Text.IsEmpty() ? TEXT("") : TEXT("; "),
								File.bBackup ? TEXT("world backup") : TEXT("main save"), *File.FilePath, *File.Reason);
	}
	return Text;
}

/** The short name of a streaming level's package ("/Game/Maps/Hollow_Crypt" -> "Hollow_Crypt"). */
FString LevelName(const ULevelStreaming& Level)
{
	return FPaths::GetBaseFilename(Level.GetWorldAssetPackageName());
}
} // namespace

bool UWH_SessionSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	// Restricts the session to this game instance class and those derived from it. Passing
	// -NoSession on the command line turns it off.
	return Outer != nullptr && Outer->IsA(UBP_GameInstance_C::StaticClass()) &&
		   !FParse::Param(FCommandLine::Get(), TEXT("NoSession"));
}

void UWH_SessionSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	// The reset has to precede the note below, which it would otherwise wipe.
	FHollowSessionLog::Get().Reset();
	// Before the world begins play, so that nothing of this run is counted as earlier.
	FHollowSessionLog::Get().NoteChallengesCompletedBefore(SavedCompletedChallenges());
	TickerHandle = FTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateUObject(this, &UWH_SessionSubsystem::OnFrameEnd));
}

void UWH_SessionSubsystem::Deinitialize()
{
	// Removed first, so that no frame callback runs while the session is being closed.
	FTicker::GetCoreTicker().RemoveTicker(TickerHandle);
	// If the world never began play, nothing was announced and no summary is printed either.
	if (!bStartPrinted)
	{
		return;
	}
	// Saves may still be running. Waiting lets their outcome reach the log before the summary
	// reads it.
	UBP_GameInstance_C::WaitForPendingSaves();
	for (const FString& Line : DescribeSummary())
	{
		Print(Line);
	}
}

void UWH_SessionSubsystem::Print(const FString& Line)
{
	std::printf("%s\n", TCHAR_TO_UTF8(*Line));
	// Flushed line by line, so that output sent to a pipe or file appears at once and is not lost
	// if the process ends abruptly.
	std::fflush(stdout);
}

void UWH_SessionSubsystem::PrintStart()
{
	const UWorld* const World = GetGameInstance()->GetWorld();
	int32 Seed = 0;
	// The result tells whether a seed was given at all, so an explicit seed of 0 is still printed.
	const bool bSeeded = FParse::Value(FCommandLine::Get(), TEXT("-Seed="), Seed);
	Print(FString::Printf(TEXT("Session on %s%s"), World != nullptr ? *World->GetMapName() : TEXT("no map"),
						  bSeeded ? *FString::Printf(TEXT(", seed %d"), Seed) : TEXT("")));
	const FHollowSessionLog& Log = FHollowSessionLog::Get();
	const FString& Resumed = Log.GetResumedFrom();
	const FString Refused = DescribeRefused(Log.GetSavesRefused());
	// An empty path means that no save was loaded. Refused files then explain why a new world was
	// started although saves were present.
	if (Resumed.IsEmpty())
	{
		Print(Refused.IsEmpty() ? FString(TEXT("Started a new world")) : TEXT("Started a new world: ") + Refused);
	}
	else if (Log.IsResumedFromBackup())
	{
		Print(TEXT("Resumed from the world backup ") + Resumed + (Refused.IsEmpty() ? FString() : TEXT(": ") + Refused));
	}
	else
	{
		Print(TEXT("Resumed from the world save ") + Resumed);
	}
}

// Returns true on every path, because a ticker that returns false is removed.
bool UWH_SessionSubsystem::OnFrameEnd(float DeltaSeconds)
{
	UWorld* const World = GetGameInstance()->GetWorld();
	if (World == nullptr || !World->HasBegunPlay())
	{
		return true;
	}
	if (!bStartPrinted)
	{
		// This setup runs once, and here instead of in Initialize, because it needs the name of a
		// map that has begun play.
		bStartPrinted = true;
		const FString RouteName = TEXT("Route_") + World->GetMapName();
		// The route is found by the map's name: a map called Crypt loads
		// /Game/Session/Route_Crypt.Route_Crypt. If there is none, Route is null, the autopilot
		// counts as done and the player stands still.
		Route = LoadObject<UWH_AutopilotRoute>(nullptr, *FString::Printf(TEXT("/Game/Session/%s.%s"), *RouteName, *RouteName));
		Autopilot = std::make_unique<FHollowAutopilot>(Route);
		PrintStart();
	}
	++Frames;
	Drive(Autopilot->Steer(*World, DeltaSeconds));
	// The clock sums the steps, so a whole second may land a hair short of
	// itself; half a step of slack (at most half a 60 Hz frame, so that a long
	// step reports no second it has not reached) keeps every second on its
	// frame. A frame longer than a second prints only the latest second it reached.
	const float Slack = 0.5f * FMath::Min(DeltaSeconds, 1.0f / 60.0f);
	// At 60 frames a second the slack is about 0.0083 s, so a clock at 2.9999 already counts as 3.
	// With steps of half a second the slack is no larger, and 2.5 still counts as 2.
	const double Reached = std::floor(double(World->GetClock().GetTimeSeconds() + Slack));
	if (Reached >= double(SecondsPrinted + 1))
	{
		// Capped while still a double, since converting a value beyond the int32 range is
		// undefined.
		SecondsPrinted = int32(FMath::Min(Reached, double(std::numeric_limits<int32>::max())));
		Print(FString::Printf(TEXT("[%4ds] "), SecondsPrinted) + DescribeSecond(Frames));
	}
	return true;
}

void UWH_SessionSubsystem::Drive(FVector2D Stick)
{
	// As a gamepad's left stick reports it: Y forward, X right, both every frame.
	if (!FSlateApplication::IsInitialized())
	{
		return;
	}
	FSlateApplication& Slate = FSlateApplication::Get();
	// Steer answers in world axes, so its X goes to the forward axis. The player controller swaps
	// the axes back, and a direction of (1, 0) ends as movement along world +X.
	Slate.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, Stick.X));
	Slate.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftX, FModifierKeysState(), 0, false, 0, 0, Stick.Y));
}

FString UWH_SessionSubsystem::DescribeSecond(int64 Frame) const
{
	const UWorld* const World = GetGameInstance()->GetWorld();
	if (World == nullptr)
	{
		return TEXT("no world");
	}
	const APlayerController* const Controller = World->GetFirstPlayerController();
	const APawn* const Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	// Without a pawn the line reports the origin as the position.
	const FVector Where = Pawn != nullptr ? Pawn->GetActorLocation() : FVector::ZeroVector;
	FString Visible;
	for (const ULevelStreaming* const Level : World->GetStreamingLevels())
	{
		// Levels that are loaded but hidden are left out.
		if (Level != nullptr && Level->IsLevelVisible())
		{
			Visible += (Visible.IsEmpty() ? TEXT("") : TEXT(",")) + LevelName(*Level);
		}
	}
	int32 Aware = 0;
	int32 Attacking = 0;
	// The iterator takes a non-const world, hence the cast; the loop only reads the enemies.
	for (TActorIterator<ABP_Enemy_C> It(const_cast<UWorld*>(World)); It; ++It)
	{
		// Dead enemies are skipped in both counts, as their flags may still be set from before
		// they died.
		Aware += It->bAggrod && !It->bDead ? 1 : 0;
		Attacking += It->bIsAttacking && !It->bDead ? 1 : 0;
	}
	const ABP_MusicSystem_C* const Music =
		Cast<ABP_MusicSystem_C>(AHV_MusicSystemBase::GetMusicSystemFromGM(const_cast<UWorld*>(World)));
	const UHV_MusicAreaInstance* const Area = Music != nullptr ? Music->CurrentArea : nullptr;
	return FString::Printf(TEXT("frame %6lld player (%.0f, %.0f, %.0f) visible %s aware %d attacking %d music %s"),
						   static_cast<long long>(Frame), Where.X, Where.Y, Where.Z,
						   Visible.IsEmpty() ? TEXT("none") : *Visible, Aware, Attacking,
						   Area != nullptr ? *Area->Data->GetName() : TEXT("none"));
}

TArray<FString> UWH_SessionSubsystem::DescribeSummary() const
{
	const FHollowSessionLog& Log = FHollowSessionLog::Get();
	TArray<FString> Lines;
	Lines.Add(FString::Printf(TEXT("Summary after %d s of game time, %lld frames"), SecondsPrinted,
							  static_cast<long long>(Frames)));
	Lines.Add(TEXT("  levels streamed in: ") + JoinTally(Log.GetLevelsShown()));
	Lines.Add(TEXT("  levels streamed out: ") + JoinTally(Log.GetLevelsHidden()));
	Lines.Add(TEXT("  attacks chosen: ") + JoinTally(Log.GetAttacksChosen()));
	Lines.Add(TEXT("  status effects: ") + JoinTally(Log.GetStatusEffects()));
	Lines.Add(FString::Printf(TEXT("  drops rolled: %d, dropped: "), Log.GetDropRolls()) + JoinTally(Log.GetDropsDropped()));
	Lines.Add(TEXT("  items picked up: ") + JoinTally(Log.GetItemsPickedUp()));
	Lines.Add(TEXT("  enemies killed: ") + JoinTally(Log.GetEnemiesKilled()));
	FString Challenges;
	// Stays null when Steam is not enabled, and every challenge below is then marked as not on
	// Steam.
	USteamUserStats* const Stats = USteamBridgeUtils::IsSteamEnabled() ? USteamUserStats::GetSteamUserStats() : nullptr;
	for (const FName& ID : Log.GetChallengesCompleted())
	{
		bool bAchieved = false;
		// Achievements are looked up by the challenge's name in lower case. The flag counts only
		// if the query itself succeeded, so a failed query and an unset achievement read alike.
		const bool bAsked = Stats != nullptr && Stats->GetAchievement(ID.ToString().ToLower(), bAchieved);
		Challenges += (Challenges.IsEmpty() ? TEXT("") : TEXT(", ")) + ID.ToString() +
					  (bAsked && bAchieved ? TEXT(" (Steam achievement set)") : TEXT(" (not on Steam)"));
	}
	Lines.Add(TEXT("  challenges completed: ") + (Challenges.IsEmpty() ? FString(TEXT("none")) : Challenges));
	Lines.Add(TEXT("  challenges completed before this run: ") + JoinNames(Log.GetChallengesCompletedBefore()));
	Lines.Add(FString::Printf(TEXT("  saves written: %d"), TallyTotal(Log.GetSavesWritten())));
	for (const TPair<FString, int32>& Save : Log.GetSavesWritten())
	{
		// A count of zero marks a save that was started but never written. It adds nothing to the
		// total above and gets no line here.
		if (Save.Value > 0)
		{
			Lines.Add(FString::Printf(TEXT("    %s (%s)"), *Save.Key, *Times(Save.Value)));
		}
	}
	// The challenge component keeps its own files beside the world saves and
	// writes them without a completion, so the save system tells how they
	// ended. How often they were written depends on how changes met running
	// saves, so only whether each was written is told.
	TArray<FString> ChallengeFailures;
	TArray<FString> ChallengeFilesWritten;
	for (const FString& Slot : UBP_GameInstance_C::GetChallengeSaveSlots())
	{
		const FString Path = UBP_GameInstance_C::FilePathOf(Slot);
		const FString Failure = ISaveGameSystem::Get().GetWriteFailure(*Slot);
		// A recorded failure takes precedence: such a slot is listed as failed even if other
		// writes to it landed.
		if (!Failure.IsEmpty())
		{
			ChallengeFailures.Add(FString::Printf(TEXT("    %s (challenge save: %s)"), *Path, *Failure));
		}
		else if (ISaveGameSystem::Get().GetWritesLanded(*Slot) > 0)
		{
			ChallengeFilesWritten.Add(TEXT("    ") + Path);
		}
	}
	Lines.Add(TEXT("  challenge files written: ") + (ChallengeFilesWritten.IsEmpty()
														 ? FString(TEXT("none"))
														 : FString::FromInt(ChallengeFilesWritten.Num())));
	Lines.Append(ChallengeFilesWritten);
	TArray<FString> FailedLines;
	// Each failed challenge slot counts as one, while a world save adds all its failures. One
	// failed challenge slot and one file that failed twice give 3.
	int32 FailedWrites = ChallengeFailures.Num();
	// In the order the writes started, as the written ones: completions of different files come in any order.
	for (const TPair<FString, int32>& Started : Log.GetSavesWritten())
	{
		for (const FHollowSessionLog::FFileFault& Save : Log.GetSavesFailed())
		{
			// Failures are matched to started saves by path, so the total and the lines cover the
			// same files. A failure for a path never noted as started would not be reported.
			if (Save.FilePath == Started.Key)
			{
				FailedWrites += Save.Count;
				FailedLines.Add(
					FString::Printf(TEXT("    %s (%s: %s)"), *Save.FilePath, *Times(Save.Count), *Save.Reason));
			}
		}
	}
	// Challenge files follow the world saves, and their number is already part of FailedWrites.
	FailedLines.Append(ChallengeFailures);
	Lines.Add(FString::Printf(TEXT("  saves failed: %d"), FailedWrites));
	Lines.Append(FailedLines);
	return Lines;
}

#include "Session/WH_SessionSubsystem.h"

#include "BlueprintUtils.h"
#include "Containers/Ticker.h"
#include "Core/BP_GameInstance_C.h"
#include "Enemy/BP_Enemy_C.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Session/HollowSessionLog.h"
#include "Session/WH_AutopilotRoute.h"
#include "SteamBridgeUtils.h"
#include "SteamUserStats.h"
#include "World/BP_MusicSystem_C.h"

#include <cstdio>

IMPLEMENT_UCLASS(UWH_SessionSubsystem, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("Route"), &UWH_SessionSubsystem::Route);
}

namespace
{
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

int32 TallyTotal(const FHollowSessionLog::FTally& Tally)
{
	int32 Total = 0;
	for (const TPair<FString, int32>& Entry : Tally)
	{
		Total += Entry.Value;
	}
	return Total;
}

/** The short name of a streaming level's package ("/Game/Maps/Hollow_Crypt" -> "Hollow_Crypt"). */
FString LevelName(const ULevelStreaming& Level)
{
	return FPaths::GetBaseFilename(Level.GetWorldAssetPackageName());
}
} // namespace

bool UWH_SessionSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return Outer != nullptr && Outer->IsA(UBP_GameInstance_C::StaticClass()) &&
		   !FParse::Param(FCommandLine::Get(), TEXT("NoSession"));
}

void UWH_SessionSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	FHollowSessionLog::Get().Reset();
	TickerHandle = FTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateUObject(this, &UWH_SessionSubsystem::OnFrameEnd));
}

void UWH_SessionSubsystem::Deinitialize()
{
	FTicker::GetCoreTicker().RemoveTicker(TickerHandle);
	if (bStartPrinted)
	{
		for (const FString& Line : DescribeSummary())
		{
			Print(Line);
		}
	}
}

void UWH_SessionSubsystem::Print(const FString& Line)
{
	std::printf("%s\n", TCHAR_TO_UTF8(*Line));
	std::fflush(stdout);
}

void UWH_SessionSubsystem::PrintStart()
{
	const UWorld* const World = GetGameInstance()->GetWorld();
	int32 Seed = 0;
	const bool bSeeded = FParse::Value(FCommandLine::Get(), TEXT("-Seed="), Seed);
	Print(FString::Printf(TEXT("Session on %s%s"), World != nullptr ? *World->GetMapName() : TEXT("no map"),
						  bSeeded ? *FString::Printf(TEXT(", seed %d"), Seed) : TEXT("")));
	const FString& Resumed = FHollowSessionLog::Get().GetResumedFrom();
	Print(Resumed.IsEmpty() ? FString(TEXT("Started a new world")) : TEXT("Resumed from the world save ") + Resumed);
}

bool UWH_SessionSubsystem::OnFrameEnd(float DeltaSeconds)
{
	UWorld* const World = GetGameInstance()->GetWorld();
	if (World == nullptr || !World->HasBegunPlay())
	{
		return true;
	}
	if (!bStartPrinted)
	{
		bStartPrinted = true;
		const FString RouteName = TEXT("Route_") + World->GetMapName();
		Route = LoadObject<UWH_AutopilotRoute>(nullptr, *FString::Printf(TEXT("/Game/Session/%s.%s"), *RouteName, *RouteName));
		Autopilot = std::make_unique<FHollowAutopilot>(Route);
		PrintStart();
	}
	++Frames;
	Drive(Autopilot->Steer(*World, DeltaSeconds));
	// The clock sums float steps, so a whole second may land a hair short of
	// itself; half a step of slack keeps every second on its frame.
	while (World->GetClock().GetTimeSeconds() + 0.5 * DeltaSeconds >= double(SecondsPrinted + 1))
	{
		++SecondsPrinted;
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
	const FVector Where = Pawn != nullptr ? Pawn->GetActorLocation() : FVector::ZeroVector;
	FString Visible;
	for (const ULevelStreaming* const Level : World->GetStreamingLevels())
	{
		if (Level != nullptr && Level->IsLevelVisible())
		{
			Visible += (Visible.IsEmpty() ? TEXT("") : TEXT(",")) + LevelName(*Level);
		}
	}
	int32 Aware = 0;
	int32 Attacking = 0;
	for (TActorIterator<ABP_Enemy_C> It(const_cast<UWorld*>(World)); It; ++It)
	{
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
	USteamUserStats* const Stats = USteamBridgeUtils::IsSteamEnabled() ? USteamUserStats::GetSteamUserStats() : nullptr;
	for (const FName& ID : Log.GetChallengesCompleted())
	{
		bool bAchieved = false;
		const bool bAsked = Stats != nullptr && Stats->GetAchievement(ID.ToString().ToLower(), bAchieved);
		Challenges += (Challenges.IsEmpty() ? TEXT("") : TEXT(", ")) + ID.ToString() +
					  (bAsked && bAchieved ? TEXT(" (Steam achievement set)") : TEXT(" (not on Steam)"));
	}
	Lines.Add(TEXT("  challenges completed: ") + (Challenges.IsEmpty() ? FString(TEXT("none")) : Challenges));
	Lines.Add(FString::Printf(TEXT("  saves written: %d"), TallyTotal(Log.GetSavesWritten())));
	for (const TPair<FString, int32>& Save : Log.GetSavesWritten())
	{
		Lines.Add(FString::Printf(TEXT("    %s (%s)"), *Save.Key,
								  Save.Value == 1 ? TEXT("once") : *FString::Printf(TEXT("%d times"), Save.Value)));
	}
	// The challenge component keeps its own files beside the world saves.
	const FString Root = UBlueprintUtils::GetGameSaveRootFolder().Replace(TEXT("FULLPATH:"), TEXT(""));
	for (const TCHAR* const Name : {TEXT("Challenges"), TEXT("Challenges_Backup")})
	{
		const FString Path = Root + Name;
		Lines.Add(FString::Printf(TEXT("    %s (challenge save%s)"), *Path,
								  IFileManager::Get().FileExists(*Path) ? TEXT("") : TEXT(", not written")));
	}
	return Lines;
}

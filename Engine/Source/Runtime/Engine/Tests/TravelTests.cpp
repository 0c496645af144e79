/*
 * Drives level travel through UGameplayStatics::OpenLevel and checks when, and to what, the engine
 * switches. The call only leaves a request; the following Engine.Tick resolves the map package,
 * replaces the world and starts play in it, or keeps the current world when the package is
 * unknown. Where a test depends on a package's content, it registers a builder callback in
 * FAssetStore before the travel. The order is the same throughout: start the game, request, tick,
 * inspect.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogCaptureTestHooks.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/Package.h"
#include "UObject/TextPackages.h"

#include <gtest/gtest.h>

namespace
{
const TCHAR* const TravelIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
									"GlobalDefaultGameMode=/Game/Scripts.BP_TravelMode_C\n"
									"GameDefaultMap=/Game/Maps/Start.Start\n");

TEST(Travel, OpenLevelTakesEffectAtTheEndOfTheFrameWithTheNewWorldBegun)
{
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TravelIni));
	UClass* const Mode = Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_TravelMode_C"));
	TArray<FString> StartedMaps;
	// Every BeginPlay of the game mode class adds the name of its world's map, so the array shows
	// both how many worlds began and in what order.
	OverrideScriptEvent(Mode, TEXT("ReceiveBeginPlay"),
						[&StartedMaps](AGameModeBase* Self) { StartedMaps.Add(Self->GetWorld()->GetMapName()); });
	UWorld* const First = Engine.StartGame();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(StartedMaps, TArray<FString>({TEXT("Start")}));
	UGameInstance* const Instance = Engine.GetGameInstance();

	UGameplayStatics::OpenLevel(First, TEXT("Second"), true, TEXT("Difficulty=2"));
	EXPECT_EQ(Engine.GetWorld(), First) << "deferred: nothing changes inside the call";
	Engine.Tick();
	UWorld* const Second = Engine.GetWorld();
	ASSERT_NE(Second, First);
	EXPECT_TRUE(First->IsPendingKill());
	EXPECT_EQ(Second->GetName(), TEXT("Second"));
	EXPECT_EQ(Second->URL.Op, TArray<FString>({TEXT("Difficulty=2")}));
	EXPECT_TRUE(Second->HasBegunPlay());
	EXPECT_EQ(Second->GetGameInstance(), Instance);
	EXPECT_EQ(Engine.GetGameInstance(), Instance) << "the game instance outlives the map";
	ASSERT_NE(Second->GetFirstPlayerController(), nullptr);
	EXPECT_EQ(Second->GetFirstPlayerController()->GetWorld(), Second);
	EXPECT_EQ(StartedMaps, TArray<FString>({TEXT("Start"), TEXT("Second")}));
	// The pending URL must be empty again after the travel, otherwise the next frames would travel
	// once more.
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(Second)->TravelURL, TEXT(""));
	Engine.TickFrames(2);
	EXPECT_EQ(Engine.GetWorld(), Second) << "one request, one travel";
}

TEST(Travel, MapPackagesComeFromTheContentStoreAndUnknownOnesAreRefused)
{
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TravelIni));
	Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_TravelMode_C"));
	UWorld* const First = Engine.StartGame();
	int32 Builds = 0;
	// The builder puts nothing in the package and only counts its calls, so Builds shows how often
	// the package was built.
	FAssetStore::Get().RegisterLevelPackage(TEXT("/Game/Maps/Known"), [&Builds](UPackage*) { ++Builds; });

	FScopedLogCapture Log;
	UGameplayStatics::OpenLevel(First, TEXT("/Game/Maps/Missing"));
	Engine.Tick();
	// A refused map leaves the running world in place, so First can still carry the next request.
	EXPECT_EQ(Engine.GetWorld(), First);
	EXPECT_TRUE(Log.Contains(FName(TEXT("LogGameEngine")), ELogVerbosity::Warning, TEXT("/Game/Maps/Missing")));

	UGameplayStatics::OpenLevel(First, TEXT("/Game/Maps/Known"));
	Engine.Tick();
	EXPECT_NE(Engine.GetWorld(), First);
	EXPECT_EQ(Engine.GetWorld()->GetName(), TEXT("Known"));
	EXPECT_EQ(Engine.GetWorld()->GetMapName(), TEXT("Known")) << "the short name of the map's package";
	EXPECT_EQ(Builds, 1);
}

// A map package that holds no level (its file cut short before it) is
// travelled to, but the empty world it gives is named in a warning.
TEST(Travel, AMapPackageWithoutALevelIsAWarning)
{
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TravelIni));
	Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_TravelMode_C"));
	UWorld* const First = Engine.StartGame();
	const struct
	{
		const TCHAR* Map;
		const TCHAR* Text;
		// How many "holds no level" warnings the travel must log.
		int32 Warnings;
	} Cases[] = {
		{TEXT("/Game/Maps/Whole"), TEXT("[Whole]\nClass=/Script/Engine.World\n[Whole.PersistentLevel]\nClass=/Script/Engine.Level\n"), 0},
		{TEXT("/Game/Maps/Cut"), TEXT("[Cut]\nClass=/Script/Engine.World\n"), 1},
		{TEXT("/Game/Maps/Empty"), TEXT(""), 1},
	};
	for (const auto& Case : Cases)
	{
		// The builder runs later, during the tick, so it captures its own FString copy of the
		// text.
		const FString Text = Case.Text;
		FAssetStore::Get().RegisterLevelPackage(Case.Map, [Text](UPackage* Package)
												{ FTextPackages::BuildPackage(Package, Text, TEXT("test map")); });
		// A fresh capture per case keeps one map's warnings out of the next count.
		FScopedLogCapture Log;
		// After the first case First is no longer the current world, so the request goes through
		// whichever world the engine runs now.
		UGameplayStatics::OpenLevel(Engine.GetWorld(), FName(Case.Map));
		Engine.Tick();
		EXPECT_NE(Engine.GetWorld(), First);
		EXPECT_EQ(Log.Count(FName(TEXT("LogGameEngine")), ELogVerbosity::Warning,
							*FString::Printf(TEXT("The map package '%s' holds no level"), Case.Map)),
				  Case.Warnings)
			<< TCHAR_TO_UTF8(Case.Map);
	}
}
} // namespace

/*
 * Boots a test engine into a running game and hands level tests what they inspect: game mode,
 * world save, event recorder and streaming levels. The constructor declares the game mode class
 * before StartGame, because the engine settings refer to it by name. Tests then add levels, call
 * Manager to bind the recorder, and tick with RunUntilIdle before they read the log or
 * VisibleLevels. Objects placed in the transient package go through Rooted, and the destructor
 * releases them.
 */
#include "HV_LevelsTestFixture.h"

#include "Core/HV_GameInstanceBase.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Levels/HV_LevelList.h"
#include "Levels/HV_LevelManager.h"
#include "UObject/AssetStore.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/Package.h"

IMPLEMENT_UCLASS(ULevelEventRecorder, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnStartToRemove"), &ULevelEventRecorder::OnStartToRemove, FUNC_None, {TEXT("LevelName")});
	Builder.Function(TEXT("OnBecameVisible"), &ULevelEventRecorder::OnBecameVisible, FUNC_None, {TEXT("LevelName")});
	Builder.Function(TEXT("OnFinished"), &ULevelEventRecorder::OnFinished);
	Builder.Function(TEXT("OnResumed"), &ULevelEventRecorder::OnResumed, FUNC_None, {TEXT("Linkage")});
	Builder.Function(TEXT("OnBudgeted"), &ULevelEventRecorder::OnBudgeted, FUNC_None, {TEXT("DeltaTime")});
}

IMPLEMENT_UCLASS(ULevelStreamingTestPlaced, "/Script/WrenhollowTests") {}

namespace
{
// The game mode path has to end in the name the constructor passes to DeclareScriptClass, or the
// declared class is not the one configured.
const TCHAR* const LevelsEngineIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
										  "GameInstanceClass=/Script/Wrenhollow.HV_GameInstanceBase\n"
										  "GlobalDefaultGameMode=/Game/Scripts.BP_LevelsGameMode_C\n");

FHV_UpdateBudgetPoolConfig PoolConfig(int32 MaxUpdates, float Range = 10000.0f)
{
	FHV_UpdateBudgetPoolConfig Config;
	Config.MaxUpdateCountPerFrame = MaxUpdates;
	Config.MaxUpdateRange = Range;
	return Config;
}
} // namespace

FLevelsGameTest::FLevelsGameTest(bool bDisableLevelManagement)
	: Engine(FTestEngine::FOptions().EngineIni(LevelsEngineIni))
{
	Engine.DeclareScriptClass<AHV_GameModeCore>(TEXT("BP_LevelsGameMode_C"),
												[bDisableLevelManagement](AHV_GameModeCore* Default)
												{
													Default->DefaultPawnClass = APawn::StaticClass();
													Default->bDisableLevelManagement = bDisableLevelManagement;
													// Three pools share the default range of 10000 and
													// allow 2, 50 or 0 updates a frame; Near allows 2 as
													// well, but within a range of 100.
													Default->UpdatePoolConfigs.Add(TEXT("Pairs"), PoolConfig(2));
													Default->UpdatePoolConfigs.Add(TEXT("All"), PoolConfig(50));
													Default->UpdatePoolConfigs.Add(TEXT("Zero"), PoolConfig(0));
													Default->UpdatePoolConfigs.Add(TEXT("Near"), PoolConfig(2, 100.0f));
												});
	UClass* const SaveScript = Engine.DeclareScriptClass<UTestWorldSave>(TEXT("BP_LevelsWorldSave_C"));
	// A missing entry and a stored 0 both return 0, so only Success tells them apart. The counter
	// rises before the lookup, so it counts misses too.
	OverrideScriptEvent(SaveScript, TEXT("ReadNamedData"),
						[](UTestWorldSave* Self, FName Name, bool& Success)
						{
							++Self->NamedDataReads;
							const int32* const Value = Self->NamedData.Find(Name);
							Success = Value != nullptr;
							return Value != nullptr ? *Value : 0;
						});
	Engine.StartGame();
	GameMode = Engine.GetWorld()->GetAuthGameMode<AHV_GameModeCore>();
	EXPECT_NE(GameMode, nullptr) << "the configured game mode was not made";
	Save = NewObject<UTestWorldSave>(Engine.GetGameInstance(), SaveScript, TEXT("LevelsSave"));
	Cast<UHV_GameInstanceBase>(Engine.GetGameInstance())->BaseActiveSave = Save;
	Recorder = Cast<ULevelEventRecorder>(Rooted(NewObject<ULevelEventRecorder>(GetTransientPackage())));
}

FLevelsGameTest::~FLevelsGameTest()
{
	// Engine is a member and so outlives this body: the objects leave the root set while the
	// engine still exists.
	for (UObject* const Object : RootedObjects)
	{
		Object->RemoveFromRoot();
	}
}

UObject* FLevelsGameTest::Rooted(UObject* Object)
{
	Object->AddToRoot();
	RootedObjects.Add(Object);
	return Object;
}

ULevelStreaming* FLevelsGameTest::AddStreamingLevel(UClass* Class, const TCHAR* ShortName, int32 FrameDelay)
{
	// For the short name Cave the package is /Game/Maps/Cave and the world asset in it
	// /Game/Maps/Cave.Cave. The package is registered before the streaming level that refers to it
	// joins the world.
	const FString PackageName = FString(TEXT("/Game/Maps/")) + ShortName;
	FAssetStore::Get().RegisterLevelPackage(PackageName, [](UPackage*) {});
	UWorld* const World = Engine.GetWorld();
	ULevelStreaming* const Level = NewObject<ULevelStreaming>(World, Class, NAME_None, RF_Transient);
	Level->SetWorldAsset(TSoftObjectPtr<UWorld>(FSoftObjectPath(PackageName + TEXT(".") + ShortName)));
	Level->StreamingFrameDelay = FrameDelay;
	World->AddStreamingLevel(Level);
	return Level;
}

ULevelStreamingDynamic* FLevelsGameTest::AddLevel(const TCHAR* ShortName, int32 FrameDelay)
{
	ULevelStreamingDynamic* const Level =
		Cast<ULevelStreamingDynamic>(AddStreamingLevel(ULevelStreamingDynamic::StaticClass(), ShortName, FrameDelay));
	// Levels made directly with AddStreamingLevel are not listed here, so VisibleLevels leaves
	// them out.
	Levels.Add(Level);
	return Level;
}

UHV_LevelList* FLevelsGameTest::MakeList(const TCHAR* Name, std::initializer_list<const TCHAR*> Names, int32 Priority)
{
	UHV_LevelList* const List = Cast<UHV_LevelList>(
		Rooted(NewObject<UHV_LevelList>(GetTransientPackage(), UHV_LevelList::StaticClass(), Name)));
	for (const TCHAR* Fragment : Names)
	{
		List->LevelNames.Add(Fragment);
	}
	List->Priority = Priority;
	return List;
}

AHV_LevelManager* FLevelsGameTest::Manager()
{
	AHV_LevelManager* const Found = AHV_LevelManager::GetLevelManager(Engine.GetWorld());
	// Binding waits for the first call that finds a manager, so notifications sent before it are
	// not in the log. bBound stops later calls from binding the recorder again.
	if (Found != nullptr && !bBound)
	{
		Found->OnLevelStartToRemove.AddDynamic(Recorder, &ULevelEventRecorder::OnStartToRemove);
		Found->OnLevelBecameVisible.AddDynamic(Recorder, &ULevelEventRecorder::OnBecameVisible);
		Found->OnLevelLoadingFinished.AddDynamic(Recorder, &ULevelEventRecorder::OnFinished);
		bBound = true;
	}
	return Found;
}

int32 FLevelsGameTest::RunUntilIdle(int32 Frames)
{
	for (int32 Frame = 1; Frame <= Frames; ++Frame)
	{
		// The tick comes before the check, so the result is at least 1 even if the manager was
		// idle already. A manager that settles during the third tick gives 3.
		Engine.Tick();
		if (!AHV_LevelManager::IsProcessingLevelChanges(Engine.GetWorld()))
		{
			return Frame;
		}
	}
	ADD_FAILURE() << "the level manager did not go idle";
	return Frames;
}

TArray<FString> FLevelsGameTest::VisibleLevels() const
{
	TArray<FString> Names;
	for (const ULevelStreamingDynamic* Level : Levels)
	{
		if (Level->IsLevelVisible())
		{
			Names.Add(Level->GetWorldAsset().GetAssetName());
		}
	}
	return Names;
}

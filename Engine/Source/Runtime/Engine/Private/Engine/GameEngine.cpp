/*
 * Runs a standalone game: Start creates the game instance, its first world and the viewport, then
 * begins play. Each Tick advances the worlds, updates the audio devices and lets the base class
 * collect garbage. TickWorldTravel picks up travel requests stored in the world contexts and has
 * LoadMap replace the world. PreExit undoes Start, the game instance first and the base engine's
 * services last.
 */
#include "Engine/GameEngine.h"

#include "AudioDeviceManager.h"
#include "Containers/ScratchArray.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Slate/SceneViewport.h"
#include "Logging/LogMacros.h"
#include "Engine/WorldContext.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "UObject/AssetStore.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameEngine, Log, All);

IMPLEMENT_UCLASS(UGameEngine, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("GameInstance"), &UGameEngine::GameInstance);
}

void UGameEngine::Start()
{
	// The instance doubles as the "already started" mark, so a second call changes nothing.
	if (GameInstance != nullptr)
	{
		return;
	}
	UClass* InstanceClass = UGameInstance::StaticClass();
	FString ClassPath;
	if (GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GameInstanceClass"), ClassPath,
						   GEngineIni) &&
		!ClassPath.IsEmpty())
	{
		UClass* const Configured = LoadObject<UClass>(nullptr, *ClassPath);
		// A path that does not load, or loads a class of another family, falls back to the stock
		// class with a warning instead of stopping the start.
		if (Configured != nullptr && Configured->IsChildOf(UGameInstance::StaticClass()))
		{
			InstanceClass = Configured;
		}
		else
		{
			UE_LOG(LogGameEngine, Warning, TEXT("GameInstanceClass '%s' was not found; using GameInstance."),
				   *ClassPath);
		}
	}
	GameInstance = NewObject<UGameInstance>(this, InstanceClass);
	GameInstance->InitializeStandalone();
	GameInstance->Init();
	// Has to stand between its neighbours: it dereferences the world context made by
	// InitializeStandalone, and the local player created in StartGameInstance copies the engine's
	// GameViewport, which would still be null.
	CreateGameViewport();
	GameInstance->StartGameInstance();
}

UGameEngine::UGameEngine() = default;

UGameEngine::~UGameEngine() = default;

void UGameEngine::CreateGameViewport()
{
	UClass* ClientClass = UGameViewportClient::StaticClass();
	FString ClassPath;
	if (GConfig->GetString(TEXT("/Script/Engine.Engine"), TEXT("GameViewportClientClassName"), ClassPath, GEngineIni) &&
		!ClassPath.IsEmpty())
	{
		UClass* const Configured = LoadObject<UClass>(nullptr, *ClassPath);
		if (Configured != nullptr && Configured->IsChildOf(UGameViewportClient::StaticClass()))
		{
			ClientClass = Configured;
		}
		else
		{
			UE_LOG(LogGameEngine, Warning,
				   TEXT("GameViewportClientClassName '%s' was not found; using GameViewportClient."), *ClassPath);
		}
	}
	GameViewport = NewObject<UGameViewportClient>(this, ClientClass);
	SceneViewport = std::make_unique<FSceneViewport>(GameViewport);
	// A plain pointer; the engine's unique_ptr owns the viewport, and PreExit clears this link
	// before freeing it.
	GameViewport->Viewport = SceneViewport.get();
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().RegisterGameViewport(SceneViewport.get());
	}
	GameViewport->Init(*GameInstance->GetWorldContext(), GameInstance, true);
}

void UGameEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	bIsAnyNonPreviewWorldUnpaused = false;
	TScratchArray<FWorldContext*> Contexts;
	// A copy: a world's tick may open or close a render world's context.
	GetWorldContexts(*Contexts);
	for (FWorldContext* Context : *Contexts)
	{
		UWorld* World = Context->World();
		if (World != nullptr && World->bShouldTick)
		{
			World->Tick(LEVELTICK_All, DeltaSeconds);
			// One unpaused world is enough: a paused game world next to a running one still gives
			// true. Render worlds and previews do not count, so they cannot keep the game's sounds
			// going.
			bIsAnyNonPreviewWorldUnpaused |= !World->bIsRenderWorld && World->WorldType != EWorldType::EditorPreview &&
											 World->WorldType != EWorldType::GamePreview && !World->IsPaused();
		}
	}
	// After every world: the devices keep the game's sounds going only while a game world runs unpaused.
	if (FAudioDeviceManager* const AudioManager = GetAudioDeviceManager())
	{
		AudioManager->UpdateActiveAudioDevices(bIsAnyNonPreviewWorldUnpaused);
	}
	// Garbage is collected only after all the worlds have ticked, not between two of them.
	Super::Tick(DeltaSeconds, bIdleMode);
}

void UGameEngine::PreExit()
{
	if (GameInstance != nullptr)
	{
		// Destroys the world and removes the players while the viewport and the world context
		// still exist; the context is freed in Super::PreExit.
		GameInstance->Shutdown();
		GameInstance = nullptr;
	}
	if (SceneViewport && FSlateApplication::IsInitialized())
	{
		// Slate has only the raw pointer, so it must let go before the viewport is freed below.
		FSlateApplication::Get().UnregisterGameViewport(SceneViewport.get());
	}
	if (GameViewport != nullptr)
	{
		GameViewport->Viewport = nullptr;
		GameViewport = nullptr;
	}
	SceneViewport.reset();
	Super::PreExit();
}

void UGameEngine::TickWorldTravel()
{
	TScratchArray<FWorldContext*> Contexts;
	GetWorldContexts(*Contexts);
	for (FWorldContext* Context : *Contexts)
	{
		if (!Context->TravelURL.IsEmpty())
		{
			const FString URL = Context->TravelURL;
			// Cleared before loading, so a failed travel is not tried again on each call, and a
			// travel requested while the map loads is kept for the next one. The copy above keeps
			// the URL alive meanwhile.
			Context->TravelURL.Empty();
			LoadMap(*Context, URL);
		}
	}
}

bool UGameEngine::LoadMap(FWorldContext& Context, const FString& URL)
{
	TArray<FString> Parts;
	// "/Game/Maps/Arena?listen?Name=A" splits into the map "/Game/Maps/Arena" and the options
	// "listen" and "Name=A"; empty pieces are dropped.
	URL.ParseIntoArray(Parts, TEXT("?"), true);
	const FString MapName = Parts.Num() > 0 ? Parts[0] : FString();
	UGameInstance* const Instance = Context.OwningGameInstance;
	UWorld* const OldWorld = Context.World();
	if (MapName.IsEmpty() || Instance == nullptr)
	{
		return false;
	}
	// Checked before anything is torn down, so a failed travel leaves the old world running. A
	// name without a leading slash loads no package and leads to an empty world.
	if (MapName.StartsWith(TEXT("/")) && !FAssetStore::Get().DoesPackageExist(MapName))
	{
		UE_LOG(LogGameEngine, Warning, TEXT("Travel to '%s' failed: the map package does not exist."), *MapName);
		return false;
	}
	UPackage* const MapPackage =
		MapName.StartsWith(TEXT("/")) ? FAssetStore::Get().LoadPackage(MapName, PKG_ContainsMap) : nullptr;
	if (MapPackage != nullptr && ULevel::FindPackageLevel(MapPackage) == nullptr)
	{
		UE_LOG(LogGameEngine, Warning, TEXT("The map package '%s' holds no level (is it cut short?); the world is empty."),
			   *MapName);
	}
	UWorld* const NewWorld = UWorld::CreateWorld(EWorldType::Game, true, FPackageName::GetShortFName(MapName),
												 nullptr, false);
	NewWorld->OwningGameInstance = Instance;
	NewWorld->AddMapPackage(MapPackage);
	if (OldWorld != nullptr)
	{
		// The new world has to exist already, since it is handed to the old one's teardown.
		OldWorld->DestroyWorld(true, NewWorld);
	}
	// Must precede BeginPlayInWorld, which finds its world through this context.
	Context.SetCurrentWorld(NewWorld);
	FURL MapURL(*MapName);
	// Removes the map name and leaves the options; MapName is not empty here, so there is a first
	// element.
	Parts.RemoveAt(0);
	MapURL.Op = Parts;
	Instance->BeginPlayInWorld(MapURL);
	return true;
}

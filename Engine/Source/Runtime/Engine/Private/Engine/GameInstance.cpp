/*
 * Holds what outlives a single world: the local players, the instance's subsystems, timers and
 * latent actions. InitializeStandalone opens a world context and fills it with the first world,
 * Init starts the subsystems, and StartGameInstance begins play. BeginPlayInWorld serves both that
 * first start and later map travel, so it works on whichever world the context currently holds.
 * Shutdown destroys the world before the players and subsystems go.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Engine/WorldContext.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "UObject/AssetStore.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameInstance, Log, All);

IMPLEMENT_UCLASS(UGameInstance, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Game"));
	Builder.Property(TEXT("LocalPlayers"), &UGameInstance::LocalPlayers);
}

namespace
{
const TCHAR* const GameMapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");

/** The class named by Key of the game maps section, when it derives from Base; else Base. */
UClass* ConfiguredClass(const TCHAR* Key, UClass* Base)
{
	FString ClassPath;
	if (GConfig == nullptr || !GConfig->GetString(GameMapsSection, Key, ClassPath, GEngineIni) || ClassPath.IsEmpty())
	{
		return Base;
	}
	UClass* const Configured = LoadObject<UClass>(nullptr, *ClassPath);
	// Base is both the required parent and the fallback, so the result can be used as a Base class
	// whatever the config says.
	if (Configured == nullptr || !Configured->IsChildOf(Base))
	{
		UE_LOG(LogGameInstance, Warning, TEXT("%s '%s' was not found or is not a %s; using %s."), Key, *ClassPath,
			   *Base->GetName(), *Base->GetName());
		return Base;
	}
	return Configured;
}
} // namespace

UGameInstance::UGameInstance()
	: TimerManager(std::make_unique<FTimerManager>()), LatentActionManager(std::make_unique<FLatentActionManager>())
{
}

UGameInstance::~UGameInstance() = default;

FString UGameInstance::GetMapPackageName(const FString& MapName)
{
	int32 Dot = INDEX_NONE;
	// Cuts an object path down to its package and puts bare names in the maps folder:
	// "/Game/Maps/Arena.Arena" and "Arena" both give "/Game/Maps/Arena".
	const FString Package = MapName.FindChar(TEXT('.'), Dot) ? MapName.Left(Dot) : MapName;
	return Package.StartsWith(TEXT("/")) ? Package : TEXT("/Game/Maps/") + Package;
}

void UGameInstance::InitializeStandalone(FName InWorldName)
{
	// An instance that already has a context keeps it, so a second call does not open another
	// world.
	if (WorldContext != nullptr || GEngine == nullptr)
	{
		return;
	}
	WorldContext = &GEngine->CreateNewWorldContext(EWorldType::Game);
	WorldContext->OwningGameInstance = this;
	// The map to start on: "-Map=" on the command line, else the configured default map.
	FString MapName;
	UPackage* MapPackage = nullptr;
	// A name passed in skips the map lookup and gives an empty world of that name. Otherwise the
	// config is read only when the command line has no "-Map=" value.
	if (InWorldName.IsNone() &&
		(FParse::Value(FCommandLine::Get(), TEXT("-Map="), MapName) ||
		 (GConfig != nullptr && GConfig->GetString(GameMapsSection, TEXT("GameDefaultMap"), MapName, GEngineIni))) &&
		!MapName.IsEmpty())
	{
		// The world takes the short name of the map's package.
		MapName = GetMapPackageName(MapName);
		if (FAssetStore::Get().DoesPackageExist(MapName))
		{
			MapPackage = FAssetStore::Get().LoadPackage(MapName, PKG_ContainsMap);
		}
		else
		{
			UE_LOG(LogGameInstance, Warning, TEXT("The map package '%s' does not exist; the world starts empty."),
				   *MapName);
		}
		int32 Slash = INDEX_NONE;
		MapName.FindLastChar(TEXT('/'), Slash);
		// The path has a slash by now: in "/Game/Maps/Arena" the last one is at 10, so Mid(11)
		// yields "Arena". The name is set even if the package was not found.
		InWorldName = FName(*MapName.Mid(Slash + 1));
	}
	UWorld* const World = UWorld::CreateWorld(
		EWorldType::Game, false, InWorldName.IsNone() ? FName(TEXT("Untitled")) : InWorldName, nullptr, false);
	World->OwningGameInstance = this;
	World->AddMapPackage(MapPackage);
	WorldContext->SetCurrentWorld(World);
}

void UGameInstance::Init()
{
	SubsystemCollection.Initialize(this);
	bInitialized = true;
}

void UGameInstance::Shutdown()
{
	if (UWorld* const World = GetWorld())
	{
		World->DestroyWorld(false);
		if (WorldContext != nullptr)
		{
			// Leaves GetWorld returning null from here on, not the destroyed world.
			WorldContext->SetCurrentWorld(nullptr);
		}
	}
	for (ULocalPlayer* Player : LocalPlayers)
	{
		Player->PlayerRemoved();
	}
	LocalPlayers.Empty();
	SubsystemCollection.Deinitialize();
	bInitialized = false;
}

void UGameInstance::StartGameInstance()
{
	UWorld* const World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The first start has no travel URL, so the world's own name stands in as the map and there
	// are no options.
	BeginPlayInWorld(FURL(*World->GetName()));
	OnStart();
}

void UGameInstance::BeginPlayInWorld(const FURL& URL)
{
	UWorld* const World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// After travel the existing player is used again, so it carries over from world to world; one
	// is created only for the first.
	ULocalPlayer* const Player = LocalPlayers.Num() > 0 ? LocalPlayers[0] : CreateLocalPlayer();
	// The order matters: the game mode class is chosen before the actors are initialized, and the
	// player logs in before BeginPlay, so a controller is normally there when play begins.
	World->SetGameMode(ConfiguredClass(TEXT("GlobalDefaultGameMode"), AGameModeBase::StaticClass()));
	World->InitializeSubsystems();
	World->InitializeActorsForPlay(URL);
	if (AGameModeBase* const GameMode = World->GetAuthGameMode())
	{
		FString Error;
		if (APlayerController* const Controller = GameMode->Login(Player, FString(), Error))
		{
			GameMode->PostLogin(Controller);
		}
		else
		{
			// A refused login is only logged; the world still begins play, without a controller
			// for this player.
			UE_LOG(LogGameInstance, Error, TEXT("The player could not join: %s"), *Error);
		}
	}
	World->BeginPlay();
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext != nullptr ? WorldContext->World() : nullptr;
}

UEngine* UGameInstance::GetEngine() const
{
	return GEngine;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer()
{
	ULocalPlayer* const Player = NewObject<ULocalPlayer>(this);
	// Read before the player is added, so the first one gets id 0 and the second id 1.
	// UGameViewportClient finds the player for an input event by this id.
	Player->SetControllerId(LocalPlayers.Num());
	Player->ViewportClient = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	LocalPlayers.Add(Player);
	Player->PlayerAdded();
	return Player;
}

APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
	for (const ULocalPlayer* Player : LocalPlayers)
	{
		APlayerController* const Controller = Player->PlayerController;
		// A null World accepts a controller in any world. With a world given, players whose
		// controller lives elsewhere are skipped.
		if (Controller != nullptr && (World == nullptr || Controller->GetWorld() == World))
		{
			return Controller;
		}
	}
	return nullptr;
}

/*
 * Runs one world from creation to teardown: it keeps the list of levels, spawns actors into them,
 * starts and ends play, and drives the frame. CreateWorld makes the persistent level before the
 * settings actor, because SpawnActor needs a level to put an actor in. InitializeActorsForPlay
 * then registers and initialises what the levels hold, and an actor spawned once play has begun
 * starts playing at once. Tick passes the clock's step through input, tick groups, streaming,
 * timers and cameras in a fixed order, and removes dead entries at the end.
 */
#include "Engine/World.h"

#include "AI/NavigationSystemBase.h"
#include "AudioDeviceManager.h"
#include "Camera/PlayerCameraManager.h"
#include "Containers/ScratchArray.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LocalPlayer.h"
#include "Engine/TickTaskManager.h"
#include "Framework/Application/SlateApplication.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Warning, All);

IMPLEMENT_UCLASS(UWorld, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient);
	Builder.Property(TEXT("ParameterCollectionInstances"), &UWorld::ParameterCollectionInstances);
	Builder.Property(TEXT("CanvasForDrawMaterialToRenderTarget"), &UWorld::CanvasForDrawMaterialToRenderTarget);
	Builder.Property(TEXT("NavigationSystem"), &UWorld::NavigationSystem, CPF_Transient);
	Builder.Property(TEXT("OwningGameInstance"), &UWorld::OwningGameInstance);
	Builder.Property(TEXT("PersistentLevel"), &UWorld::PersistentLevel);
	Builder.Property(TEXT("Levels"), &UWorld::Levels);
	Builder.Property(TEXT("StreamingLevels"), &UWorld::StreamingLevels);
	Builder.Property(TEXT("MapPackages"), &UWorld::MapPackages);
	Builder.Property(TEXT("AuthorityGameMode"), &UWorld::AuthorityGameMode);
	Builder.Property(TEXT("GameState"), &UWorld::GameState);
	Builder.Property(TEXT("PlayerControllers"), &UWorld::PlayerControllers);
}

UWorld::UWorld()
	: TickTaskManager(std::make_unique<FTickTaskManager>()), TimerManager(std::make_unique<FTimerManager>())
{
}

// Defaulted here, where FTickTaskManager is a complete type, as the deleter of the unique_ptr that
// holds it requires.
UWorld::~UWorld() = default;

// The subsystem collection is not among the properties registered above, so its subsystems are
// reported to the collector by hand; otherwise this world's hold on them would go unseen.
void UWorld::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UWorld* const This = static_cast<UWorld*>(InThis);
	for (USubsystem* Subsystem : This->SubsystemCollection.GetSubsystems())
	{
		Collector.AddReferencedObject(Subsystem, This);
	}
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngine, FName WorldName, UPackage* InWorldPackage,
							bool bAddToRoot, ERHIFeatureLevel::Type InFeatureLevel)
{
	UObject* const Outer = InWorldPackage != nullptr ? static_cast<UObject*>(InWorldPackage) : GetTransientPackage();
	UWorld* const World = NewObject<UWorld>(Outer, UWorld::StaticClass(), WorldName);
	if (World == nullptr)
	{
		return nullptr;
	}
	World->WorldType = InWorldType;
	static const FName NAME_PersistentLevel(TEXT("PersistentLevel"));
	World->PersistentLevel = NewObject<ULevel>(World, ULevel::StaticClass(), NAME_PersistentLevel);
	World->PersistentLevel->OwningWorld = World;
	// The persistent level is the first entry of Levels, so walks over the levels reach it before
	// streamed ones.
	World->Levels.Add(World->PersistentLevel);
	FActorSpawnParameters Parameters;
	static const FName NAME_WorldSettings(TEXT("WorldSettings"));
	Parameters.Name = NAME_WorldSettings;
	// This goes through the ordinary spawn path, which falls back to PersistentLevel, so that
	// pointer must be set by now. Play has not begun, so the settings actor is initialised but
	// does not begin play yet.
	AWorldSettings* const Settings =
		Cast<AWorldSettings>(World->SpawnActor(AWorldSettings::StaticClass(), nullptr, nullptr, Parameters));
	World->PersistentLevel->SetWorldSettings(Settings);
	// Rooting keeps the world from being garbage collected while nothing else refers to it;
	// DestroyWorld takes it off the root set again.
	if (bAddToRoot)
	{
		World->AddToRoot();
	}
	if (bInformEngine && GEngine != nullptr)
	{
		GEngine->WorldAdded(World);
	}
	return World;
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld)
{
	// Set before play ends, so that an end-play handler that tries to spawn an actor is refused by
	// SpawnActor.
	bIsTearingDown = true;
	// A following world makes this a level transition; without one the actors are told the game
	// quits. If play has already ended, the call returns at once and the earlier reason stands.
	EndPlay(NewWorld != nullptr ? EEndPlayReason::LevelTransition : EEndPlayReason::Quit);
	CleanupWorld();
	for (ULevel* Level : Levels)
	{
		for (AActor* Actor : Level->Actors)
		{
			if (Actor != nullptr)
			{
				// Play has ended for these actors, so the last stage of destruction is called
				// directly. Going through DestroyActor would also give up the actor's slot in the
				// array being walked; the whole array is emptied below instead.
				Actor->FinishDestroy_Internal();
			}
		}
		Level->Actors.Empty();
		Level->MarkPendingKill();
	}
	for (UPackage* const MapPackage : MapPackages)
	{
		MapPackage->MarkPendingKill();
	}
	MapPackages.Empty();
	// The lists and pointers to destroyed actors are dropped before the engine is informed, so its
	// handler finds no game mode, game state or controllers here.
	PlayerControllers.Empty();
	AuthorityGameMode = nullptr;
	GameState = nullptr;
	if (bInformEngineOfWorld && GEngine != nullptr)
	{
		GEngine->WorldDestroyed(this);
	}
	if (IsRooted())
	{
		RemoveFromRoot();
	}
	MarkPendingKill();
}

void UWorld::InitializeSubsystems()
{
	SubsystemCollection.Initialize(this);
}

void UWorld::CleanupWorld()
{
	SubsystemCollection.Deinitialize();
	// Sounds of a world that ends end with it (the devices would otherwise keep its objects alive).
	if (FAudioDeviceManager* const AudioManager = FAudioDeviceManager::Get())
	{
		AudioManager->IterateOverAllDevices([this](Audio::FDeviceId, FAudioDevice* Device) { Device->Flush(this); });
	}
}

// Prepares the actors already in the levels for play. The URL is stored first because GetMapName
// reads it for the game mode's InitGame, which in turn runs before the actors are initialised.
void UWorld::InitializeActorsForPlay(const FURL& InURL, bool bResetTime)
{
	URL = InURL;
	if (bResetTime)
	{
		Clock.Reset();
	}
	FString Error;
	if (AuthorityGameMode != nullptr)
	{
		AuthorityGameMode->InitGame(GetMapName(), FString(), Error);
	}
	// GetAllActors returns a snapshot, so actors spawned by these callbacks are not visited;
	// SpawnActor has initialised them itself.
	for (AActor* Actor : GetAllActors())
	{
		Actor->RegisterAllComponents();
		// Actors that came through SpawnActor are already initialised and get just the component
		// registration, which skips registered components. A callback may also have destroyed an
		// actor later in the snapshot.
		if (!Actor->IsActorInitialized() && !Actor->IsActorBeingDestroyed())
		{
			Actor->PreInitializeComponents();
			Actor->InitializeComponents();
			Actor->PostInitializeComponents();
		}
	}
	// Until this is set, SetLevelInWorld leaves the actors of an added level alone, since the loop
	// above will reach them.
	bActorsInitialized = true;
}

// The first game mode stays: a later call with another class changes nothing and still returns
// true. The result tells whether the world has a game mode, not whether this call made it.
bool UWorld::SetGameMode(TSubclassOf<AGameModeBase> GameModeClass)
{
	if (AuthorityGameMode != nullptr || GameModeClass.Get() == nullptr)
	{
		return AuthorityGameMode != nullptr;
	}
	AuthorityGameMode = Cast<AGameModeBase>(SpawnActor(GameModeClass.Get()));
	return AuthorityGameMode != nullptr;
}

void UWorld::BeginPlay()
{
	if (AuthorityGameMode != nullptr)
	{
		AuthorityGameMode->StartPlay();
	}
	OnWorldBeginPlay.Broadcast();
}

void UWorld::EndPlay(EEndPlayReason::Type Reason)
{
	if (bHasEndedPlay)
	{
		return;
	}
	// Set before the loop, so a handler that ends play again returns at once instead of starting a
	// second round.
	bHasEndedPlay = true;
	for (AActor* Actor : GetAllActors())
	{
		Actor->RouteEndPlay(Reason);
	}
}

// Turns an optional location and rotation into a transform and passes it on. A missing part
// becomes zero: a location of (100, 0, 0) without a rotation spawns there unrotated.
AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
						   const FActorSpawnParameters& SpawnParameters)
{
	if (Location == nullptr && Rotation == nullptr)
	{
		// Most spawns are placed later: the origin's transform is made once.
		static const FTransform Origin(FRotator::ZeroRotator, FVector::ZeroVector);
		return SpawnActor(Class, &Origin, SpawnParameters);
	}
	const FTransform Transform(Rotation != nullptr ? *Rotation : FRotator::ZeroRotator,
							   Location != nullptr ? *Location : FVector::ZeroVector);
	return SpawnActor(Class, &Transform, SpawnParameters);
}

// Makes, places and initialises an actor, and begins its play if the world is already playing. A
// refused request returns null, and so does an actor that was made but destroyed by its own
// start-up code, so callers must test the result.
AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
	if (Class == nullptr)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	static UClass* const ActorClass = AActor::StaticClass();
	// The equality test settles a plain AActor without walking the class chain.
	if (Class != ActorClass && !Class->IsChildOf(ActorClass))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (bIsTearingDown)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world is being torn down"));
		return nullptr;
	}
	ULevel* const Level = SpawnParameters.OverrideLevel != nullptr ? SpawnParameters.OverrideLevel : PersistentLevel;
	if (Level == nullptr)
	{
		return nullptr;
	}
	// An explicit name must be free within the target level, while the same name in another level
	// does not matter. With no name given there is nothing to look up.
	if (!SpawnParameters.Name.IsNone() && StaticFindObjectFast(nullptr, Level, SpawnParameters.Name) != nullptr)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because an object named %s already exists in %s"),
			   *SpawnParameters.Name.ToString(), *Level->GetPathName());
		return nullptr;
	}
	AActor* const Actor =
		NewObject<AActor>(Level, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags, SpawnParameters.Template);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// The level lists the actor before its start-up code runs, so code that walks the level finds
	// it, and a Destroy during start-up has a slot to give up.
	Level->AddActor(Actor);
	static const FTransform Identity;
	Actor->PostSpawnInitialize(Transform != nullptr ? *Transform : Identity, SpawnParameters.Owner,
							   SpawnParameters.Instigator);
	// Before the world plays, the actor is left initialised but not begun. Start-up code may have
	// destroyed it, in which case play must not begin.
	if (!Actor->IsActorBeingDestroyed() && bBegunPlay)
	{
		Actor->DispatchBeginPlay();
	}
	return Actor->IsActorBeingDestroyed() ? nullptr : Actor;
}

// Refuses null and actors of another world. An actor whose destruction is already under way still
// gives true, as DestroyInItsWorld then simply returns.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (Actor == nullptr || Actor->GetWorld() != this)
	{
		return false;
	}
	Actor->DestroyInItsWorld();
	return true;
}

// Builds a new array, so callers may spawn or destroy actors while they walk it. The pointers are
// tested when collected, not again later, so an actor destroyed during such a walk is still in the
// result.
TArray<AActor*> UWorld::GetAllActors() const
{
	TArray<AActor*> Result;
	for (const ULevel* Level : Levels)
	{
		for (AActor* Actor : Level->Actors)
		{
			if (Actor != nullptr && !Actor->IsPendingKill())
			{
				Result.Add(Actor);
			}
		}
	}
	return Result;
}

// Applies the same test as GetAllActors but builds no array.
int32 UWorld::GetActorCount() const
{
	int32 Count = 0;
	for (const ULevel* Level : Levels)
	{
		for (const AActor* Actor : Level->Actors)
		{
			Count += (Actor != nullptr && !Actor->IsPendingKill()) ? 1 : 0;
		}
	}
	return Count;
}

AWorldSettings* UWorld::GetWorldSettings(bool bCheckStreamingPersistent, bool bChecked) const
{
	return PersistentLevel != nullptr ? PersistentLevel->GetWorldSettings() : nullptr;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	return PlayerControllers.Num() > 0 ? PlayerControllers[0] : nullptr;
}

ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
	for (APlayerController* Controller : PlayerControllers)
	{
		if (ULocalPlayer* const Player = Controller != nullptr ? Controller->GetLocalPlayer() : nullptr)
		{
			return Player;
		}
	}
	return nullptr;
}

void UWorld::AddController(APlayerController* Controller)
{
	PlayerControllers.AddUnique(Controller);
}

void UWorld::RemoveController(APlayerController* Controller)
{
	PlayerControllers.Remove(Controller);
}

UGameViewportClient* UWorld::GetGameViewport() const
{
	return (GEngine != nullptr && WorldType == EWorldType::Game) ? GEngine->GameViewport : nullptr;
}

FString UWorld::GetMapName() const
{
	// The map's short name: a world travelled to by its package holds the long name in its URL.
	return URL.Map.IsEmpty() ? GetName() : FPackageName::GetShortName(URL.Map);
}

// With a game instance, timers live in that instance and are shared through it; the world's own
// manager serves worlds without one. Tick must use this accessor so that it advances the manager
// callers set their timers on.
FTimerManager& UWorld::GetTimerManager() const
{
	return OwningGameInstance != nullptr ? OwningGameInstance->GetTimerManager() : *TimerManager;
}

FLatentActionManager& UWorld::GetLatentActionManager()
{
	return OwningGameInstance != nullptr ? OwningGameInstance->GetLatentActionManager() : LatentActionManager;
}

FAudioDevice* UWorld::GetAudioDeviceRaw() const
{
	return bAllowAudioPlayback && GEngine != nullptr ? GEngine->GetMainAudioDeviceRaw() : nullptr;
}

// A world is paused for one of four independent reasons: a player, a client blocked on loading, a
// map change ready to commit, or the editor's debug pause. A player's pause waits for PauseDelay
// in game time: with a delay of 5, a pause asked for at 3 takes hold at 5.
bool UWorld::IsPaused() const
{
	const AWorldSettings* const Settings = GetWorldSettings();
	const bool bPausedByPlayer = !bIsRenderWorld && Settings != nullptr &&
								 Settings->GetPauserPlayerState() != nullptr && GetTimeSeconds() >= Settings->PauseDelay;
	const bool bBlockedOnLoading = bRequestedBlockOnAsyncLoading && GetNetMode() == NM_Client;
	const bool bMapChangePending = GEngine != nullptr && GEngine->ShouldCommitPendingMapChange(this);
	const bool bDebugPaused = WorldType == EWorldType::PIE && bDebugPauseExecution;
	return bPausedByPlayer || bBlockedOnLoading || bMapChangePending || bDebugPaused;
}

// The pause state is taken before the clock moves, so it is judged by the time the previous frame
// ended on.
void UWorld::AdvanceClocks(float DeltaSeconds)
{
	const AWorldSettings* const Settings = GetWorldSettings();
	const float Dilation = Settings != nullptr ? Settings->GetEffectiveTimeDilation() : 1.0f;
	Clock.Advance(DeltaSeconds, Dilation, IsPaused());
}

// Runs one frame. The order matters: the clock first, as later steps read its delta, then input
// before the actors that react to it, and clean-up last, when the passes over actors and
// controllers are over.
void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	AdvanceClocks(DeltaSeconds);
	const bool bPaused = IsPaused();
	// The clock's own step is 0 while paused, so the step is worked out anew below: 0.02 real
	// seconds at a dilation of 0.5 gives 0.01.
	const AWorldSettings* const Settings = GetWorldSettings();
	// Ticks that run while paused still see the frame's dilated step.
	const float TickDelta =
		bPaused ? DeltaSeconds * (Settings != nullptr ? Settings->GetEffectiveTimeDilation() : 1.0f) : GetDeltaSeconds();

	// The collision scene's upkeep comes before the frame's first query.
	if (PhysicsScene.IsValid())
	{
		PhysicsScene->StartFrame();
	}
	TickAsyncTraceResults();
	RouteSlateInput(DeltaSeconds);
	TickPlayerInputAxes(TickDelta, bPaused);

	// From here registrations wait, including those made by the streaming, timers and animation
	// between the two runs of tick groups, until EndFrame activates them.
	TickTaskManager->BeginFrame();
	TickTaskManager->RunGroups(TG_PrePhysics, TG_PostPhysics, TickDelta, TickType, bPaused);

	TickLevelStreaming();
	// While paused, timers and latent actions stand still, whereas streaming above and animation
	// below are still called.
	if (!bPaused)
	{
		GetTimerManager().Tick(GetDeltaSeconds());
		GetLatentActionManager().ProcessLatentActions(nullptr, GetDeltaSeconds());
	}

	TickAnimation();
	TickTaskManager->RunGroups(TG_PostUpdateWork, TG_LastDemotable, TickDelta, TickType, bPaused);

	// Cameras follow the last tick group, so they see where this frame's ticks have left their
	// targets.
	UpdateCameraManagers(TickDelta);

	TickTaskManager->EndFrame();
	CompactLevels();
}

// Gives Slate its tick at most once a frame. The frame number is a static shared by the worlds, so
// when several game worlds tick in one frame, the first to get here routes the input and the
// others return.
void UWorld::RouteSlateInput(float DeltaSeconds)
{
	static uint64 LastRoutedFrame = 0;
	if (bIsRenderWorld || WorldType != EWorldType::Game || !FSlateApplication::IsInitialized() ||
		LastRoutedFrame == GFrameCounter)
	{
		return;
	}
	LastRoutedFrame = GFrameCounter;
	FSlateApplication::Get().Tick(DeltaSeconds);
}

void UWorld::TickPlayerInputAxes(float DeltaSeconds, bool bPaused)
{
	// A copy: an input handler may destroy a controller.
	TScratchArray<APlayerController*> Controllers;
	Controllers->Append(PlayerControllers);
	for (APlayerController* const Controller : *Controllers)
	{
		// Tested at its turn rather than when copied, since an earlier controller's handler may
		// have destroyed this one.
		if (IsValid(Controller))
		{
			Controller->TickPlayerInput(DeltaSeconds, bPaused);
		}
	}
}

void UWorld::AddStreamingLevel(ULevelStreaming* StreamingLevel)
{
	if (StreamingLevel != nullptr)
	{
		StreamingLevels.AddUnique(StreamingLevel);
	}
}

bool UWorld::RemoveStreamingLevelAt(int32 Index)
{
	if (!StreamingLevels.IsValidIndex(Index))
	{
		return false;
	}
	ULevelStreaming* const StreamingLevel = StreamingLevels[Index];
	// The entry goes before the level leaves the world, so code set off by RemoveFromWorld finds a
	// list without it.
	StreamingLevels.RemoveAt(Index);
	if (StreamingLevel != nullptr)
	{
		StreamingLevel->RemoveFromWorld(this);
	}
	return true;
}

void UWorld::SetShouldForceUnloadStreamingLevels(bool bInShouldForceUnloadStreamingLevels)
{
	bShouldForceUnloadStreamingLevels = bInShouldForceUnloadStreamingLevels;
}

void UWorld::FlushLevelStreaming(EFlushLevelStreamingType FlushType)
{
	if (FlushType != EFlushLevelStreamingType::None)
	{
		UpdateLevelStreaming(true);
	}
}

void UWorld::TickLevelStreaming()
{
	UpdateLevelStreaming(false);
}

// Lets each listed streaming level move towards its wanted state; bFlush is passed on for the
// callers that need it now rather than over later frames. An entry killed by an earlier one in the
// copy is skipped.
void UWorld::UpdateLevelStreaming(bool bFlush)
{
	// A copy: a level made visible may begin play of actors that change the list.
	TScratchArray<ULevelStreaming*> Current;
	Current->Append(StreamingLevels);
	for (ULevelStreaming* StreamingLevel : *Current)
	{
		if (StreamingLevel != nullptr && !StreamingLevel->IsPendingKill())
		{
			StreamingLevel->UpdateStreamingState(this, bFlush, bShouldForceUnloadStreamingLevels);
		}
	}
}

// Brings a streamed level into the world or takes it out. The call does nothing for the persistent
// level or when the level is already in the asked state, so repeating it cannot begin or end play
// twice.
void UWorld::SetLevelInWorld(ULevel* Level, bool bInWorld)
{
	if (Level == nullptr || Level == PersistentLevel || Levels.Contains(Level) == bInWorld)
	{
		return;
	}
	Level->OwningWorld = this;
	Level->bIsVisible = bInWorld;
	if (!bInWorld)
	{
		// A copy: ending play may destroy actors of the level.
		for (AActor* const Actor : TArray<AActor*>(Level->Actors))
		{
			if (Actor != nullptr && !Actor->IsActorBeingDestroyed())
			{
				// Play ends while the level is still in Levels, so handlers can still find its
				// actors through the world. Components are unregistered afterwards, and a return
				// of the level registers them again below.
				Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
				Actor->UnregisterAllComponents();
			}
		}
		Levels.Remove(Level);
		return;
	}
	Levels.Add(Level);
	// Before InitializeActorsForPlay has run, joining the list is enough, since that method
	// prepares the actors of the listed levels.
	if (!bActorsInitialized)
	{
		return;
	}
	for (AActor* const Actor : TArray<AActor*>(Level->Actors))
	{
		if (Actor == nullptr || Actor->IsActorBeingDestroyed())
		{
			continue;
		}
		Actor->RegisterAllComponents();
		// An actor stays initialised when its level leaves, so on its return it gets registration
		// and a new BeginPlay, but not a second initialisation.
		if (!Actor->IsActorInitialized())
		{
			Actor->PreInitializeComponents();
			Actor->InitializeComponents();
			Actor->PostInitializeComponents();
		}
		if (bBegunPlay)
		{
			Actor->DispatchBeginPlay();
		}
	}
}

// Adds the level of a loaded map package to this world's list. Actors are neither registered nor
// initialised here, so the call belongs before InitializeActorsForPlay. A package without a level
// is ignored.
void UWorld::AddMapPackage(UPackage* MapPackage)
{
	ULevel* const Level = ULevel::FindPackageLevel(MapPackage);
	if (Level == nullptr)
	{
		return;
	}
	Level->OwningWorld = this;
	Level->bIsVisible = true;
	Levels.AddUnique(Level);
	MapPackages.AddUnique(MapPackage);
	// The map was saved with a world of its own, whose streaming levels are taken over so that
	// this world updates them.
	if (const UWorld* const MapWorld = Cast<UWorld>(Level->GetOuter()))
	{
		for (ULevelStreaming* const StreamingLevel : MapWorld->GetStreamingLevels())
		{
			AddStreamingLevel(StreamingLevel);
		}
	}
}

void UWorld::UpdateCameraManagers(float DeltaSeconds)
{
	// Walked by index with the count read anew at each step, so a camera update that changes the
	// list does not leave a stale iterator.
	for (int32 Index = 0; Index < PlayerControllers.Num(); ++Index)
	{
		if (APlayerController* const Controller = PlayerControllers[Index])
		{
			Controller->UpdateCameraManager(DeltaSeconds);
		}
	}
}

// Removes the entries that destroyed actors and controllers leave behind. It runs at the end of
// the frame, when no pass over these arrays is under way.
void UWorld::CompactLevels()
{
	for (ULevel* Level : Levels)
	{
		Level->CompactActors();
	}
	PlayerControllers.RemoveAll([](const APlayerController* Controller)
								{ return Controller == nullptr || Controller->IsPendingKill(); });
}

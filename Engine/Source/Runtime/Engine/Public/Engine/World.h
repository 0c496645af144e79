// The world: the container of a running map, its levels and actors, its
// clocks, tick functions, timers and latent actions, and the game framework
// objects of a play session (game mode, game state, controllers).
//
// One world frame (Tick), in order: clocks; async trace results; Slate input
// routing; player input axes; the tick groups pre-physics to post-physics;
// level streaming; timers; latent actions; animation and the post-update
// (and last demotable) tick group; the camera update. Tick functions,
// timers and latent actions registered during the frame first run in a later
// frame. While paused, game time stops, timers and latent actions wait and
// only tick functions with bTickEvenWhenPaused run; the camera still
// updates. The collision queries run against the world's collision scene
// (Physics/PhysScene.h). Left out: networking, physics simulation, the
// navigation system and world composition.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/LatentActionManager.h"
#include "Engine/WorldClock.h"
#include "GameFramework/Actor.h"
#include "Subsystems/SubsystemCollection.h"
#include "Subsystems/WorldSubsystem.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "Physics/PhysScene.h"
#include "WorldCollision.h"

#include <memory>

class AGameModeBase;
class AGameStateBase;
class APlayerController;
class AWorldSettings;
class FAudioDevice;
class UNavigationSystemBase;
class FSceneInterface;
class FTickTaskManager;
class UGameInstance;
class UCanvas;
class UGameViewportClient;
class ULevel;
class ULevelStreaming;
class ULocalPlayer;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;
class UPackage;

namespace ERHIFeatureLevel
{
enum Type
{
	ES3_1,
	SM5,
	Num
};
}

DECLARE_MULTICAST_DELEGATE(FOnWorldBeginPlay);

/** How far FlushLevelStreaming goes: Full completes every load and visibility change. */
enum class EFlushLevelStreamingType : uint8
{
	None,
	Full,
	Visibility,
};

/** How SpawnActor names, owns and places the new actor. */
struct ENGINE_API FActorSpawnParameters
{
	/** The name; a unique one is made when none. A name in use makes the spawn fail. */
	FName Name;
	/** The object the new actor's values come from instead of its class defaults. */
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	/** The level to spawn in; the persistent level when null. */
	ULevel* OverrideLevel = nullptr;
	/** Spawn even where the collision world would refuse (kept for callers; nothing refuses here). */
	bool bNoFail = false;
	EObjectFlags ObjectFlags = RF_Transactional;
};

UCLASS(Transient)
class ENGINE_API UWorld : public UObject
{
	DECLARE_UCLASS(UWorld, UObject)
public:
	/**
	 * Makes a world with its persistent level and world settings, in InWorldPackage
	 * (the transient package when null). bInformEngine tells the engine (its
	 * OnWorldAdded); a world context is made separately. bAddToRoot roots it (a
	 * world in a context is kept by the engine anyway).
	 */
	static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngine, FName WorldName = NAME_None,
							   UPackage* InWorldPackage = nullptr, bool bAddToRoot = true,
							   ERHIFeatureLevel::Type InFeatureLevel = ERHIFeatureLevel::SM5);

	/**
	 * Ends play (reason LevelTransition when NewWorld is given, else Quit), cleans
	 * the world up, unroots it and marks it and its actors for destruction.
	 * bInformEngineOfWorld tells the engine (its OnWorldDestroyed).
	 */
	void DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld = nullptr);

	/** Creates the world subsystems; a second call does nothing. */
	void InitializeSubsystems();

	/** Deinitialises the world subsystems; the world stops being usable for play. */
	void CleanupWorld();

	/** The world subsystem of class T (or of a subclass of T), or null. */
	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}

	// Play.
	/** Registers every actor's components and initialises the actors that are not yet. */
	void InitializeActorsForPlay(const FURL& InURL, bool bResetTime = true);
	/** Spawns the game mode of Class (null: none); the game mode then makes the game state. */
	bool SetGameMode(TSubclassOf<AGameModeBase> GameModeClass);
	/**
	 * Starts play: the game mode's StartPlay (which begins every actor's play),
	 * then OnWorldBeginPlay. Without a game mode only OnWorldBeginPlay runs; the
	 * world settings' NotifyBeginPlay then begins the actors.
	 */
	void BeginPlay();
	/** Set by the world settings once every actor has begun play. */
	bool HasBegunPlay() const { return bBegunPlay; }
	void SetBegunPlay(bool bHasBegunPlay) { bBegunPlay = bHasBegunPlay; }
	/** Ends play of every actor with the reason. */
	void EndPlay(EEndPlayReason::Type Reason);

	// Actors.
	/**
	 * Spawns an actor of Class at the transform. Null (and a logged reason) for a
	 * null or abstract class, a class that is not an actor, a name in use, or an
	 * actor destroyed during its own spawn. BeginPlay runs now only when the world
	 * has begun play.
	 */
	AActor* SpawnActor(UClass* Class, const FTransform* Transform,
					   const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
					   const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return static_cast<T*>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
				  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FTransform& Transform,
				  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	/** Destroys an actor of this world (see AActor::Destroy). */
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);
	/** Every live actor of every level, in spawn order. */
	TArray<AActor*> GetAllActors() const;
	/** How many live actors the world holds. */
	int32 GetActorCount() const;

	// Level streaming.
	/** Adds a streaming level; the streaming update moves it from the next frame on. */
	void AddStreamingLevel(ULevelStreaming* StreamingLevel);
	/** The streaming levels, in the order they were added. */
	const TArray<ULevelStreaming*>& GetStreamingLevels() const { return StreamingLevels; }
	/** Removes the streaming level at Index, taking its level out of the world; false for a bad index. */
	bool RemoveStreamingLevelAt(int32 Index);
	/** While set, every streaming level unloads whatever its targets say. */
	void SetShouldForceUnloadStreamingLevels(bool bInShouldForceUnloadStreamingLevels);
	bool ShouldForceUnloadStreamingLevels() const { return bShouldForceUnloadStreamingLevels; }
	/** Completes the streaming work now (Full: every load and visibility change; None: nothing). */
	void FlushLevelStreaming(EFlushLevelStreamingType FlushType = EFlushLevelStreamingType::Full);
	/**
	 * Adds a streamed level to the level list or takes it out (the streaming
	 * levels' use). A level coming in registers its actors' components and,
	 * once the world plays, initialises its actors and begins their play; one
	 * going out ends their play (RemovedFromWorld) and unregisters their
	 * components, so its collision leaves the world with it.
	 */
	void SetLevelInWorld(ULevel* Level, bool bInWorld);
	/**
	 * Takes in a loaded map package before play: the package's level joins this
	 * world's levels (its actors are this world's from then on) and the map's
	 * streaming levels are added. A package without a level adds nothing. The
	 * package is discarded with the world, so the next load builds it afresh.
	 */
	void AddMapPackage(UPackage* MapPackage);

	// Framework objects.
	AWorldSettings* GetWorldSettings(bool bCheckStreamingPersistent = false, bool bChecked = true) const;
	ULevel* GetLevel(int32 InLevelIndex) const
	{
		return Levels.IsValidIndex(InLevelIndex) ? Levels[InLevelIndex] : nullptr;
	}
	const TArray<ULevel*>& GetLevels() const { return Levels; }
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <class T>
	T* GetAuthGameMode() const
	{
		return Cast<T>(AuthorityGameMode);
	}
	AGameStateBase* GetGameState() const { return GameState; }
	void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }
	/** The player controllers, in the order they joined. */
	const TArray<APlayerController*>& GetPlayerControllers() const { return PlayerControllers; }
	APlayerController* GetFirstPlayerController() const;
	ULocalPlayer* GetFirstLocalPlayerFromController() const;
	void AddController(APlayerController* Controller);
	void RemoveController(APlayerController* Controller);
	UGameViewportClient* GetGameViewport() const;

	/** This world's instance of Collection, made on first use; null for a null collection. */
	UMaterialParameterCollectionInstance*
	GetParameterCollectionInstance(const UMaterialParameterCollection* Collection);

	/** The canvas that draws into render targets, made on first use. */
	UCanvas* GetCanvasForDrawMaterialToRenderTarget();
	ENetMode GetNetMode() const { return NM_Standalone; }
	/** The map's short package name ("Overworld" for /Game/Maps/Overworld); the world's name before play. */
	FString GetMapName() const;

	/** The game instance's timer manager when there is one, else the world's own. */
	FTimerManager& GetTimerManager() const;
	/** The game instance's latent action manager when there is one, else the world's own. */
	FLatentActionManager& GetLatentActionManager();

	// Time.
	/** Seconds of game time since play began; stops while paused and follows the dilation. */
	float GetTimeSeconds() const { return float(Clock.GetTimeSeconds()); }
	/** Seconds of real time since the world began; advances while paused. */
	float GetRealTimeSeconds() const { return float(Clock.GetRealTimeSeconds()); }
	/** Seconds of undilated time, stopping while paused. */
	float GetUnpausedTimeSeconds() const { return float(Clock.GetUnpausedTimeSeconds()); }
	/** The game-time delta of the frame (0 while paused). */
	float GetDeltaSeconds() const { return Clock.GetDeltaSeconds(); }
	/** The same clocks in double, exact to the step however long the world runs. */
	const FWorldClock& GetClock() const { return Clock; }

	/**
	 * True when a pauser player state is set and its pause delay has passed (not
	 * for render worlds), when blocked on async loading as a client, when a map
	 * change is pending, or when the editor paused play.
	 */
	bool IsPaused() const;

	/** The engine's main audio device; null when the world plays no audio or the engine has none. */
	FAudioDevice* GetAudioDeviceRaw() const;

	// Frame.
	/** Runs this world's share of one frame; DeltaSeconds is real time. */
	virtual void Tick(ELevelTick TickType, float DeltaSeconds);
	void SetShouldTick(bool bInShouldTick) { bShouldTick = bInShouldTick; }
	bool ShouldTick() const { return bShouldTick; }
	/** The world's tick functions (engine use). */
	FTickTaskManager& GetTickTaskManager() { return *TickTaskManager; }

	UWorld();
	~UWorld() override;

	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	EWorldType::Type WorldType = EWorldType::None;

	/** Whether the engine ticks this world this frame. */
	bool bShouldTick = true;

	/** The world only renders (studio change): it never counts as paused by a pauser. */
	bool bIsRenderWorld = false;

	/** Audio may play in this world; without it the world has no audio device. */
	bool bAllowAudioPlayback = true;

	/** Physics simulates in this world (stand-in). */
	bool bShouldSimulatePhysics = true;

	/** Set while the world is being destroyed. */
	bool bIsTearingDown = false;

	/** A client waits for async loading (never here: play is standalone). */
	bool bRequestedBlockOnAsyncLoading = false;

	/** The editor's debugger paused play-in-editor. */
	bool bDebugPauseExecution = false;

	/** Prefix of streaming level package names in play-in-editor ("UEDPIE_0_"); empty in a game. */
	FString StreamingLevelsPrefix;

	/** The render scene; null while headless. */
	FSceneInterface* Scene = nullptr;

	/** The world's instances of material parameter collections, one per collection. */
	UPROPERTY()
	TArray<UMaterialParameterCollectionInstance*> ParameterCollectionInstances;

	UPROPERTY()
	UCanvas* CanvasForDrawMaterialToRenderTarget = nullptr;

	/** The world's navigation system; null when the world has none. */
	UNavigationSystemBase* GetNavigationSystem() const { return NavigationSystem; }
	void SetNavigationSystem(UNavigationSystemBase* InNavigationSystem) { NavigationSystem = InNavigationSystem; }

	UPROPERTY(Transient)
	UNavigationSystemBase* NavigationSystem = nullptr;

	/** The game instance running this world. */
	UPROPERTY()
	UGameInstance* OwningGameInstance = nullptr;

	UPROPERTY()
	ULevel* PersistentLevel = nullptr;

	/** The URL the world was loaded from. */
	FURL URL;

	/** Broadcast by BeginPlay. */
	FOnWorldBeginPlay OnWorldBeginPlay;

public:
	// Collision queries against the world's collision scene (see Physics/PhysScene.h
	// for the rules; WorldCollision.h for the asynchronous requests).

	/** The collision scene, made on first use. */
	FPhysScene* GetPhysicsScene() const;

	bool LineTraceSingleByChannel(
		FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepMultiByChannel(
		TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
		ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
								  const FCollisionObjectQueryParams& ObjectQueryParams,
								  const FCollisionShape& CollisionShape,
								  const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;

	/** Queues a line trace for the next frame's delivery; InDelegate may be null (then poll QueryTraceData). */
	FTraceHandle AsyncLineTraceByChannel(
		EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam,
		const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	/** Queues a sweep for the next frame's delivery, as AsyncLineTraceByChannel. */
	FTraceHandle
	AsyncSweepByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot,
						ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
						const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
						const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam,
						const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	/** Copies a delivered request; false while it is pending or once it is too old. */
	bool QueryTraceData(const FTraceHandle& Handle, FTraceDatum& OutData) const;
	/** Whether the request is pending or was delivered at this frame's start. */
	bool IsTraceHandleValid(const FTraceHandle& Handle, bool bOverlapTrace) const;

	/** The frame slot "async trace results": runs last frame's requests and calls their delegates. */
	void ProcessAsyncTraceResults();

private:
	/** The clocks at the start of a frame; the dilation comes from the world settings. */
	void AdvanceClocks(float DeltaSeconds);
	// Frame slots other systems fill, in frame order.
	void TickAsyncTraceResults() { ProcessAsyncTraceResults(); }
	/**
	 * The Slate input slot: the Slate application's tick (its pre-processors,
	 * then the platform's queued input), once per frame, from the first game
	 * world that ticks.
	 */
	void RouteSlateInput(float DeltaSeconds);
	/** The player-input slot: every player controller evaluates its input bindings. */
	void TickPlayerInputAxes(float DeltaSeconds, bool bPaused);
	/** The frame's streaming update: each streaming level moves towards its targets. */
	void TickLevelStreaming();
	void UpdateLevelStreaming(bool bFlush);
	void TickAnimation() {}
	void UpdateCameraManagers(float DeltaSeconds);
	/** Closes the slots of destroyed actors in every level. */
	void CompactLevels();

	FSubsystemCollection<UWorldSubsystem> SubsystemCollection;
	std::unique_ptr<FTickTaskManager> TickTaskManager;
	std::unique_ptr<FTimerManager> TimerManager;
	FLatentActionManager LatentActionManager;
	mutable TUniquePtr<FPhysScene> PhysicsScene;
	FWorldAsyncTraceState AsyncTraceState;

	UPROPERTY()
	TArray<ULevel*> Levels;

	UPROPERTY()
	TArray<ULevelStreaming*> StreamingLevels;

	/** The map packages whose levels this world took in (see AddMapPackage). */
	UPROPERTY()
	TArray<UPackage*> MapPackages;

	bool bShouldForceUnloadStreamingLevels = false;

	UPROPERTY()
	AGameModeBase* AuthorityGameMode = nullptr;

	UPROPERTY()
	AGameStateBase* GameState = nullptr;

	UPROPERTY()
	TArray<APlayerController*> PlayerControllers;

	FWorldClock Clock;
	bool bBegunPlay = false;
	bool bActorsInitialized = false;
	bool bHasEndedPlay = false;
};

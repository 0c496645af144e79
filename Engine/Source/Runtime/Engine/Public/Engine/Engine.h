// The engine object: owns the world contexts, the engine subsystems and the
// on-screen debug messages, ticks every world once per frame and draws the
// HUDs on its canvas. It keeps the worlds of its contexts and the game
// instances alive across garbage collections. GEngine is the running engine
// (null before start-up and after shut-down).
// Left out: rendering, viewports beyond the game viewport pointer, the editor.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/WorldContext.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "UObject/Object.h"

#include <memory>

class FAudioDevice;
class FAudioDeviceManager;
class UCanvas;
class UGameInstance;
class UGameViewportClient;
class UWorld;

DECLARE_MULTICAST_DELEGATE_OneParam(FWorldEvent, UWorld*);

/** One message for the on-screen debug print; this build draws nothing and keeps them for inspection. */
struct FOnScreenDebugMessage
{
	int32 Key = INDEX_NONE;
	float TimeToDisplay = 0.0f;
	FColor DisplayColor;
	FString Text;
};

UCLASS(Abstract, Config = Engine, Transient)
class ENGINE_API UEngine : public UObject
{
	DECLARE_UCLASS(UEngine, UObject)
public:
	/** Starts audio and creates the engine subsystems. Called once, after the engine object is made. */
	virtual void Init();

	/** Deinitialises the engine subsystems, destroys every world context, then stops audio. */
	virtual void PreExit();

	/** Runs the engine's share of a frame (worlds in subclasses, then garbage collection); DeltaSeconds is real time.
	 */
	virtual void Tick(float DeltaSeconds, bool bIdleMode);

	/** Starts the game (the game engine makes its game instance and world); nothing here. */
	virtual void Start() {}

	/** The frame's pending-travel slot: contexts with a travel request open their new map; nothing here. */
	virtual void TickWorldTravel() {}

	/** The frame's HUD slot: every game world's player HUDs draw on the engine's canvas. */
	virtual void RedrawViewports(bool bShouldPresent = true);

	/** The audio devices; null before Init and after PreExit. */
	FAudioDeviceManager* GetAudioDeviceManager() const { return AudioDeviceManager.get(); }

	/** The main audio device; null without audio. */
	FAudioDevice* GetMainAudioDeviceRaw() const;

	UEngine();
	~UEngine() override;

	/** The canvas the HUDs draw on, its size from CanvasSizeX/Y. */
	UCanvas* GetCanvas() const { return HUDCanvas; }

	/** True when the world's context has a map change waiting. */
	bool ShouldCommitPendingMapChange(const UWorld* InWorld) const;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	/** Adds a context; the reference stays valid until the context is destroyed. */
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);

	/** Removes the context whose current world is InWorld; nothing when there is none. */
	void DestroyWorldContext(UWorld* InWorld);

	/** A world was made or is going away (UWorld::CreateWorld and DestroyWorld tell the engine). */
	void WorldAdded(UWorld* InWorld) { OnWorldAdded.Broadcast(InWorld); }
	void WorldDestroyed(UWorld* InWorld) { OnWorldDestroyed.Broadcast(InWorld); }
	FWorldEvent OnWorldAdded;
	FWorldEvent OnWorldDestroyed;

	/** The context whose current world is InWorld, or null. */
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);

	/** Every context, in creation order. */
	TArray<FWorldContext*> GetWorldContexts() const;
	/** Every context, in creation order, into OutContexts (emptied first, its capacity kept). */
	void GetWorldContexts(TArray<FWorldContext*>& OutContexts) const;

	/** The world of Object (through its outer chain); null when it has none. */
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;

	/** The engine subsystem of class T (or of a subclass of T), or null. */
	template <typename T>
	T* GetEngineSubsystem() const
	{
		return EngineSubsystemCollection.GetSubsystem<T>();
	}

	/** Every engine subsystem, in creation order. */
	const TArray<USubsystem*>& GetEngineSubsystems() const { return EngineSubsystemCollection.GetSubsystems(); }

	/**
	 * Queues a debug message for the screen. Key -1 adds a new line; any other key
	 * replaces the message with that key. Never fails.
	 */
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
								 bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0f, 1.0f));

	/** The messages queued since start-up (this build shows none). */
	const TArray<FOnScreenDebugMessage>& GetOnScreenDebugMessages() const { return OnScreenDebugMessages; }
	void ClearOnScreenDebugMessages() { OnScreenDebugMessages.Empty(); }

	/** Seconds between automatic garbage collections. */
	UPROPERTY(Config)
	float TimeBetweenPurgingPendingKillObjects = 61.1f;

	/** Display gamma used by colour conversions. */
	UPROPERTY(Config)
	float DisplayGamma = 2.2f;

	/** The game's viewport client, made when the game starts; null before and in tools. */
	UGameViewportClient* GameViewport = nullptr;

	/** Size of the HUD canvas in pixels. */
	int32 CanvasSizeX = 1920;
	int32 CanvasSizeY = 1080;

protected:
	/** Runs the garbage collector when its interval has passed. */
	void ConditionalCollectGarbage(float DeltaSeconds);

	FSubsystemCollection<UEngineSubsystem> EngineSubsystemCollection;
	std::unique_ptr<FAudioDeviceManager> AudioDeviceManager;
	TArray<std::unique_ptr<FWorldContext>> WorldContexts;
	TArray<FOnScreenDebugMessage> OnScreenDebugMessages;
	float TimeSinceLastPurge = 0.0f;
	UCanvas* HUDCanvas = nullptr;
	int32 NextWorldContextHandle = 0;
};

/** The running engine; null before start-up and after shut-down. */
extern ENGINE_API UEngine* GEngine;

/** Frames run since start-up; the engine loop advances it at the start of each frame. */
extern ENGINE_API uint64 GFrameCounter;

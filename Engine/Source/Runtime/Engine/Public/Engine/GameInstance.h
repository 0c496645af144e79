// The game instance: the object that lives for the whole run of the game,
// across maps. It owns the game-instance subsystems, the local players, the
// timer manager and the latent action manager its world uses, and its world
// context. Init creates the subsystems; StartGameInstance makes the first
// player, loads the world, begins play and then runs OnStart once. A game
// instance that is never initialised has no subsystems.
#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "TimerManager.h"
#include "UObject/Object.h"

#include <memory>

class APlayerController;
struct FURL;
class UEngine;
class ULocalPlayer;
class UWorld;
struct FWorldContext;

UCLASS(Config = Game, Transient)
class ENGINE_API UGameInstance : public UObject
{
	DECLARE_UCLASS(UGameInstance, UObject)
public:
	/**
	 * The package of a map as the command line names it: a short name
	 * ("Hollow") is the map of that name under /Game/Maps/, a long name
	 * ("/Game/Maps/Hollow" or "/Game/Maps/Hollow.Hollow") is its package.
	 */
	static FString GetMapPackageName(const FString& MapName);

	/** Makes the world context and an empty game world for this instance (before Init). */
	virtual void InitializeStandalone(FName InWorldName = NAME_None);

	/** Creates the game-instance subsystems. */
	virtual void Init();

	/** Ends play (reason Quit), destroys the world and deinitialises the subsystems. */
	virtual void Shutdown();

	/**
	 * Starts the game: the first local player, the game mode from the configuration,
	 * actor initialisation, the player's controller, BeginPlay, then OnStart.
	 */
	virtual void StartGameInstance();

	/**
	 * Plays the context's current world from URL: the game mode from the
	 * configuration, actor initialisation, the first player's controller, then
	 * BeginPlay. StartGameInstance and travel both start play through it.
	 */
	void BeginPlayInWorld(const FURL& URL);

	/** The subsystem of class T (or of a subclass of T; T may be abstract), or null. */
	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}

	UWorld* GetWorld() const override;
	FWorldContext* GetWorldContext() const { return WorldContext; }
	UEngine* GetEngine() const;
	FTimerManager& GetTimerManager() const { return *TimerManager; }
	FLatentActionManager& GetLatentActionManager() const { return *LatentActionManager; }

	/** Adds a local player; its controller is spawned when the world plays. */
	ULocalPlayer* CreateLocalPlayer();
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	ULocalPlayer* GetFirstGamePlayer() const { return LocalPlayers.Num() > 0 ? LocalPlayers[0] : nullptr; }
	APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;
	bool IsInitialized() const { return bInitialized; }

	UGameInstance();
	~UGameInstance() override;

protected:
	/** Runs once, at the end of StartGameInstance. */
	virtual void OnStart() {}

private:
	FSubsystemCollection<UGameInstanceSubsystem> SubsystemCollection;
	FWorldContext* WorldContext = nullptr;
	std::unique_ptr<FTimerManager> TimerManager;
	std::unique_ptr<FLatentActionManager> LatentActionManager;
	bool bInitialized = false;

	UPROPERTY()
	TArray<ULocalPlayer*> LocalPlayers;
};

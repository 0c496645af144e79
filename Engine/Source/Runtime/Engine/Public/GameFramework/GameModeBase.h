// The game mode: the rules of the game in progress, spawned by the world
// from the configured class. InitGame spawns the game state; Login spawns a
// player controller of PlayerControllerClass with its HUD and, when
// DefaultPawnClass is set, a possessed pawn; StartPlay begins play of every
// actor. Its own tick is off by default. Left out: travel, spectators,
// player starts, match states.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"

class AController;
class AGameStateBase;
class AHUD;
class APawn;
class APlayerController;
class UPlayer;

UCLASS(Config = Game, NotPlaceable)
class ENGINE_API AGameModeBase : public AInfo
{
	DECLARE_UCLASS(AGameModeBase, AInfo)
public:
	/** Begins play of the world's actors (through the game state). */
	virtual void StartPlay();

	/** Before any actor initialises: makes the game state. */
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
	virtual void InitGameState();

	/** Spawns the controller for a joining player, links it with the player and gives it a HUD and a pawn. */
	virtual APlayerController* Login(UPlayer* NewPlayer, const FString& Options, FString& ErrorMessage);
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual APlayerController* SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation);
	/**
	 * Gives the player a pawn of DefaultPawnClass (none when it is not set), at
	 * the player start FindPlayerStart picks (the origin without one).
	 */
	virtual void RestartPlayer(AController* NewPlayer);
	/** The player start whose tag is IncomingName, else the world's first player start; null without one. */
	virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = TEXT(""));

	/** Pauses for the player; false when pausing is not allowed. */
	virtual bool SetPause(APlayerController* PC);
	/** Lifts the pause; false when the world was not paused by a player. */
	virtual bool ClearPause();
	virtual bool AllowPausing(APlayerController* PC = nullptr) { return true; }

	UFUNCTION(BlueprintCallable)
	AGameStateBase* GetGameState() const { return GameState; }

	AGameModeBase();

	UPROPERTY(EditAnywhere)
	TSubclassOf<AGameStateBase> GameStateClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerController> PlayerControllerClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<AHUD> HUDClass;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APawn> DefaultPawnClass;

	UPROPERTY()
	AGameStateBase* GameState = nullptr;
};

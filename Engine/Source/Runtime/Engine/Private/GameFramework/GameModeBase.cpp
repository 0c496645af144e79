/*
 * Runs the start of a game and the arrival of players. InitGame spawns the game state, and
 * StartPlay then begins play through it. For a new player Login spawns a controller and attaches
 * the player to it, then PostLogin gives it a HUD and lets RestartPlayer find a start, spawn a
 * pawn and possess it. A pause is kept in the world settings as the player state of whoever
 * paused. The game state points back to its game mode and reports the world's time and whether
 * play has begun.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/Player.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

IMPLEMENT_UCLASS(AGameModeBase, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_NotPlaceable).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("GetGameState"), &AGameModeBase::GetGameState, FUNC_BlueprintCallable);
	Builder.Property(TEXT("GameStateClass"), &AGameModeBase::GameStateClass, CPF_Edit);
	Builder.Property(TEXT("PlayerControllerClass"), &AGameModeBase::PlayerControllerClass, CPF_Edit);
	Builder.Property(TEXT("HUDClass"), &AGameModeBase::HUDClass, CPF_Edit);
	Builder.Property(TEXT("DefaultPawnClass"), &AGameModeBase::DefaultPawnClass, CPF_Edit);
	Builder.Property(TEXT("GameState"), &AGameModeBase::GameState);
}

AGameModeBase::AGameModeBase()
{
	PrimaryActorTick.bCanEverTick = true;
	// Ticking is possible but stays off until something enables it.
	PrimaryActorTick.bStartWithTickEnabled = false;
	GameStateClass = AGameStateBase::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
	HUDClass = AHUD::StaticClass();
}

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	InitGameState();
}

void AGameModeBase::InitGameState()
{
	UWorld* const World = GetWorld();
	// A repeated call keeps the game state already spawned.
	if (World == nullptr || GameState != nullptr)
	{
		return;
	}
	UClass* const Class = GameStateClass.Get() != nullptr ? GameStateClass.Get() : AGameStateBase::StaticClass();
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	GameState = Cast<AGameStateBase>(World->SpawnActor(Class, nullptr, nullptr, Parameters));
	if (GameState != nullptr)
	{
		// Linked to the game mode before the world gets it, so code that reaches the game state
		// through the world finds both fields set.
		GameState->AuthorityGameMode = this;
		GameState->GameModeClass = GetClass();
		World->SetGameState(GameState);
	}
}

void AGameModeBase::StartPlay()
{
	// Both branches end in NotifyBeginPlay; the second serves when there is no game state to pass
	// the call on.
	if (GameState != nullptr)
	{
		GameState->HandleBeginPlay();
	}
	else if (AWorldSettings* const Settings = GetWorld() != nullptr ? GetWorld()->GetWorldSettings() : nullptr)
	{
		Settings->NotifyBeginPlay();
	}
}

APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, const FString& Options, FString& ErrorMessage)
{
	APlayerController* const Controller = SpawnPlayerController(FVector::ZeroVector, FRotator::ZeroRotator);
	if (Controller == nullptr)
	{
		// ErrorMessage is written just on failure, which the null return also signals.
		ErrorMessage = TEXT("Failed to spawn player controller");
		return nullptr;
	}
	Controller->SetPlayer(NewPlayer);
	return Controller;
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	if (NewPlayer == nullptr)
	{
		return;
	}
	NewPlayer->ClientSetHUD(HUDClass);
	RestartPlayer(NewPlayer);
}

APlayerController* AGameModeBase::SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation)
{
	UWorld* const World = GetWorld();
	// A null PlayerControllerClass falls back to the engine's own class, so it does not stop a
	// login.
	UClass* const Class =
		PlayerControllerClass.Get() != nullptr ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	return World != nullptr ? World->SpawnActor<APlayerController>(Class, SpawnLocation, SpawnRotation) : nullptr;
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	UWorld* const World = GetWorld();
	// A player who already has a pawn keeps it. While DefaultPawnClass is null, and the
	// constructor here does not set it, no pawn is made.
	if (World == nullptr || NewPlayer == nullptr || DefaultPawnClass.Get() == nullptr ||
		NewPlayer->GetPawn() != nullptr)
	{
		return;
	}
	const AActor* const Start = FindPlayerStart(NewPlayer);
	// With no start in the level the pawn is placed at the world origin.
	const FVector Location = Start != nullptr ? Start->GetActorLocation() : FVector::ZeroVector;
	const FRotator Rotation = Start != nullptr ? Start->GetActorRotation() : FRotator::ZeroRotator;
	APawn* const Pawn = World->SpawnActor<APawn>(DefaultPawnClass.Get(), Location, Rotation);
	// If the spawn failed this passes null, which equals the controller's empty Pawn, so Possess
	// returns at once.
	NewPlayer->Possess(Pawn);
}

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
	APlayerStart* First = nullptr;
	for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
	{
		// A matching tag wins at once; otherwise the first start met is used. With starts tagged A
		// and B in that order, the name B gives the second, while C or an empty name gives the
		// first.
		if (!IncomingName.IsEmpty() && It->PlayerStartTag == FName(*IncomingName))
		{
			return *It;
		}
		First = First != nullptr ? First : *It;
	}
	return First;
}

bool AGameModeBase::SetPause(APlayerController* PC)
{
	UWorld* const World = GetWorld();
	AWorldSettings* const Settings = World != nullptr ? World->GetWorldSettings() : nullptr;
	// These checks come before the first write, so a refused pause changes neither the pauser nor
	// PauseDelay.
	if (Settings == nullptr || PC == nullptr || PC->PlayerState == nullptr || !AllowPausing(PC))
	{
		return false;
	}
	Settings->SetPauserPlayerState(PC->PlayerState);
	Settings->PauseDelay = World->GetTimeSeconds();
	return true;
}

bool AGameModeBase::ClearPause()
{
	UWorld* const World = GetWorld();
	AWorldSettings* const Settings = World != nullptr ? World->GetWorldSettings() : nullptr;
	// False also means that there was no pause to clear.
	if (Settings == nullptr || Settings->GetPauserPlayerState() == nullptr)
	{
		return false;
	}
	Settings->SetPauserPlayerState(nullptr);
	return true;
}

IMPLEMENT_UCLASS(AGameStateBase, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_NotPlaceable);
	Builder.Function(TEXT("HasBegunPlay"), &AGameStateBase::HasBegunPlay, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetServerWorldTimeSeconds"), &AGameStateBase::GetServerWorldTimeSeconds,
					 FUNC_BlueprintCallable);
	Builder.Property(TEXT("GameModeClass"), &AGameStateBase::GameModeClass);
	Builder.Property(TEXT("AuthorityGameMode"), &AGameStateBase::AuthorityGameMode);
}

void AGameStateBase::HandleBeginPlay()
{
	if (AWorldSettings* const Settings = GetWorld() != nullptr ? GetWorld()->GetWorldSettings() : nullptr)
	{
		Settings->NotifyBeginPlay();
	}
}

bool AGameStateBase::HasBegunPlay() const
{
	const UWorld* const World = GetWorld();
	return World != nullptr && World->HasBegunPlay();
}

float AGameStateBase::GetServerWorldTimeSeconds() const
{
	// This is the time of the local world, or 0 without a world.
	const UWorld* const World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.0f;
}

/*
 * Ties a player to the world: it owns the input objects, camera manager, HUD and cheat manager,
 * and routes keys and console commands to them. PostInitializeComponents builds the input and
 * camera parts. Key and axis reports then gather in PlayerInput until TickPlayerInput hands it the
 * stack of input components, which decides who sees them. Console commands go through the
 * controller's own handlers, then the cheat manager, and last the console manager.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Containers/ScratchArray.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerController, Log, All);

IMPLEMENT_UCLASS(APlayerController, "/Script/Engine")
{
	// The cast names the exact signature, which selects one overload of GetHUD to take the address
	// of.
	Builder.Function(TEXT("GetHUD"), static_cast<AHUD* (APlayerController::*)() const>(&APlayerController::GetHUD),
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetPause"), &APlayerController::SetPause, FUNC_BlueprintCallable, {TEXT("bPause")});
	Builder.Function(TEXT("IsPaused"), &APlayerController::IsPaused, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetShowMouseCursor"), &APlayerController::SetShowMouseCursor, FUNC_BlueprintCallable,
					 {TEXT("bShow")});
	Builder.Property(TEXT("Player"), &APlayerController::Player);
	Builder.Property(TEXT("PlayerInput"), &APlayerController::PlayerInput);
	Builder.Property(TEXT("InputComponent"), &APlayerController::InputComponent);
	Builder.Property(TEXT("MyHUD"), &APlayerController::MyHUD);
	Builder.Property(TEXT("PlayerCameraManager"), &APlayerController::PlayerCameraManager,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("PlayerCameraManagerClass"), &APlayerController::PlayerCameraManagerClass, CPF_Edit);
	Builder.Property(TEXT("CheatManager"), &APlayerController::CheatManager);
	Builder.Property(TEXT("CheatClass"), &APlayerController::CheatClass, CPF_Edit);
	Builder.Property(TEXT("bShowMouseCursor"), &APlayerController::bShowMouseCursor, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bShouldPerformFullTickWhenPaused"), &APlayerController::bShouldPerformFullTickWhenPaused,
					 CPF_Edit);
	Builder.Property(TEXT("CurrentInputStack"), &APlayerController::CurrentInputStack);
}

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
	// Keeps the controller ticking during a pause, so that bindings marked to execute when paused
	// can still be served.
	PrimaryActorTick.bTickEvenWhenPaused = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
	CheatClass = UCheatManager::StaticClass();
}

// Without a world none of these objects is created, which is why the input and camera functions
// below test their pointers.
void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UWorld* const World = GetWorld())
	{
		World->AddController(this);
		static const FName NAME_PlayerInput(TEXT("PlayerInput"));
		// Creating the object also fills its key maps from the input settings, through
		// UPlayerInput::PostInitProperties.
		PlayerInput = NewObject<UPlayerInput>(this, UPlayerInput::StaticClass(), NAME_PlayerInput);
		static const FName NAME_PC_InputComponent0(TEXT("PC_InputComponent0"));
		InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), NAME_PC_InputComponent0);
		InputComponent->RegisterComponent();
		InitPlayerState();
		SpawnPlayerCameraManager();
	}
}

void APlayerController::BeginPlay()
{
	Super::BeginPlay();
}

void APlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Undoes the AddController of PostInitializeComponents, so the world's list does not keep a
	// controller whose play has ended.
	if (UWorld* const World = GetWorld())
	{
		World->RemoveController(this);
	}
	Super::EndPlay(EndPlayReason);
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	// The link runs both ways: the player is also pointed back at this controller.
	Player = InPlayer;
	if (InPlayer != nullptr)
	{
		InPlayer->PlayerController = this;
	}
}

bool APlayerController::SetPause(bool bPause)
{
	UWorld* const World = GetWorld();
	// The game mode decides about pausing. It exists only on the authority, so on a network client
	// this ends in false and changes nothing.
	AGameModeBase* const GameMode = World != nullptr ? World->GetAuthGameMode() : nullptr;
	if (GameMode == nullptr)
	{
		return false;
	}
	return bPause ? GameMode->SetPause(this) : GameMode->ClearPause();
}

bool APlayerController::IsPaused() const
{
	const UWorld* const World = GetWorld();
	return World != nullptr && World->IsPaused();
}

void APlayerController::ClientSetHUD(TSubclassOf<AHUD> NewHUDClass)
{
	UWorld* const World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The old HUD goes before the new one is spawned, so the controller does not leave two behind.
	// MyHUD stays null if the spawn yields no HUD.
	if (MyHUD != nullptr)
	{
		MyHUD->Destroy();
		MyHUD = nullptr;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	// A null class means the plain AHUD, not "no HUD".
	UClass* const Class = NewHUDClass.Get() != nullptr ? NewHUDClass.Get() : AHUD::StaticClass();
	MyHUD = Cast<AHUD>(World->SpawnActor(Class, nullptr, nullptr, Parameters));
	if (MyHUD != nullptr)
	{
		MyHUD->PlayerOwner = this;
	}
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* const World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	// A subclass may have cleared the class; the base camera manager then stands in, so the player
	// still gets a view.
	UClass* const Class = PlayerCameraManagerClass.Get() != nullptr ? PlayerCameraManagerClass.Get()
																	: APlayerCameraManager::StaticClass();
	PlayerCameraManager = Cast<APlayerCameraManager>(World->SpawnActor(Class, nullptr, nullptr, Parameters));
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->InitializeFor(this);
	}
}

void APlayerController::UpdateCameraManager(float DeltaSeconds)
{
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->UpdateCamera(DeltaSeconds);
	}
}

void APlayerController::EnableCheats()
{
	// A second call keeps the existing manager and whatever state it holds. A null CheatClass
	// leaves cheats off.
	if (CheatManager == nullptr && CheatClass.Get() != nullptr)
	{
		CheatManager = NewObject<UCheatManager>(this, CheatClass.Get());
	}
}

// Only records the event; bindings run later, in TickPlayerInput. False means there is no
// PlayerInput to take it.
bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	return PlayerInput != nullptr && PlayerInput->InputKey(Key, EventType, AmountDepressed, bGamepad);
}

bool APlayerController::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	return PlayerInput != nullptr && PlayerInput->InputAxis(Key, Delta, DeltaTime, NumSamples, bGamepad);
}

void APlayerController::TickPlayerInput(const float DeltaSeconds, const bool bGamePaused)
{
	if (PlayerInput == nullptr)
	{
		return;
	}
	TScratchArray<UInputComponent*> Stack;
	if (InputComponent != nullptr)
	{
		// The controller's own component goes in first and is therefore the lowest:
		// ProcessInputStack walks from the end, so the component pushed last sees the keys first
		// and may consume or block them.
		Stack->Add(InputComponent);
	}
	for (UInputComponent* const Pushed : CurrentInputStack)
	{
		// Components that are no longer valid are passed over, but stay in CurrentInputStack until
		// popped.
		if (IsValid(Pushed))
		{
			Stack->Add(Pushed);
		}
	}
	// The local copy of the stack is passed, so a handler may push or pop components while input
	// is processed; the change counts from the next call.
	PlayerInput->ProcessInputStack(*Stack, DeltaSeconds, bGamePaused);
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
	if (Input != nullptr)
	{
		// Removing before adding keeps each component in the stack once and moves it to the top:
		// with A, B on the stack, pushing A again gives B, A.
		CurrentInputStack.Remove(Input);
		CurrentInputStack.Add(Input);
	}
}

// Takes the component out wherever it sits, not just from the top; false means it was not on the
// stack.
bool APlayerController::PopInputComponent(UInputComponent* Input)
{
	return Input != nullptr && CurrentInputStack.Remove(Input) > 0;
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	FStringOutputDevice Output;
	// Exec handlers have first claim on the command; the console manager gets it only if none of
	// them took it. Both write to the same device, so the returned text is the same in form either
	// way.
	if (!ProcessConsoleExec(*Command, Output, this))
	{
		IConsoleManager::Get().ProcessUserConsoleInput(*Command, Output, GetWorld());
	}
	if (bWriteToLog && !Output.GetText().IsEmpty())
	{
		UE_LOG(LogPlayerController, Log, TEXT("%s"), *Output);
	}
	return Output.GetText();
}

bool APlayerController::ProcessConsoleExec(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor)
{
	// The cheat manager is asked only when the base handlers decline, so a command known to both
	// runs once, in the base.
	return Super::ProcessConsoleExec(Cmd, Ar, Executor) ||
		   (CheatManager != nullptr && CheatManager->ProcessConsoleExec(Cmd, Ar, Executor));
}

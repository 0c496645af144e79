/*
 * Links controllers and pawns and keeps both ends of the link in step. Possess and UnPossess
 * change the controller's Pawn; the pawn answers in PossessedBy and UnPossessed by setting its
 * Controller and owner and then raising a Blueprint event. Other code should go through the
 * controller, since the pawn's two methods change just the pawn's side.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "UObject/ScriptMacros.h"

IMPLEMENT_UCLASS(AController, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_NotPlaceable);
	Builder.Function(TEXT("GetPawn"), static_cast<APawn* (AController::*)() const>(&AController::GetPawn),
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("Possess"), &AController::Possess, FUNC_BlueprintCallable, {TEXT("InPawn")});
	Builder.Function(TEXT("UnPossess"), &AController::UnPossess, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetControlRotation"), &AController::GetControlRotation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetControlRotation"), &AController::SetControlRotation, FUNC_BlueprintCallable, {TEXT("NewRotation")});
	Builder.Property(TEXT("PlayerState"), &AController::PlayerState, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Pawn"), &AController::Pawn);
}

AController::AController()
{
	bHidden = true;
}

void AController::Possess(APawn* InPawn)
{
	// Possessing the pawn already held raises no events. This also covers null when no pawn is
	// held.
	if (InPawn == Pawn)
	{
		return;
	}
	UnPossess();
	if (InPawn == nullptr)
	{
		return;
	}
	// The former controller must let go before the new link is made: its UnPossess clears the
	// pawn's Controller and owner, which would wipe out the new values if it ran later.
	if (AController* const Previous = InPawn->GetController())
	{
		Previous->UnPossess();
	}
	Pawn = InPawn;
	InPawn->PossessedBy(this);
}

void AController::UnPossess()
{
	if (APawn* const Old = Pawn)
	{
		// Cleared before the pawn is told, so script run by the event finds no pawn here and a
		// nested UnPossess does nothing.
		Pawn = nullptr;
		Old->UnPossessed();
	}
}

void AController::InitPlayerState()
{
	UWorld* const World = GetWorld();
	// A second call keeps the player state already made. If the spawn or cast gave null, a later
	// call tries again.
	if (World == nullptr || PlayerState != nullptr)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	PlayerState = Cast<APlayerState>(World->SpawnActor(APlayerState::StaticClass(), nullptr, nullptr, Parameters));
}

void AController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Release the pawn first, or it would keep a Controller pointer to an actor that has left
	// play.
	UnPossess();
	Super::EndPlay(EndPlayReason);
}

IMPLEMENT_UCLASS(APawn, "/Script/Engine")
{
	Builder.Function(TEXT("GetController"), static_cast<AController* (APawn::*)() const>(&APawn::GetController),
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsPlayerControlled"), &APawn::IsPlayerControlled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("AddMovementInput"), &APawn::AddMovementInput, FUNC_BlueprintCallable, {TEXT("WorldDirection"), TEXT("ScaleValue"), TEXT("bForce")});
	Builder.Function(TEXT("GetPendingMovementInputVector"), &APawn::GetPendingMovementInputVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetLastMovementInputVector"), &APawn::GetLastMovementInputVector, FUNC_BlueprintCallable);
	Builder.Property(TEXT("Controller"), &APawn::Controller, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Event<void(AController*)>(TEXT("ReceivePossessed"), FUNC_BlueprintImplementableEvent,
									  {TEXT("NewController")});
	Builder.Event<void(AController*)>(TEXT("ReceiveUnpossessed"), FUNC_BlueprintImplementableEvent,
									  {TEXT("OldController")});
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
	SetOwner(NewController);
	ReceivePossessed(NewController);
}

void APawn::UnPossessed()
{
	// Kept because the event reports the former controller after the field has been cleared.
	AController* const Old = Controller;
	Controller = nullptr;
	SetOwner(nullptr);
	ReceiveUnpossessed(Old);
}

bool APawn::IsPlayerControlled() const
{
	return Controller != nullptr && Controller->PlayerState != nullptr;
}

void APawn::ReceivePossessed(AController* NewController)
{
	static const FName NAME_ReceivePossessed(TEXT("ReceivePossessed"));
	ProcessImplementableEvent<void, AController*>(this, NAME_ReceivePossessed, NewController);
}

void APawn::ReceiveUnpossessed(AController* OldController)
{
	static const FName NAME_ReceiveUnpossessed(TEXT("ReceiveUnpossessed"));
	ProcessImplementableEvent<void, AController*>(this, NAME_ReceiveUnpossessed, OldController);
}

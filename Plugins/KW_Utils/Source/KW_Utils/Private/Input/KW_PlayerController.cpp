/*
 * Turns four named input axes into two stick vectors and republishes the processed result to
 * Blueprint. Axis callbacks go through FeedAxis, which fills one component of a handler's
 * StickInput and runs ProcessInput on every second call. The handler's Output delegate then
 * returns to this controller, which broadcasts it on the matching left or right delegate.
 * BeginPlay makes both connections, so input does not flow before it has run.
 */
#include "KW_PlayerController.h"

#include "Components/InputComponent.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "KW_InputSubsystem.h"
#include "UnrealClient.h"

IMPLEMENT_UCLASS(AKW_PlayerController, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("IsCursorCaptured"), &AKW_PlayerController::IsCursorCaptured,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	// AddDynamic in BeginPlay binds by function name, so these two registered names must keep
	// matching the methods.
	Builder.Function(TEXT("RecieveLeftAnalogue"), &AKW_PlayerController::RecieveLeftAnalogue, FUNC_None, {TEXT("Val")});
	Builder.Function(TEXT("RecieveRightAnalogue"), &AKW_PlayerController::RecieveRightAnalogue, FUNC_None,
					 {TEXT("Val")});
	Builder.Property(TEXT("LeftStickHandler"), &AKW_PlayerController::LeftStickHandler,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference |
						 CPF_ExportObject | CPF_PersistentInstance);
	Builder.Property(TEXT("RightStickHandler"), &AKW_PlayerController::RightStickHandler,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference |
						 CPF_ExportObject | CPF_PersistentInstance);
	Builder.Property(TEXT("LeftAnalogueOut"), &AKW_PlayerController::LeftAnalogueOut, CPF_BlueprintAssignable);
	Builder.Property(TEXT("RightAnalogueOut"), &AKW_PlayerController::RightAnalogueOut, CPF_BlueprintAssignable);
}

AKW_PlayerController::AKW_PlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
	LeftStickHandler = CreateDefaultSubobject<UKW_AnalogueStickHandler>(TEXT("LeftStickHandler"));
	RightStickHandler = CreateDefaultSubobject<UKW_AnalogueStickHandler>(TEXT("RightStickHandler"));
}

AKW_PlayerController::~AKW_PlayerController() = default;

void AKW_PlayerController::BeginPlay()
{
	Super::BeginPlay();
	// Without an input component no axis is bound, but the handler outputs below are still
	// connected.
	if (InputComponent != nullptr)
	{
		// The bindings also fire during pause, which leaves the decision to FeedAxis, where
		// bTickEvenWhenPaused is checked.
		InputComponent->BindAxis(TEXT("MoveForward"), this, &AKW_PlayerController::OnMoveForward).bExecuteWhenPaused =
			true;
		InputComponent->BindAxis(TEXT("MoveRight"), this, &AKW_PlayerController::OnMoveRight).bExecuteWhenPaused = true;
		InputComponent->BindAxis(TEXT("LookUp"), this, &AKW_PlayerController::OnLookUp).bExecuteWhenPaused = true;
		InputComponent->BindAxis(TEXT("LookRight"), this, &AKW_PlayerController::OnLookRight).bExecuteWhenPaused = true;
	}
	if (LeftStickHandler != nullptr)
	{
		LeftStickHandler->Output.AddDynamic(this, &AKW_PlayerController::RecieveLeftAnalogue);
	}
	if (RightStickHandler != nullptr)
	{
		RightStickHandler->Output.AddDynamic(this, &AKW_PlayerController::RecieveRightAnalogue);
	}
}

void AKW_PlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

// A missing world, viewport client or viewport counts as not captured, and so does simulating in
// the editor.
bool AKW_PlayerController::IsCursorCaptured() const
{
	const UWorld* const World = GetWorld();
	const UGameViewportClient* const Client = World != nullptr ? World->GetGameViewport() : nullptr;
	return Client != nullptr && Client->Viewport != nullptr && Client->Viewport->HasMouseCapture() &&
		   !Client->IsSimulateInEditorViewport();
}

// While the cursor is captured, the incoming value competes with the Scale of each mapped key that
// is held, and the largest magnitude wins. With Value 0.3 and a held key of scale -1, the result
// is -1. Without capture the value passes through unchanged.
float AKW_PlayerController::ResolveAxisValue(FName AxisName, float Value) const
{
	if (!IsCursorCaptured())
	{
		return Value;
	}
	TArray<FInputAxisKeyMapping> Mappings;
	UInputSettings::GetInputSettings()->GetAxisMappingByName(AxisName, Mappings);
	for (const FInputAxisKeyMapping& Mapping : Mappings)
	{
		// A held key counts with its whole Scale, however far it is pressed. The const_cast is
		// there because this method is const while the controller is passed as a non-const
		// pointer.
		const float Candidate =
			UKW_InputSubsystem::IsKeyDown(const_cast<AKW_PlayerController*>(this), Mapping.Key) ? Mapping.Scale : 0.0f;
		// The strict comparison makes ties keep the earlier value: with keys of scale 1 and -1
		// both held and Value 0, the first one in the mapping list decides.
		if (FMath::Abs(Candidate) > FMath::Abs(Value))
		{
			Value = Candidate;
		}
	}
	return Value;
}

// Pairs two calls into one stick update. OnMoveForward(0.5) stores Y and sets bAxisPending;
// OnMoveRight(0.2) then stores X, clears the flag and processes (0.2, 0.5). The flag counts calls,
// not axes, so both axes of a stick must report equally often.
void AKW_PlayerController::FeedAxis(FName AxisName, UKW_AnalogueStickHandler* Handler, float FVector2D::*Component,
									float Value)
{
	const UWorld* const World = GetWorld();
	// Returning here leaves the stored component and the pairing flag as they were.
	if (Handler == nullptr || (World != nullptr && World->IsPaused() && !PrimaryActorTick.bTickEvenWhenPaused))
	{
		return;
	}
	Handler->StickInput.*Component = ResolveAxisValue(AxisName, Value);
	if (Handler->bAxisPending)
	{
		// Cleared before ProcessInput, so the next call starts a new pair.
		Handler->bAxisPending = false;
		Handler->ProcessInput();
	}
	else
	{
		Handler->bAxisPending = true;
	}
}

void AKW_PlayerController::OnMoveForward(float Value)
{
	FeedAxis(TEXT("MoveForward"), LeftStickHandler, &FVector2D::Y, Value);
}

void AKW_PlayerController::OnMoveRight(float Value)
{
	FeedAxis(TEXT("MoveRight"), LeftStickHandler, &FVector2D::X, Value);
}

void AKW_PlayerController::OnLookUp(float Value)
{
	FeedAxis(TEXT("LookUp"), RightStickHandler, &FVector2D::Y, Value);
}

void AKW_PlayerController::OnLookRight(float Value)
{
	FeedAxis(TEXT("LookRight"), RightStickHandler, &FVector2D::X, Value);
}

void AKW_PlayerController::RecieveLeftAnalogue(FVector2D Val)
{
	LeftAnalogueOut.Broadcast(Val);
}

void AKW_PlayerController::RecieveRightAnalogue(FVector2D Val)
{
	RightAnalogueOut.Broadcast(Val);
}

/*
 * Feeds stick axes to two handlers, tracks window focus, and controls when the mouse cursor shows.
 * BeginPlay subscribes to Slate's activation event and binds four axes; each axis call lands in
 * FeedAxis, which collects a vertical and a horizontal value before the handler processes the
 * pair. The two hiding methods share SleepCursor and differ only in whether the cursor may wake,
 * and EndPlay undoes either by waking it. Focus changes and camera updates are passed on as
 * events.
 */
#include "Core/HV_PlayerController.h"

#include "CommonInputSubsystem.h"
#include "Components/InputComponent.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Input/AnalogueStickHandler.h"
#include "UObject/ScriptMacros.h"
#include "UnrealClient.h"

IMPLEMENT_UCLASS(AHV_PlayerController, "/Script/Wrenhollow")
{
	using ThisClass = AHV_PlayerController;
	constexpr EPropertyFlags Visible = CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Builder.ClassFlags(CLASS_Config | CLASS_NotPlaceable).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("HideCursor"), &ThisClass::HideCursor, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetCursorShowableOnWake"), &ThisClass::SetCursorShowableOnWake, FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsCursorAwake"), &ThisClass::IsCursorAwake, FUNC_BlueprintPure);
	Builder.Function(TEXT("IsCursorCaptured"), &ThisClass::IsCursorCaptured, FUNC_BlueprintPure);
	Builder.Property(TEXT("bWindowFocused"), &ThisClass::bWindowFocused, Visible);
	Builder.Property(TEXT("LeftStickHandler"), &ThisClass::LeftStickHandler,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference |
						 CPF_ExportObject | CPF_PersistentInstance);
	Builder.Property(TEXT("RightStickHandler"), &ThisClass::RightStickHandler,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference |
						 CPF_ExportObject | CPF_PersistentInstance);
	Builder.Property(TEXT("CameraUpdate"), &ThisClass::CameraUpdate, CPF_BlueprintAssignable);
	Builder.Event<void()>(TEXT("OnWindowFocused"));
	Builder.Event<void()>(TEXT("OnWindowUnfocused"));
}

AHV_PlayerController::AHV_PlayerController()
{
	// Stands as the value where Slate is not running, since BeginPlay then never sets it.
	bWindowFocused = true;
	LeftStickHandler = CreateDefaultSubobject<UAnalogueStickHandler>(TEXT("LeftStickHandler"));
	RightStickHandler = CreateDefaultSubobject<UAnalogueStickHandler>(TEXT("RightStickHandler"));
}

void AHV_PlayerController::OnWindowFocused()
{
	ProcessImplementableEvent<void>(this, TEXT("OnWindowFocused"));
}

void AHV_PlayerController::OnWindowUnfocused()
{
	ProcessImplementableEvent<void>(this, TEXT("OnWindowUnfocused"));
}

void AHV_PlayerController::BeginPlay()
{
	Super::BeginPlay();
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication& Slate = FSlateApplication::Get();
		// AddUObject holds the controller weakly, so a destroyed controller is simply not called
		// and needs no unbinding.
		Slate.OnApplicationActivationStateChanged().AddUObject(this,
															   &AHV_PlayerController::HandleWindowActivationChanged);
		// The event reports changes only, so the state at start is read directly.
		bWindowFocused = Slate.IsActive();
	}
	// A controller with no local player has no InputComponent, so there is nothing to bind.
	if (InputComponent != nullptr)
	{
		InputComponent->BindAxis(TEXT("MoveForward"), this, &AHV_PlayerController::MoveForward);
		InputComponent->BindAxis(TEXT("MoveRight"), this, &AHV_PlayerController::MoveRight);
		InputComponent->BindAxis(TEXT("LookUp"), this, &AHV_PlayerController::LookUp);
		InputComponent->BindAxis(TEXT("LookRight"), this, &AHV_PlayerController::LookRight);
	}
}

void AHV_PlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UCommonInputSubsystem* const CommonInput = FindCommonInput())
	{
		// A hidden cursor may have been left unable to wake, so that is lifted first; without this
		// the state would outlive the controller, because the subsystem belongs to the local
		// player.
		CommonInput->SetCursorCanWake(true);
		CommonInput->WakeUpCursor();
		SetShowMouseCursor(true);
	}
	Super::EndPlay(EndPlayReason);
}

void AHV_PlayerController::UpdateCameraManager(float DeltaSeconds)
{
	Super::UpdateCameraManager(DeltaSeconds);
	// Comes after the base call, so listeners read this frame's camera rather than the last one's.
	CameraUpdate.Broadcast(DeltaSeconds);
}

void AHV_PlayerController::HandleWindowActivationChanged(bool bActive)
{
	bWindowFocused = bActive;
	if (bActive)
	{
		OnWindowFocused();
	}
	else
	{
		OnWindowUnfocused();
	}
}

UCommonInputSubsystem* AHV_PlayerController::FindCommonInput() const
{
	return UCommonInputSubsystem::Get(GetLocalPlayer());
}

void AHV_PlayerController::SleepCursor(bool bCanWake)
{
	UCommonInputSubsystem* const CommonInput = FindCommonInput();
	if (CommonInput == nullptr)
	{
		return;
	}
	CommonInput->SleepCursor();
	// False from HideCursor keeps the cursor asleep; true from SetCursorShowableOnWake lets it
	// wake later.
	CommonInput->SetCursorCanWake(bCanWake);
	SetShowMouseCursor(false);
}

void AHV_PlayerController::HideCursor()
{
	SleepCursor(false);
}

void AHV_PlayerController::SetCursorShowableOnWake()
{
	SleepCursor(true);
}

bool AHV_PlayerController::IsCursorAwake() const
{
	// The two missing cases differ: no local player counts as awake, a missing subsystem as
	// asleep.
	if (GetLocalPlayer() == nullptr)
	{
		return true;
	}
	const UCommonInputSubsystem* const CommonInput = FindCommonInput();
	return CommonInput != nullptr && CommonInput->bCursorIsAwake;
}

bool AHV_PlayerController::IsCursorCaptured() const
{
	const UWorld* const World = GetWorld();
	const UGameViewportClient* const Client = World != nullptr ? World->GetGameViewport() : nullptr;
	return Client != nullptr && Client->Viewport != nullptr && Client->Viewport->HasMouseCapture() &&
		   !Client->IsSimulateInEditorViewport();
}

void AHV_PlayerController::FeedAxis(UAnalogueStickHandler* Handler, float FVector2D::*Component, float Value)
{
	if (Handler == nullptr)
	{
		return;
	}
	Handler->StickInput.*Component = FMath::IsNaN(Value) ? -1.0f : FMath::Clamp(Value, -1.0f, 1.0f);
	// The first call of a pair only stores its value and the second triggers processing, so
	// MoveForward then MoveRight give one ProcessStickInput with both Y and X fresh. It relies on
	// both axes of a stick being reported equally often; binding just one would process on every
	// second call of it, with the other component stale.
	if (Handler->bAxisPairPending)
	{
		Handler->bAxisPairPending = false;
		Handler->ProcessStickInput();
	}
	else
	{
		Handler->bAxisPairPending = true;
	}
}

void AHV_PlayerController::MoveForward(float Value)
{
	FeedAxis(LeftStickHandler, &FVector2D::Y, Value);
}

void AHV_PlayerController::MoveRight(float Value)
{
	FeedAxis(LeftStickHandler, &FVector2D::X, Value);
}

void AHV_PlayerController::LookUp(float Value)
{
	FeedAxis(RightStickHandler, &FVector2D::Y, Value);
}

void AHV_PlayerController::LookRight(float Value)
{
	FeedAxis(RightStickHandler, &FVector2D::X, Value);
}

/*
 * Links the game's viewport to its players: key and axis events are passed to the player
 * controller whose local player has the matching controller id. The world and the players are
 * looked up through the game instance on each call, so nothing here has to be updated after map
 * travel. Init must run first, since without a game instance there is no world and input goes
 * unhandled.
 */
#include "Engine/GameViewportClient.h"

#include "Engine/Console.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_UCLASS(UGameViewportClient, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient | CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("ViewportConsole"), &UGameViewportClient::ViewportConsole);
	Builder.Property(TEXT("GameInstance"), &UGameViewportClient::GameInstance);
}

void UGameViewportClient::Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance,
							   bool bCreateNewAudioDevice)
{
	GameInstance = OwningGameInstance;
	// A repeated Init keeps the existing console and only replaces the game instance.
	if (ViewportConsole == nullptr)
	{
		ViewportConsole = NewObject<UConsole>(this, UConsole::StaticClass(), FName(TEXT("Console")));
	}
}

UWorld* UGameViewportClient::GetWorld() const
{
	return GameInstance != nullptr ? GameInstance->GetWorld() : nullptr;
}

bool UGameViewportClient::GetMousePosition(FVector2D& MousePosition) const
{
	if (Viewport == nullptr || !FSlateApplication::IsInitialized())
	{
		return false;
	}
	FIntPoint MousePos;
	Viewport->GetMousePos(MousePos);
	// A negative coordinate counts as no position; MousePosition then keeps the caller's value, so
	// test the result before reading it.
	if (MousePos.X < 0 || MousePos.Y < 0)
	{
		return false;
	}
	MousePosition = FVector2D(float(MousePos.X), float(MousePos.Y));
	return true;
}

APlayerController* UGameViewportClient::FindPlayerController(int32 ControllerId) const
{
	if (GameInstance == nullptr)
	{
		return nullptr;
	}
	for (const ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		if (Player != nullptr && Player->GetControllerId() == ControllerId)
		{
			// The match is on the id, not the array position, and the result may still be null for
			// a player that has no controller yet.
			return Player->PlayerController;
		}
	}
	return nullptr;
}

bool UGameViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FKey Key, EInputEvent Event,
								   float AmountDepressed, bool bGamepad)
{
	if (IgnoreInput())
	{
		return false;
	}
	APlayerController* const Controller = FindPlayerController(ControllerId);
	// False tells the caller that the key was not handled, be it because input is ignored, no
	// controller matches, or the controller declined it.
	return Controller != nullptr && Controller->InputKey(Key, Event, AmountDepressed, bGamepad);
}

bool UGameViewportClient::InputAxis(FViewport* InViewport, int32 ControllerId, FKey Key, float Delta, float DeltaTime,
									int32 NumSamples, bool bGamepad)
{
	if (IgnoreInput())
	{
		return false;
	}
	APlayerController* const Controller = FindPlayerController(ControllerId);
	return Controller != nullptr && Controller->InputAxis(Key, Delta, DeltaTime, NumSamples, bGamepad);
}

void UGameViewportClient::MouseEnter(FViewport* InViewport, int32 X, int32 Y)
{
	FViewportClient::MouseEnter(InViewport, X, Y);
	bIsMouseOverClient = true;
}

void UGameViewportClient::MouseLeave(FViewport* InViewport)
{
	FViewportClient::MouseLeave(InViewport);
	bIsMouseOverClient = false;
}

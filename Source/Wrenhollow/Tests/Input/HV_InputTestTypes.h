// Test doubles of the game's input and framework tests: a script-side
// listener of the input subsystem, the stick handlers and the controller's
// camera notification, and a viewport client that records its mouse enters.
#pragma once

#include "Core/HV_GameViewport.h"
#include "CoreMinimal.h"
#include "Input/Events.h"
#include "UObject/Object.h"

UCLASS()
class UHV_InputTestListener : public UObject
{
	DECLARE_UCLASS(UHV_InputTestListener, UObject)
public:
	UFUNCTION()
	void OnButtonDown(FKey Key);
	UFUNCTION()
	void OnButtonUp(FKey Key);
	UFUNCTION()
	void OnMouseButtonDown(FPointerEvent Event);
	UFUNCTION()
	void OnMouseButtonUp(FPointerEvent Event);
	UFUNCTION()
	void OnAnalogue(FKey Key, float Value);
	UFUNCTION()
	void OnMouseMove(FVector2D Move);
	UFUNCTION()
	void OnStick(FVector2D Out);
	UFUNCTION()
	void OnCameraUpdate(float DeltaTime);

	/** "Down:SpaceBar:up": the notification, its key and what IsKeyDown answered during it. */
	TArray<FString> Calls;
	TArray<FVector2D> Moves;
	TArray<FVector2D> Sticks;
	TArray<float> CameraUpdates;

private:
	void Note(const TCHAR* Kind, const FKey& Key);
};

/** The game's viewport client, recording where each mouse enter happened. */
UCLASS(Transient)
class UTestHVGameViewport : public UHV_GameViewport
{
	DECLARE_UCLASS(UTestHVGameViewport, UHV_GameViewport)
public:
	void MouseEnter(FViewport* InViewport, int32 X, int32 Y) override;

	TArray<FIntPoint> MouseEnters;
};

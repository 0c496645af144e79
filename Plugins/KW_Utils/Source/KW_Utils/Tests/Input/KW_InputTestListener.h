// The script side of the raw-input tests: a listener bound to the
// subsystem's notifications that records each one, with what IsKeyDown
// answered for the key while the notification ran.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "UObject/Object.h"

UCLASS()
class UKW_InputTestListener : public UObject
{
	DECLARE_UCLASS(UKW_InputTestListener, UObject)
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

	/** "Down:SpaceBar:up" = OnButtonDown for SpaceBar while IsKeyDown was false. */
	TArray<FString> Calls;
	TArray<FPointerEvent> MouseEvents;
	TArray<FVector2D> Moves;
	TArray<FVector2D> Sticks;

private:
	void Note(const TCHAR* Kind, const FKey& Key);
};

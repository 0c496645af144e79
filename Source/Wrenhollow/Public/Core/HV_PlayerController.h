#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ScriptDelegates.h"

class UAnalogueStickHandler;
class UCommonInputSubsystem;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FS_CameraUpdate, float, DeltaTime);

/**
 * The native base of the game's player controller. Its four stick axes
 * ("MoveForward" and "MoveRight" for the left stick's Y and X, "LookUp" and
 * "LookRight" for the right stick's) feed two stick handlers, each processed
 * once per pair of axis values; axis values are clamped to [-1, 1], and one
 * that is not a number counts as -1. It tells scripts when the game window
 * gains or loses the focus (bWindowFocused is set first), broadcasts
 * CameraUpdate after every camera update, and lets scripts put the mouse
 * cursor to sleep until the player moves the mouse again (through the
 * CommonInput subsystem of its local player). Leaving play wakes the cursor
 * and makes it wakeable.
 */
UCLASS(Config = Game, NotPlaceable)
class WRENHOLLOW_API AHV_PlayerController : public APlayerController
{
	DECLARE_UCLASS(AHV_PlayerController, APlayerController)
public:
	/** Puts the cursor to sleep, forbids waking and hides this controller's cursor. */
	UFUNCTION(BlueprintCallable)
	void HideCursor();

	/** Puts the cursor to sleep, lets the next real mouse move wake it and hides this controller's cursor. */
	UFUNCTION(BlueprintCallable)
	void SetCursorShowableOnWake();

	/** Whether the local player's cursor is awake; true without a local player. */
	UFUNCTION(BlueprintPure)
	bool IsCursorAwake() const;

	/** Whether the game viewport exists, holds the mouse capture and is not an editor simulation view. */
	UFUNCTION(BlueprintPure)
	bool IsCursorCaptured() const;

	AHV_PlayerController();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void UpdateCameraManager(float DeltaSeconds) override;

	/** The window became active or inactive: bWindowFocused, then OnWindowFocused or OnWindowUnfocused. */
	void HandleWindowActivationChanged(bool bActive);

	void MoveForward(float Value);
	void MoveRight(float Value);
	void LookUp(float Value);
	void LookRight(float Value);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	bool bWindowFocused = true;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced)
	UAnalogueStickHandler* LeftStickHandler = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced)
	UAnalogueStickHandler* RightStickHandler = nullptr;

	/** Broadcast after each camera update of this controller. */
	UPROPERTY(BlueprintAssignable)
	FS_CameraUpdate CameraUpdate;

protected:
	/** Script only: the game window gained the focus. */
	UFUNCTION(BlueprintImplementableEvent)
	void OnWindowFocused();

	/** Script only: the game window lost the focus. */
	UFUNCTION(BlueprintImplementableEvent)
	void OnWindowUnfocused();

private:
	/** The local player's CommonInput subsystem, or null. */
	UCommonInputSubsystem* FindCommonInput() const;
	/** Sleeps the cursor with waking allowed or not, and hides this controller's cursor. */
	void SleepCursor(bool bCanWake);
	/** One axis value into one component of a handler's stick, then the pair signal. */
	static void FeedAxis(UAnalogueStickHandler* Handler, float FVector2D::*Component, float Value);
};

#pragma once

#include "CommonInputTypeEnum.h"
#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "UObject/ScriptDelegates.h"

class FCommonInputPreprocessor;
class ULocalPlayer;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInputMethodChangedDelegate, ECommonInputType, NewInputType);
DECLARE_MULTICAST_DELEGATE_OneParam(FInputMethodChangedEvent, ECommonInputType);

/**
 * The input kind one local player is using, kept by a Slate pre-processor at
 * the front of Slate's list that watches that player's input, and the
 * studio's cursor sleep and wake.
 *
 * Input kinds. SetCurrentInputType applies two rules:
 * - Supported kinds: mouse and keyboard always, a gamepad and touch as
 *   UCommonInputSettings says; KeyboardOnly (and Count) never. A kind that
 *   is not supported is ignored.
 * - Thrashing protection: when input keeps flipping between kinds (more than
 *   CommonInput.InputMethodThrashingLimit changes, default 30, within
 *   CommonInput.InputMethodThrashingWindowInSeconds, default 3), the kind
 *   stays as it is for CommonInput.InputMethodThrashingCooldownInSeconds
 *   (default 1) and every change meanwhile is ignored. Off when
 *   CommonInput.EnableInputMethodThrashingProtection is false.
 * An accepted change broadcasts OnInputMethodChangedNative, then OnInputMethodChanged. A kind can be blocked
 * (SetInputTypeFilter, per reason): the pre-processor then consumes that
 * kind's events, so they reach neither widgets nor the game.
 *
 * Cursor sleep. The cursor starts asleep and unable to wake. SleepCursor puts
 * it to sleep (hiding it is the caller's business); a mouse move of more
 * than 2 pixels, or WakeUpCursor, wakes it when it may wake: the player's
 * cursor and the platform cursor are shown and the mouse is put in the
 * middle of the game viewport.
 *
 * Game thread only.
 */
UCLASS()
class COMMONINPUT_API UCommonInputSubsystem : public ULocalPlayerSubsystem
{
	DECLARE_UCLASS(UCommonInputSubsystem, ULocalPlayerSubsystem)
public:
	/** The subsystem of LocalPlayer, or null. */
	static UCommonInputSubsystem* Get(const ULocalPlayer* LocalPlayer);

	/** Whether a mouse move (or WakeUpCursor) may wake the cursor; an awake cursor stays awake. */
	UFUNCTION(BlueprintCallable)
	void SetCursorCanWake(bool CanWake);

	/** Marks the cursor asleep; nothing else. */
	UFUNCTION(BlueprintCallable)
	void SleepCursor();

	/**
	 * Nothing unless the cursor is asleep and may wake. Otherwise: awake; the
	 * local player's controller shows its mouse cursor; the platform cursor is
	 * shown; the mouse goes to (width / 2, height / 2) of the game viewport, in
	 * whole pixels. Each of the last three is skipped when its object is
	 * missing.
	 */
	UFUNCTION(BlueprintCallable)
	void WakeUpCursor();

	UFUNCTION(BlueprintPure)
	ECommonInputType GetCurrentInputType() const { return CurrentInputType; }

	/** Makes NewInputType current unless the rules above refuse it. */
	UFUNCTION(BlueprintCallable)
	void SetCurrentInputType(ECommonInputType NewInputType);

	/** Mouse and keyboard: what a desktop player starts with. */
	UFUNCTION(BlueprintPure)
	ECommonInputType GetDefaultInputType() const { return ECommonInputType::MouseAndKeyboard; }

	UFUNCTION(BlueprintPure)
	bool IsInputMethodActive(ECommonInputType InputMethod) const { return CurrentInputType == InputMethod; }

	/** The supported-kinds rule above. */
	UFUNCTION(BlueprintPure)
	bool PlatformSupportsInputType(ECommonInputType InInputType) const;

	/** Blocks (Filter true) or unblocks the kind for Reason; a kind is blocked while any reason blocks it. */
	UFUNCTION(BlueprintCallable)
	void SetInputTypeFilter(ECommonInputType InputType, FName Reason, bool Filter);

	/** Whether the kind is blocked. */
	UFUNCTION(BlueprintPure)
	bool GetInputTypeFilter(ECommonInputType InputType) const;

	/** Whether pointer events come from a gamepad that simulates clicks (they then count as gamepad input). */
	bool GetIsGamepadSimulatedClick() const { return bIsGamepadSimulatedClick; }
	void SetIsGamepadSimulatedClick(bool bNewIsGamepadSimulatedClick)
	{
		bIsGamepadSimulatedClick = bNewIsGamepadSimulatedClick;
	}

	/** Whether thrashing protection holds the current kind now. */
	bool IsInputTypeLockedByThrashing() const;

	/**
	 * Moves the mouse to NewPosition of the game viewport, and the platform
	 * cursor with it; the mouse move this causes is not taken for the
	 * player's. Nothing when the mouse is already there, unless bForce.
	 */
	void SetCursorPosition(FVector2D NewPosition, bool bForce);

	/** The pre-processor (registered while the subsystem lives); null outside that time. */
	FCommonInputPreprocessor* GetPreprocessor() const { return CommonInputPreprocessor.Get(); }

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	UPROPERTY(BlueprintReadOnly)
	bool bCursorIsAwake = false;

	UPROPERTY(BlueprintReadOnly)
	bool bCursorCanWake = false;

	/** Broadcast with the new kind after each accepted change. */
	UPROPERTY(BlueprintAssignable)
	FInputMethodChangedDelegate OnInputMethodChanged;

	/** The same, for native listeners; broadcast first. */
	FInputMethodChangedEvent OnInputMethodChangedNative;

private:
	/** Counts an accepted change; false when the change is refused as thrashing. */
	bool AdmitChange();

	TSharedPtr<FCommonInputPreprocessor> CommonInputPreprocessor;
	ECommonInputType CurrentInputType = ECommonInputType::MouseAndKeyboard;
	/** The times of recent accepted changes, oldest first. */
	TArray<double> RecentChangeTimes;
	double ThrashingLockedUntil = -1.0;
	bool bIsGamepadSimulatedClick = false;
};

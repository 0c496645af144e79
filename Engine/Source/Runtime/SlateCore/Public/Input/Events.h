// The input events Slate routes: the state of the modifier keys, key and
// analogue events, pointer (mouse and touch) events and focus events.
//
// Models: FModifierKeysState, FInputEvent, FKeyEvent, FAnalogInputEvent,
// FPointerEvent, FNavigationEvent and FFocusEvent of the engine's SlateCore. Events are plain
// copyable values; a pointer event holds its own copy of the pressed buttons.
// Leaves out: the widget path an event travelled, character events, gestures
// other than the wheel, touch force and motion events.
#pragma once

#include "CoreMinimal.h"
#include "Input/NavigationTypes.h"
#include "InputCoreTypes.h"
#include "UObject/ObjectMacros.h"

/** Which modifier keys were held when an event happened. */
class SLATECORE_API FModifierKeysState
{
public:
	FModifierKeysState() = default;
	FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown,
					   bool bInIsRightControlDown, bool bInIsLeftAltDown, bool bInIsRightAltDown,
					   bool bInIsLeftCommandDown, bool bInIsRightCommandDown, bool bInAreCapsLocked)
		: bIsLeftShiftDown(bInIsLeftShiftDown), bIsRightShiftDown(bInIsRightShiftDown),
		  bIsLeftControlDown(bInIsLeftControlDown), bIsRightControlDown(bInIsRightControlDown),
		  bIsLeftAltDown(bInIsLeftAltDown), bIsRightAltDown(bInIsRightAltDown),
		  bIsLeftCommandDown(bInIsLeftCommandDown), bIsRightCommandDown(bInIsRightCommandDown),
		  bAreCapsLocked(bInAreCapsLocked)
	{
	}

	/** Only Shift (the left one) held: the state of Shift+Tab. */
	static FModifierKeysState ShiftOnly()
	{
		return FModifierKeysState(true, false, false, false, false, false, false, false, false);
	}

	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsLeftShiftDown() const { return bIsLeftShiftDown; }
	bool IsRightShiftDown() const { return bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsLeftControlDown() const { return bIsLeftControlDown; }
	bool IsRightControlDown() const { return bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsLeftAltDown() const { return bIsLeftAltDown; }
	bool IsRightAltDown() const { return bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool IsLeftCommandDown() const { return bIsLeftCommandDown; }
	bool IsRightCommandDown() const { return bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }
	bool AnyModifiersDown() const { return IsShiftDown() || IsControlDown() || IsAltDown() || IsCommandDown(); }

private:
	bool bIsLeftShiftDown = false;
	bool bIsRightShiftDown = false;
	bool bIsLeftControlDown = false;
	bool bIsRightControlDown = false;
	bool bIsLeftAltDown = false;
	bool bIsRightAltDown = false;
	bool bIsLeftCommandDown = false;
	bool bIsRightCommandDown = false;
	bool bAreCapsLocked = false;
};

/** What every input event carries: the modifier keys, whether it repeats an earlier one, and its user. */
USTRUCT(BlueprintType)
struct SLATECORE_API FInputEvent
{
	DECLARE_USTRUCT(FInputEvent)

	FInputEvent() = default;
	FInputEvent(const FModifierKeysState& InModifierKeys, uint32 InUserIndex, bool bInIsRepeat)
		: ModifierKeys(InModifierKeys), UserIndex(InUserIndex), bIsRepeat(bInIsRepeat)
	{
	}

	/** A key held down long enough to repeat its key-down event. */
	bool IsRepeat() const { return bIsRepeat; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	bool IsCommandDown() const { return ModifierKeys.IsCommandDown(); }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	/** The local user (player slot) whose device made the event. */
	uint32 GetUserIndex() const { return UserIndex; }

protected:
	FModifierKeysState ModifierKeys;
	uint32 UserIndex = 0;
	bool bIsRepeat = false;
};

/** A key went down or up. */
USTRUCT(BlueprintType)
struct SLATECORE_API FKeyEvent : public FInputEvent
{
	DECLARE_USTRUCT(FKeyEvent, FInputEvent)

	FKeyEvent() = default;
	FKeyEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex,
			  const bool bInIsRepeat, const uint32 InCharacterCode, const uint32 InKeyCode)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat), Key(InKey), CharacterCode(InCharacterCode),
		  KeyCode(InKeyCode)
	{
	}

	FKey GetKey() const { return Key; }
	/** The character the key types, 0 when none. */
	uint32 GetCharacter() const { return CharacterCode; }
	/** The platform's code of the key, 0 when none. */
	uint32 GetKeyCode() const { return KeyCode; }

private:
	FKey Key;
	uint32 CharacterCode = 0;
	uint32 KeyCode = 0;
};

/** An analogue key (stick or trigger axis) reported a new value. */
USTRUCT(BlueprintType)
struct SLATECORE_API FAnalogInputEvent : public FKeyEvent
{
	DECLARE_USTRUCT(FAnalogInputEvent, FKeyEvent)

	FAnalogInputEvent() = default;
	FAnalogInputEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex,
					  const bool bInIsRepeat, const uint32 InCharacterCode, const uint32 InKeyCode,
					  const float InAnalogValue)
		: FKeyEvent(InKey, InModifierKeys, InUserIndex, bInIsRepeat, InCharacterCode, InKeyCode),
		  AnalogValue(InAnalogValue)
	{
	}

	/** The axis value, -1 to 1 for sticks and 0 to 1 for triggers. */
	float GetAnalogValue() const { return AnalogValue; }

private:
	float AnalogValue = 0.0f;
};

/** The mouse moved, a mouse button changed, the wheel turned, or a finger touched. */
USTRUCT(BlueprintType)
struct SLATECORE_API FPointerEvent : public FInputEvent
{
	DECLARE_USTRUCT(FPointerEvent, FInputEvent)

	FPointerEvent() = default;

	/** A mouse event; the cursor delta is the difference of the two positions. */
	FPointerEvent(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
				  const FVector2D& InLastScreenSpacePosition, const TSet<FKey>& InPressedButtons,
				  FKey InEffectingButton, float InWheelDelta, const FModifierKeysState& InModifierKeys)
		: FInputEvent(InModifierKeys, InUserIndex, false), ScreenSpacePosition(InScreenSpacePosition),
		  LastScreenSpacePosition(InLastScreenSpacePosition),
		  CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition), PressedButtons(InPressedButtons),
		  EffectingButton(InEffectingButton), PointerIndex(InPointerIndex), WheelOrGestureDelta(InWheelDelta)
	{
	}

	/** A mouse move with an explicit delta (raw input reports the delta apart from the position). */
	FPointerEvent(uint32 InUserIndex, const FVector2D& InScreenSpacePosition,
				  const FVector2D& InLastScreenSpacePosition, const FVector2D& InDelta,
				  const TSet<FKey>& InPressedButtons, const FModifierKeysState& InModifierKeys)
		: FInputEvent(InModifierKeys, InUserIndex, false), ScreenSpacePosition(InScreenSpacePosition),
		  LastScreenSpacePosition(InLastScreenSpacePosition), CursorDelta(InDelta), PressedButtons(InPressedButtons)
	{
	}

	/** A touch of finger PointerIndex; a touch acts as the left mouse button. */
	static FPointerEvent MakeTouch(uint32 InUserIndex, uint32 InPointerIndex, const FVector2D& InScreenSpacePosition,
								   const FVector2D& InLastScreenSpacePosition, uint32 InTouchpadIndex = 0)
	{
		FPointerEvent Touch(InUserIndex, InPointerIndex, InScreenSpacePosition, InLastScreenSpacePosition,
							TSet<FKey>{EKeys::LeftMouseButton}, EKeys::LeftMouseButton, 0.0f, FModifierKeysState());
		Touch.TouchpadIndex = InTouchpadIndex;
		Touch.bIsTouchEvent = true;
		return Touch;
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	/** How far the pointer moved with this event, in screen pixels. */
	const FVector2D& GetCursorDelta() const { return CursorDelta; }
	bool IsMouseButtonDown(FKey MouseButton) const { return PressedButtons.Contains(MouseButton); }
	const TSet<FKey>& GetPressedButtons() const { return PressedButtons; }
	/** The button that went down or up; EKeys::Invalid for moves and the wheel. */
	FKey GetEffectingButton() const { return EffectingButton; }
	float GetWheelDelta() const { return WheelOrGestureDelta; }
	uint32 GetPointerIndex() const { return PointerIndex; }
	uint32 GetTouchpadIndex() const { return TouchpadIndex; }
	bool IsTouchEvent() const { return bIsTouchEvent; }

private:
	FVector2D ScreenSpacePosition = FVector2D(0.0f, 0.0f);
	FVector2D LastScreenSpacePosition = FVector2D(0.0f, 0.0f);
	FVector2D CursorDelta = FVector2D(0.0f, 0.0f);
	TSet<FKey> PressedButtons;
	FKey EffectingButton;
	uint32 PointerIndex = 0;
	uint32 TouchpadIndex = 0;
	float WheelOrGestureDelta = 0.0f;
	bool bIsTouchEvent = false;
};

/** A request to move the focus in a direction, made from a key, a stick or code. */
class SLATECORE_API FNavigationEvent : public FInputEvent
{
public:
	FNavigationEvent() = default;
	FNavigationEvent(const FModifierKeysState& InModifierKeys, uint32 InUserIndex, EUINavigation InNavigationType,
					 ENavigationGenesis InNavigationGenesis)
		: FInputEvent(InModifierKeys, InUserIndex, false), NavigationType(InNavigationType),
		  NavigationGenesis(InNavigationGenesis)
	{
	}

	EUINavigation GetNavigationType() const { return NavigationType; }
	ENavigationGenesis GetNavigationGenesis() const { return NavigationGenesis; }

private:
	EUINavigation NavigationType = EUINavigation::Invalid;
	ENavigationGenesis NavigationGenesis = ENavigationGenesis::User;
};

/** Why a widget gained or lost the focus. */
enum class EFocusCause : uint8
{
	/** A mouse click or touch. */
	Mouse,
	/** Keyboard or gamepad navigation. */
	Navigation,
	/** Code asked for it. */
	SetDirectly,
	/** The focused widget went away. */
	Cleared,
	/** The window lost or regained the operating system's focus. */
	WindowActivate,
};

/** A change of focus, for the widgets that lose and gain it. */
class SLATECORE_API FFocusEvent
{
public:
	FFocusEvent() = default;
	FFocusEvent(EFocusCause InCause, uint32 InUserIndex) : Cause(InCause), UserIndex(InUserIndex) {}

	EFocusCause GetCause() const { return Cause; }
	uint32 GetUser() const { return UserIndex; }

private:
	EFocusCause Cause = EFocusCause::SetDirectly;
	uint32 UserIndex = 0;
};

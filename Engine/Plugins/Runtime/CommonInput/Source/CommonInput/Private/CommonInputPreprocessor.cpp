/*
 * Watches one local player's input events, tells the subsystem which kind of device is in use, and
 * swallows events of blocked kinds. Each handler works out the event's kind, checks that the event
 * belongs to the player, and then checks the filters. Returning true consumes the event; returning
 * false lets it travel on. Presses, double clicks, strong analogue values and larger mouse moves
 * can change the current kind, while releases only respect the filters.
 */
#include "CommonInputPreprocessor.h"

#include "CommonInputSubsystem.h"
#include "Engine/LocalPlayer.h"

namespace
{
/** |value| past which an analogue axis counts as the player using the gamepad. */
constexpr float AnalogInputThreshold = 0.25f;
/** A move of more than 2 pixels (squared) is the player's hand, not jitter. */
constexpr float MinimumMoveSquared = 4.0f;

ECommonInputType KeyInputType(const FKey& Key)
{
	return Key.IsGamepadKey() ? ECommonInputType::Gamepad : ECommonInputType::MouseAndKeyboard;
}
} // namespace

FCommonInputPreprocessor::FCommonInputPreprocessor(UCommonInputSubsystem& InInputSubsystem)
	: InputSubsystem(InInputSubsystem)
{
}

bool FCommonInputPreprocessor::IsRelevantInput(const FInputEvent& InputEvent) const
{
	const ULocalPlayer* const Player = InputSubsystem.GetLocalPlayer();
	// Without a player no event is relevant, so everything passes through untouched.
	return Player != nullptr && int32(InputEvent.GetUserIndex()) == Player->GetControllerId();
}

ECommonInputType FCommonInputPreprocessor::GetPointerInputType(const FPointerEvent& PointerEvent) const
{
	if (PointerEvent.IsTouchEvent())
	{
		return ECommonInputType::Touch;
	}
	// A simulated click arrives as a mouse event, so the subsystem has to say that a gamepad is
	// behind it.
	return InputSubsystem.GetIsGamepadSimulatedClick() ? ECommonInputType::Gamepad : ECommonInputType::MouseAndKeyboard;
}

bool FCommonInputPreprocessor::ProcessInputOfType(const FInputEvent& InputEvent, ECommonInputType InputType)
{
	if (!IsRelevantInput(InputEvent))
	{
		return false;
	}
	if (IsInputMethodBlocked(InputType))
	{
		// Consumed before SetCurrentInputType, so a blocked kind never becomes current through
		// this path.
		return true;
	}
	InputSubsystem.SetCurrentInputType(InputType);
	return false;
}

bool FCommonInputPreprocessor::HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	return ProcessInputOfType(InKeyEvent, KeyInputType(InKeyEvent.GetKey()));
}

bool FCommonInputPreprocessor::HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	// A release changes no kind, but a blocked kind's releases stay blocked too.
	return IsRelevantInput(InKeyEvent) && IsInputMethodBlocked(KeyInputType(InKeyEvent.GetKey()));
}

bool FCommonInputPreprocessor::HandleAnalogInputEvent(FSlateApplication& SlateApp,
													  const FAnalogInputEvent& InAnalogInputEvent)
{
	// The sign is ignored: -0.6 counts as use, while exactly 0.25 does not. Weak values leave the
	// current kind alone but are still consumed when the gamepad is blocked.
	if (FMath::Abs(InAnalogInputEvent.GetAnalogValue()) <= AnalogInputThreshold)
	{
		return IsRelevantInput(InAnalogInputEvent) && IsInputMethodBlocked(ECommonInputType::Gamepad);
	}
	return ProcessInputOfType(InAnalogInputEvent, ECommonInputType::Gamepad);
}

bool FCommonInputPreprocessor::HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& InPointerEvent)
{
	const ECommonInputType InputType = GetPointerInputType(InPointerEvent);
	if (!IsRelevantInput(InPointerEvent))
	{
		return false;
	}
	// The flag is used up by the player's next move of any size, before the filter check, so that
	// move passes even if its kind is blocked. Another user's move has already returned and does
	// not clear it.
	if (bIgnoreNextMove)
	{
		bIgnoreNextMove = false;
		return false;
	}
	// A delta of (2, 0) gives 4 and is ignored; (2, 1) gives 5 and counts. Comparing squares
	// avoids a square root.
	if (InPointerEvent.GetCursorDelta().SizeSquared() > MinimumMoveSquared)
	{
		if (IsInputMethodBlocked(InputType))
		{
			return true;
		}
		// Listeners told of the new kind by the next call therefore run after the wake-up attempt.
		InputSubsystem.WakeUpCursor();
		InputSubsystem.SetCurrentInputType(InputType);
	}
	return false;
}

bool FCommonInputPreprocessor::HandleMouseButtonDownEvent(FSlateApplication& SlateApp,
														  const FPointerEvent& InPointerEvent)
{
	return ProcessInputOfType(InPointerEvent, GetPointerInputType(InPointerEvent));
}

bool FCommonInputPreprocessor::HandleMouseButtonUpEvent(FSlateApplication& SlateApp,
														const FPointerEvent& InPointerEvent)
{
	return IsRelevantInput(InPointerEvent) && IsInputMethodBlocked(GetPointerInputType(InPointerEvent));
}

bool FCommonInputPreprocessor::HandleMouseButtonDoubleClickEvent(FSlateApplication& SlateApp,
																 const FPointerEvent& InPointerEvent)
{
	return ProcessInputOfType(InPointerEvent, GetPointerInputType(InPointerEvent));
}

// Reasons form a set, so adding one twice counts once and a single removal undoes it. With reasons
// A and B added, removing A leaves the kind blocked until B is removed too.
void FCommonInputPreprocessor::SetInputTypeFilter(ECommonInputType InputType, FName Reason, bool bFilter)
{
	// Count and anything above it would index past the end of FilterReasons.
	if (InputType >= ECommonInputType::Count)
	{
		return;
	}
	TSet<FName>& Reasons = FilterReasons[uint8(InputType)];
	if (bFilter)
	{
		Reasons.Add(Reason);
	}
	else
	{
		Reasons.Remove(Reason);
	}
}

bool FCommonInputPreprocessor::IsInputMethodBlocked(ECommonInputType InputType) const
{
	return InputType < ECommonInputType::Count && FilterReasons[uint8(InputType)].Num() > 0;
}

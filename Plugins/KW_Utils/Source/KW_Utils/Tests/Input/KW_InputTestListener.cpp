/*
 * Records each input notification so that a test can compare the sequence afterwards. The button
 * handlers, for keyboard and mouse alike, go through Note, which asks UKW_InputSubsystem for the
 * key's state while the notification is still running; the mouse handlers also keep the whole
 * event. Mouse moves and stick outputs are stored as plain vectors in the order they arrive.
 */
#include "KW_InputTestListener.h"

#include "KW_InputSubsystem.h"

IMPLEMENT_UCLASS(UKW_InputTestListener, "/Script/KW_UtilsTests")
{
	// Dynamic delegates find their target by function name, so these strings must match the
	// methods that tests bind.
	Builder.Function(TEXT("OnButtonDown"), &UKW_InputTestListener::OnButtonDown, FUNC_None, {TEXT("Key")});
	Builder.Function(TEXT("OnButtonUp"), &UKW_InputTestListener::OnButtonUp, FUNC_None, {TEXT("Key")});
	Builder.Function(TEXT("OnMouseButtonDown"), &UKW_InputTestListener::OnMouseButtonDown, FUNC_None, {TEXT("Event")});
	Builder.Function(TEXT("OnMouseButtonUp"), &UKW_InputTestListener::OnMouseButtonUp, FUNC_None, {TEXT("Event")});
	Builder.Function(TEXT("OnAnalogue"), &UKW_InputTestListener::OnAnalogue, FUNC_None, {TEXT("Key"), TEXT("Value")});
	Builder.Function(TEXT("OnMouseMove"), &UKW_InputTestListener::OnMouseMove, FUNC_None, {TEXT("Move")});
	Builder.Function(TEXT("OnStick"), &UKW_InputTestListener::OnStick, FUNC_None, {TEXT("Out")});
}

void UKW_InputTestListener::Note(const TCHAR* Kind, const FKey& Key)
{
	const bool bDown = UKW_InputSubsystem::IsKeyDown(this, Key);
	Calls.Add(FString::Printf(TEXT("%s:%s:%s"), Kind, *Key.ToString(), bDown ? TEXT("down") : TEXT("up")));
}

void UKW_InputTestListener::OnButtonDown(FKey Key)
{
	Note(TEXT("Down"), Key);
}

void UKW_InputTestListener::OnButtonUp(FKey Key)
{
	Note(TEXT("Up"), Key);
}

void UKW_InputTestListener::OnMouseButtonDown(FPointerEvent Event)
{
	MouseEvents.Add(Event);
	Note(TEXT("MouseDown"), Event.GetEffectingButton());
}

void UKW_InputTestListener::OnMouseButtonUp(FPointerEvent Event)
{
	MouseEvents.Add(Event);
	Note(TEXT("MouseUp"), Event.GetEffectingButton());
}

void UKW_InputTestListener::OnAnalogue(FKey Key, float Value)
{
	// The first number is what the notification carried, the second what the subsystem answers at
	// that moment. Both are rounded, so 0.256 is recorded as 0.26.
	Calls.Add(FString::Printf(TEXT("Analogue:%s:%.2f:%.2f"), *Key.ToString(), Value,
							  UKW_InputSubsystem::GetAnalogueValue(this, Key)));
}

void UKW_InputTestListener::OnMouseMove(FVector2D Move)
{
	Moves.Add(Move);
}

void UKW_InputTestListener::OnStick(FVector2D Out)
{
	Sticks.Add(Out);
}

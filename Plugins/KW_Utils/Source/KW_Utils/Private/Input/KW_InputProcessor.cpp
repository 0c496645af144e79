/*
 * Passes raw Slate input events on to the owning input subsystem, broadcasting each one and,
 * except for mouse moves, recording it in the subsystem's maps. Every handler returns false, so
 * the event is not consumed and goes on to the rest of Slate.
 */
#include "KW_InputProcessor.h"

#include "KW_InputSubsystem.h"

bool FKW_InputProcessor::HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	// Listeners run before the record changes, so one that asks for this key's state still gets
	// the earlier value.
	Owner->OnButtonDown.Broadcast(InKeyEvent.GetKey());
	Owner->KeyStates.Add(InKeyEvent.GetKey(), true);
	return false;
}

bool FKW_InputProcessor::HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	Owner->OnButtonUp.Broadcast(InKeyEvent.GetKey());
	// The key stays in the map as false, which lookups treat like a key never seen.
	Owner->KeyStates.Add(InKeyEvent.GetKey(), false);
	return false;
}

bool FKW_InputProcessor::HandleAnalogInputEvent(FSlateApplication& SlateApp,
												const FAnalogInputEvent& InAnalogInputEvent)
{
	Owner->OnAnalogue.Broadcast(InAnalogInputEvent.GetKey(), InAnalogInputEvent.GetAnalogValue());
	Owner->AnalogueValues.Add(InAnalogInputEvent.GetKey(), InAnalogInputEvent.GetAnalogValue());
	return false;
}

bool FKW_InputProcessor::HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	// Only the movement since the last event is sent; nothing is stored for later queries.
	Owner->OnMouseMove.Broadcast(MouseEvent.GetCursorDelta());
	return false;
}

bool FKW_InputProcessor::HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	Owner->OnMouseButtonDown.Broadcast(MouseEvent);
	Owner->KeyStates.Add(MouseEvent.GetEffectingButton(), true);
	return false;
}

bool FKW_InputProcessor::HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	Owner->OnMouseButtonUp.Broadcast(MouseEvent);
	Owner->KeyStates.Add(MouseEvent.GetEffectingButton(), false);
	return false;
}

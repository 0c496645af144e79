// A pre-processor of Slate's input: it sees every key, analogue and pointer
// event before any widget or the game, in the order of Slate's list, and a
// true answer consumes the event. Every handler answers false unless a
// pre-processor overrides it.
//
// Models: IInputProcessor of the engine's Slate. Leaves out: key-character
// events and the input-device-changed notification.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class FSlateApplication;
class ICursor;

class SLATE_API IInputProcessor
{
public:
	virtual ~IInputProcessor() = default;

	/** Once per frame, before the frame's queued input; Cursor is the platform cursor (a detached one when the platform
	 * has none). */
	virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) = 0;

	virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) { return false; }
	virtual bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) { return false; }
	virtual bool HandleAnalogInputEvent(FSlateApplication& SlateApp, const FAnalogInputEvent& InAnalogInputEvent)
	{
		return false;
	}
	virtual bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) { return false; }
	virtual bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
	{
		return false;
	}
	virtual bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
	{
		return false;
	}
	virtual bool HandleMouseButtonDoubleClickEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
	{
		return false;
	}
	virtual bool HandleMouseWheelOrGestureEvent(FSlateApplication& SlateApp, const FPointerEvent& InWheelEvent,
												const FPointerEvent* InGestureEvent)
	{
		return false;
	}
	virtual bool HandleMotionDetectedEvent(FSlateApplication& SlateApp, const FVector& Tilt,
										   const FVector& RotationRate, const FVector& Gravity,
										   const FVector& Acceleration, uint32 UserIndex)
	{
		return false;
	}

	/** A name for logs and tests. */
	virtual const TCHAR* GetDebugName() const { return TEXT(""); }
};

// The game window's viewport as Slate sees it: the input that Slate hands to
// the game goes through here to the viewport's client (the game viewport
// client), as key and axis events of the event's user.
//
// Keys become key events (a repeated key-down is IE_Repeat); analogue values
// become axis reports; mouse movement moves the viewport's mouse and becomes
// MouseX and MouseY reports (screen Y grows downwards, MouseY upwards), then
// the client's MouseMove; buttons become presses, releases and double
// clicks of their keys; the wheel becomes a MouseWheelAxis report and a
// press and release of MouseScrollUp or MouseScrollDown.
//
// Models: FSceneViewport of the engine, for input only. Leaves out:
// rendering, its Slate widget, and mouse capture and lock handling.
#pragma once

#include "CoreMinimal.h"
#include "Input/ISlateViewport.h"
#include "UnrealClient.h"

class ENGINE_API FSceneViewport : public FViewport, public ISlateViewport
{
public:
	explicit FSceneViewport(FViewportClient* InViewportClient, FIntPoint InSizeXY = FIntPoint(1280, 720));

	FReply OnKeyDown(const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FKeyEvent& InKeyEvent) override;
	FReply OnAnalogValueChanged(const FAnalogInputEvent& InAnalogInputEvent) override;
	FReply OnMouseMove(const FPointerEvent& InMouseEvent) override;
	FReply OnMouseButtonDown(const FPointerEvent& InMouseEvent) override;
	FReply OnMouseButtonUp(const FPointerEvent& InMouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FPointerEvent& InMouseEvent) override;
	FReply OnMouseWheel(const FPointerEvent& InMouseEvent) override;

private:
	/** The client's answer to a key event of the event's user. */
	FReply RouteKey(const FInputEvent& InEvent, const FKey& Key, EInputEvent Event, float Amount);
};

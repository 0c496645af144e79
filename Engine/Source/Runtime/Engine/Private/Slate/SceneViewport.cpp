/*
 * Translates Slate input events into calls on the viewport's client and turns the client's answer
 * into a handled or unhandled reply. Keys and mouse buttons share RouteKey, while analog,
 * mouse-move and wheel events go to InputAxis, the wheel also sending key events. Without a client
 * every event is reported as unhandled.
 */
#include "Slate/SceneViewport.h"

#include "Misc/App.h"

namespace
{
FReply ToReply(bool bHandled)
{
	return bHandled ? FReply::Handled() : FReply::Unhandled();
}
} // namespace

FSceneViewport::FSceneViewport(FViewportClient* InViewportClient, FIntPoint InSizeXY) : FViewport(InSizeXY)
{
	SetViewportClient(InViewportClient);
}

FReply FSceneViewport::RouteKey(const FInputEvent& InEvent, const FKey& Key, EInputEvent Event, float Amount)
{
	FViewportClient* const Client = GetClient();
	// The null test short-circuits, so the client is called only when there is one.
	return ToReply(Client != nullptr &&
				   Client->InputKey(this, int32(InEvent.GetUserIndex()), Key, Event, Amount, Key.IsGamepadKey()));
}

FReply FSceneViewport::OnKeyDown(const FKeyEvent& InKeyEvent)
{
	// The amount is 1 for a press, a repeat or a double click and 0 for a release, across all
	// handlers that use RouteKey.
	return RouteKey(InKeyEvent, InKeyEvent.GetKey(), InKeyEvent.IsRepeat() ? IE_Repeat : IE_Pressed, 1.0f);
}

FReply FSceneViewport::OnKeyUp(const FKeyEvent& InKeyEvent)
{
	return RouteKey(InKeyEvent, InKeyEvent.GetKey(), IE_Released, 0.0f);
}

FReply FSceneViewport::OnAnalogValueChanged(const FAnalogInputEvent& InAnalogInputEvent)
{
	FViewportClient* const Client = GetClient();
	const FKey Key = InAnalogInputEvent.GetKey();
	return ToReply(Client != nullptr && Client->InputAxis(this, int32(InAnalogInputEvent.GetUserIndex()), Key,
														  InAnalogInputEvent.GetAnalogValue(),
														  float(FApp::GetDeltaTime()), 1, Key.IsGamepadKey()));
}

FReply FSceneViewport::OnMouseMove(const FPointerEvent& InMouseEvent)
{
	const FVector2D& Position = InMouseEvent.GetScreenSpacePosition();
	// Noted before the client check, so the position stays current even while no client is set.
	// Truncation goes toward zero: 10.9 becomes 10 and -0.5 becomes 0.
	NoteMousePosition(FIntPoint(FMath::TruncToInt(Position.X), FMath::TruncToInt(Position.Y)));
	FViewportClient* const Client = GetClient();
	if (Client == nullptr)
	{
		return FReply::Unhandled();
	}
	const int32 ControllerId = int32(InMouseEvent.GetUserIndex());
	const FVector2D& Delta = InMouseEvent.GetCursorDelta();
	const float DeltaTime = float(FApp::GetDeltaTime());
	bool bHandled = false;
	// Each axis is sent only if it moved, so a purely horizontal move produces no MouseY event.
	if (Delta.X != 0.0f)
	{
		bHandled |= Client->InputAxis(this, ControllerId, EKeys::MouseX, Delta.X, DeltaTime);
	}
	if (Delta.Y != 0.0f)
	{
		// Screen Y grows downward while the client's axis grows upward: a cursor delta of 5 down
		// is sent as -5.
		bHandled |= Client->InputAxis(this, ControllerId, EKeys::MouseY, -Delta.Y, DeltaTime);
	}
	// Sent even when both deltas are zero, and after the position was noted, since it passes the
	// stored coordinates. It has no say in the reply.
	Client->MouseMove(this, GetMouseX(), GetMouseY());
	return ToReply(bHandled);
}

FReply FSceneViewport::OnMouseButtonDown(const FPointerEvent& InMouseEvent)
{
	return RouteKey(InMouseEvent, InMouseEvent.GetEffectingButton(), IE_Pressed, 1.0f);
}

FReply FSceneViewport::OnMouseButtonUp(const FPointerEvent& InMouseEvent)
{
	return RouteKey(InMouseEvent, InMouseEvent.GetEffectingButton(), IE_Released, 0.0f);
}

FReply FSceneViewport::OnMouseButtonDoubleClick(const FPointerEvent& InMouseEvent)
{
	return RouteKey(InMouseEvent, InMouseEvent.GetEffectingButton(), IE_DoubleClick, 1.0f);
}

FReply FSceneViewport::OnMouseWheel(const FPointerEvent& InMouseEvent)
{
	const float WheelDelta = InMouseEvent.GetWheelDelta();
	FViewportClient* const Client = GetClient();
	if (Client == nullptr || WheelDelta == 0.0f)
	{
		return FReply::Unhandled();
	}
	const int32 ControllerId = int32(InMouseEvent.GetUserIndex());
	// The sign picks the key: a delta of -1 sends -1 on the wheel axis, then a press and a release
	// of MouseScrollDown.
	const FKey ScrollKey = WheelDelta > 0.0f ? EKeys::MouseScrollUp : EKeys::MouseScrollDown;
	bool bHandled =
		Client->InputAxis(this, ControllerId, EKeys::MouseWheelAxis, WheelDelta, float(FApp::GetDeltaTime()));
	bHandled |= Client->InputKey(this, ControllerId, ScrollKey, IE_Pressed);
	// A wheel notch has no release event of its own, so one is sent at once; otherwise the scroll
	// key would look held down. The |= operator does not short-circuit, so all three calls are
	// made whatever the earlier ones answered.
	bHandled |= Client->InputKey(this, ControllerId, ScrollKey, IE_Released, 0.0f);
	return ToReply(bHandled);
}

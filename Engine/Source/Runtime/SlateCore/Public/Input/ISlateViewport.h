// Where Slate hands the input that no pre-processor consumed and no widget
// handled: the game's viewport, which passes it on to the game.
//
// Models: the input half of the engine's ISlateViewport. Events carry no
// geometry here (the viewport covers the whole window). Leaves out: rendering
// and the viewport's widget.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"

class SLATECORE_API ISlateViewport
{
public:
	virtual ~ISlateViewport() = default;

	virtual FReply OnKeyDown(const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyUp(const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnAnalogValueChanged(const FAnalogInputEvent& InAnalogInputEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseMove(const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDown(const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonUp(const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDoubleClick(const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseWheel(const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
};

// Enumerations shared by Slate widgets: how a slot places a child inside the
// room its parent gives it, horizontally and vertically, and the rules of
// focus navigation out of a widget. Reflected in /Script/SlateCore as the
// engine's. Left out: flow-direction aware alignment.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** Where a child sits across its slot; Fill stretches it to the slot's width. */
UENUM(BlueprintType)
enum EHorizontalAlignment : uint8
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

/** Where a child sits down its slot; Fill stretches it to the slot's height. */
UENUM(BlueprintType)
enum EVerticalAlignment : uint8
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

/** What happens when focus leaves a widget in a direction. */
UENUM(BlueprintType)
enum class EUINavigationRule : uint8
{
	/** Focus moves on to the next widget in that direction, leaving the boundary. */
	Escape,
	/** Focus moves to the widget named (or given) explicitly. */
	Explicit,
	/** Focus wraps round to the other side of the boundary. */
	Wrap,
	/** Focus stays where it is. */
	Stop,
	/** A custom function chooses the widget. */
	Custom,
	/** A custom function chooses the widget once the boundary is reached. */
	CustomBoundary,
	/** No rule. */
	Invalid,
};

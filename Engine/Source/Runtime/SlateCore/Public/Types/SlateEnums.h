// The alignment vocabulary of Slate layout: how a slot places a child inside
// the room its parent gives it, horizontally and vertically. Reflected in
// /Script/SlateCore as the engine's. Left out: flow-direction aware alignment.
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

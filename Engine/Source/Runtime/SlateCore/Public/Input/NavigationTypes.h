// The directions and actions of user-interface navigation: which way the
// focus moves (arrows, D-pad, stick, Tab) and what the focused widget is
// asked to do (accept, go back).
//
// Models: EUINavigation, EUINavigationAction and ENavigationGenesis of the
// engine's SlateCore. Leaves out: navigation rules of widgets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** A direction the focus can move in. */
UENUM(BlueprintType)
enum class EUINavigation : uint8
{
	Left,
	Right,
	Up,
	Down,
	/** Tab: the next widget in order. */
	Next,
	/** Shift+Tab: the previous widget in order. */
	Previous,
	Num,
	/** Not a navigation. */
	Invalid,
};

/** What a navigation key asks of the focused widget. */
UENUM(BlueprintType)
enum class EUINavigationAction : uint8
{
	/** Press the focused widget (Enter, Space, the gamepad's bottom face button). */
	Accept,
	/** Leave or close (Escape, the gamepad's right face button). */
	Back,
	Num,
	/** Not a navigation action. */
	Invalid,
};

/** The device a navigation came from. */
UENUM(BlueprintType)
enum class ENavigationGenesis : uint8
{
	Keyboard,
	Controller,
	/** Code, not a device. */
	User,
};

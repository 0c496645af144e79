// The kinds of input a player can be using, as the CommonInput plug-in
// tracks them per local player, with the studio's keyboard-only kind, which
// no platform supports.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

UENUM(BlueprintType)
enum class ECommonInputType : uint8
{
	MouseAndKeyboard,
	Gamepad,
	Touch,
	/** A keyboard without a mouse; never supported, so never current. */
	KeyboardOnly,
	Count,
};

/*
 * Registers the four input event structs for reflection under SlateCore's script package, listing
 * no properties.
 */
#include "Input/Events.h"

IMPLEMENT_USTRUCT(FInputEvent, "/Script/SlateCore") {}

IMPLEMENT_USTRUCT(FKeyEvent, "/Script/SlateCore") {}

IMPLEMENT_USTRUCT(FAnalogInputEvent, "/Script/SlateCore") {}

IMPLEMENT_USTRUCT(FPointerEvent, "/Script/SlateCore") {}

/*
 * Registers each enumerator of the input kind by name, Count included, so reflection can look its
 * value up by name.
 */
#include "CommonInputTypeEnum.h"

IMPLEMENT_UENUM(ECommonInputType, "/Script/CommonInput")
{
	Builder.Entry(TEXT("MouseAndKeyboard"), ECommonInputType::MouseAndKeyboard);
	Builder.Entry(TEXT("Gamepad"), ECommonInputType::Gamepad);
	Builder.Entry(TEXT("Touch"), ECommonInputType::Touch);
	Builder.Entry(TEXT("KeyboardOnly"), ECommonInputType::KeyboardOnly);
	Builder.Entry(TEXT("Count"), ECommonInputType::Count);
}

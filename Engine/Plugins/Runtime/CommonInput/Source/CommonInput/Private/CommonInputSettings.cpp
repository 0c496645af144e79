/*
 * Registers the gamepad and touch support switches as editable properties, read from the Game
 * configuration.
 */
#include "CommonInputSettings.h"

IMPLEMENT_UCLASS(UCommonInputSettings, "/Script/CommonInput")
{
	Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Game"));
	Builder.Property(TEXT("bSupportsGamepad"), &UCommonInputSettings::bSupportsGamepad, CPF_Config | CPF_Edit);
	Builder.Property(TEXT("bSupportsTouch"), &UCommonInputSettings::bSupportsTouch, CPF_Config | CPF_Edit);
}

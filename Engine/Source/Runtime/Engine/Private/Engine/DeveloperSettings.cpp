/*
 * Registers an abstract base class tied to the Engine config.
 */
#include "Engine/DeveloperSettings.h"

IMPLEMENT_UCLASS(UDeveloperSettings, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_Config).ConfigName(TEXT("Engine"));
}

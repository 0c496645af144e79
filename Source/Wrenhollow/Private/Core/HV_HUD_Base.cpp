/*
 * Registers a configurable HUD class and adds no behaviour.
 */
#include "Core/HV_HUD_Base.h"

IMPLEMENT_UCLASS(AHV_HUD_Base, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient | CLASS_NotPlaceable).ConfigName(TEXT("Game"));
}

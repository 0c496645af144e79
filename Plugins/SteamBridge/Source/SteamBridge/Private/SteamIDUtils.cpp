/*
 * Registers USteamIDUtils with reflection, adding a class flag but no functions or properties.
 */
#include "SteamIDUtils.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_UCLASS(USteamIDUtils, "/Script/SteamBridge")
{
	Builder.ClassFlags(CLASS_RequiredAPI);
}

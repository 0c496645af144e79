/*
 * Registers the fog light component class, with no functions or properties listed.
 */
#include "World/BP_FogLightComponent_C.h"

IMPLEMENT_UCLASS(UBP_FogLightComponent_C, "/Script/WrenhollowContent") {}

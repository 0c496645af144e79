/*
 * Registers the fog processor actor class, with no script overrides listed.
 */
#include "World/BP_FogProcessor_C.h"

IMPLEMENT_UCLASS(ABP_FogProcessor_C, "/Script/WrenhollowContent") {}

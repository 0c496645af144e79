/*
 * Registers the fog light actor, whose constructor hangs a fog light component on the root the
 * base class set up.
 */
#include "World/BP_FogLight_C.h"

#include "World/BP_FogLightComponent_C.h"

IMPLEMENT_UCLASS(ABP_FogLight_C, "/Script/WrenhollowContent") {}

ABP_FogLight_C::ABP_FogLight_C()
{
	FogLightComponent = CreateDefaultSubobject<UBP_FogLightComponent_C>(TEXT("FogLight"));
	FogLightComponent->SetupAttachment(RootComponent);
}

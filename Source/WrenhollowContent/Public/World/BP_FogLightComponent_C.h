// The sample content's fog light: a plain light mesh with the game's
// defaults; it has no material of its own to keep in step.
#pragma once

#include "CoreMinimal.h"
#include "Fog/HV_FogLightComponent.h"

UCLASS()
class WRENHOLLOWCONTENT_API UBP_FogLightComponent_C : public UHV_FogLightComponent
{
	DECLARE_UCLASS(UBP_FogLightComponent_C, UHV_FogLightComponent)
};

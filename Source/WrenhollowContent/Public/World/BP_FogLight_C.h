// A fog light placed in a level: one fog light under the actor's root.
#pragma once

#include "CoreMinimal.h"
#include "Fog/HV_FogLightActorBase.h"

UCLASS()
class WRENHOLLOWCONTENT_API ABP_FogLight_C : public AHV_FogLightActorBase
{
	DECLARE_UCLASS(ABP_FogLight_C, AHV_FogLightActorBase)
public:
	ABP_FogLight_C();
};

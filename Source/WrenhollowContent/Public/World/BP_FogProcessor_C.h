// The sample map's fog processor; the map fills in its render target, its
// light-data material and its parameter collection.
#pragma once

#include "CoreMinimal.h"
#include "Fog/HV_FogProcessor.h"

UCLASS()
class WRENHOLLOWCONTENT_API ABP_FogProcessor_C : public AHV_FogProcessor
{
	DECLARE_UCLASS(ABP_FogProcessor_C, AHV_FogProcessor)
};

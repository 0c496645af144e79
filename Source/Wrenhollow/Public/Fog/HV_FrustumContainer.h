#pragma once

#include "ConvexVolume.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** A view frustum handed through the fog update; copied whole with both plane arrays. */
USTRUCT()
struct WRENHOLLOW_API FHV_FrustumContainer
{
	DECLARE_USTRUCT(FHV_FrustumContainer)

	FConvexVolume Frustum;
};

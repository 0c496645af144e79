// Attenuation settings shared by sounds: how they fade with distance.
//
// Stand-in for the engine's USoundAttenuation: an asset that spawns refer
// to. Nothing is attenuated.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class ENGINE_API USoundAttenuation : public UObject
{
	DECLARE_UCLASS(USoundAttenuation, UObject)
};

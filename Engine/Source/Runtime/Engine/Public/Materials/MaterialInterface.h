// The base of materials and material instances. Drawing is not modelled: a
// material is only something that canvases and components can name. Left out:
// parameters, shading models, textures and compilation.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class ENGINE_API UMaterialInterface : public UObject
{
	DECLARE_UCLASS(UMaterialInterface, UObject)
};

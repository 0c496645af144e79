// A material asset: what content draws with and names from its assets. It
// holds nothing beyond what every material interface holds.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"

UCLASS()
class ENGINE_API UMaterial : public UMaterialInterface
{
	DECLARE_UCLASS(UMaterial, UMaterialInterface)
};

// A particle system asset. Models the engine's UNiagaraSystem only as an
// asset that effect components play and data can reference. Leaves out
// emitters, parameters, simulation and rendering.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class NIAGARA_API UNiagaraSystem : public UObject
{
	DECLARE_UCLASS(UNiagaraSystem, UObject)
};

// A particle system asset. Models the engine's UNiagaraSystem only as an
// asset that data can reference. Leaves out emitters, simulation and
// rendering.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class ENGINE_API UNiagaraSystem : public UObject
{
	DECLARE_UCLASS(UNiagaraSystem, UObject)
};

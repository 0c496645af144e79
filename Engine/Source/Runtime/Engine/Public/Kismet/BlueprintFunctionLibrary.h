// Base of the static function libraries that scripts call: a library holds no
// state and is never instantiated beyond its class default object.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class ENGINE_API UBlueprintFunctionLibrary : public UObject
{
	DECLARE_UCLASS(UBlueprintFunctionLibrary, UObject)
};

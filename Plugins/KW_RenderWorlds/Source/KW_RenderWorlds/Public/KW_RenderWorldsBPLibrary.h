#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/** The module's script function library. */
UCLASS()
class KW_RENDERWORLDS_API UKW_RenderWorldsBPLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_RenderWorldsBPLibrary, UBlueprintFunctionLibrary)
public:
	/** A sample kept for scripts that call it: always -1. */
	UFUNCTION(BlueprintCallable)
	static float KW_RenderWorldsSampleFunction(float Param);
};

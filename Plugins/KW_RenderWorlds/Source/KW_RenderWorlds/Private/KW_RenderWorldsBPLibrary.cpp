/*
 * Registers one Blueprint-callable sample function, which ignores its argument and returns the
 * same constant for every input.
 */
#include "KW_RenderWorldsBPLibrary.h"

IMPLEMENT_UCLASS(UKW_RenderWorldsBPLibrary, "/Script/KW_RenderWorlds")
{
	Builder.Function(TEXT("KW_RenderWorldsSampleFunction"), &UKW_RenderWorldsBPLibrary::KW_RenderWorldsSampleFunction,
					 FUNC_BlueprintCallable, {TEXT("Param")});
}

float UKW_RenderWorldsBPLibrary::KW_RenderWorldsSampleFunction(float Param)
{
	return -1.0f;
}

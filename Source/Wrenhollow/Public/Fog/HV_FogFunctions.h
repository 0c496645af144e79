#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class AActor;
class UHV_FogData_Base;
class UPrimitiveComponent;

/**
 * Writes fog parameter sets into meshes' default custom primitive data, where
 * the fog-aware materials read them: element 0 is a flag mask (bit 0: fog
 * written), the alpha set fills elements 1-6 (colour R, G, B, A, fade range,
 * start distance) and the beta set the same eight elements later (9-14).
 * Components tagged "NoFog" are never written; every function does nothing
 * for a null component or actor.
 */
UCLASS()
class WRENHOLLOW_API UHV_FogFunctions : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_FogFunctions, UBlueprintFunctionLibrary)
public:
	/** Writes one set (beta when bBetaFog) on Comp and, with bIncludeChildren, on its primitive descendants. */
	UFUNCTION(BlueprintCallable)
	static void SetFogPropsOnPrimComp(UPrimitiveComponent* Comp, FLinearColor FogColor, float FogStartDist,
									  float FogFadeRange, bool bBetaFog, bool bIncludeChildren);

	/** The alpha set, then the beta set. */
	UFUNCTION(BlueprintCallable)
	static void SetAllFogPropsOnPrimComp(UPrimitiveComponent* Comp, FLinearColor AlphaFogColor, float AlphaFogStartDist,
										 float AlphaFogFadeRange, FLinearColor BetaFogColor, float BetaFogStartDist,
										 float BetaFogFadeRange, bool bIncludeChildren);

	/** The alpha set from Alpha and the beta set from Beta, each only when its asset is given. */
	UFUNCTION(BlueprintCallable)
	static void SetAllFogPropsOnPrimCompUsingDAs(UPrimitiveComponent* Comp, UHV_FogData_Base* Alpha,
												 UHV_FogData_Base* Beta, bool bIncludeChildren);

	/** One set from DA; nothing without it. */
	UFUNCTION(BlueprintCallable)
	static void SetFogPropsOnPrimCompUsingDA(UPrimitiveComponent* Comp, UHV_FogData_Base* DA, bool bBetaFog,
											 bool bIncludeChildren);

	/** One set on every primitive component the actor owns (children not included). */
	UFUNCTION(BlueprintCallable)
	static void SetFogPropsOnActor(AActor* Actor, FLinearColor FogColor, float FogStartDist, float FogFadeRange,
								   bool bBetaFog);

	/** Per owned primitive component: the alpha set, then the beta set. */
	UFUNCTION(BlueprintCallable)
	static void SetAllFogPropsOnActor(AActor* Actor, FLinearColor AlphaFogColor, float AlphaFogStartDist,
									  float AlphaFogFadeRange, FLinearColor BetaFogColor, float BetaFogStartDist,
									  float BetaFogFadeRange);

	/** Per owned primitive component the sets of the given assets; nothing without either. */
	UFUNCTION(BlueprintCallable)
	static void SetFogPropsOnActorUsingDAs(AActor* Actor, UHV_FogData_Base* Alpha, UHV_FogData_Base* Beta);

	/** Sets (bVal) or clears bit Bit of element 0 (not on a "NoFog" component); the bit number wraps modulo 32 (-1 is
	 * bit 31). */
	UFUNCTION(BlueprintCallable)
	static void SetPrimitiveStencilVal_BP(UPrimitiveComponent* Comp, bool bVal, int32 Bit);

	/** The same on every owned primitive component, skipping an actor or components tagged "NoFog". */
	UFUNCTION(BlueprintCallable)
	static void SetPrimitiveStencilValOnActor_BP(AActor* Actor, bool bVal, int32 Bit);
};

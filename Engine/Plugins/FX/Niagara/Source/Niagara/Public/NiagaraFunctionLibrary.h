// Script functions that spawn Niagara systems as components.
//
// Models the engine's UNiagaraFunctionLibrary spawns: a new component of
// the system, attached or placed, registered and activated. Leaves out
// pooling and pre-culling.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UNiagaraComponent;
class UNiagaraSystem;
class USceneComponent;

UCLASS()
class NIAGARA_API UNiagaraFunctionLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UNiagaraFunctionLibrary, UBlueprintFunctionLibrary)
public:
	/**
	 * SystemTemplate attached to AttachToComponent at AttachPointName, Location
	 * and Rotation being an offset from it (a world placement for
	 * KeepWorldPosition). Owned by the attach parent's actor. Null without a
	 * system, a component or a world.
	 */
	UFUNCTION(BlueprintCallable)
	static UNiagaraComponent* SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
												  FName AttachPointName, FVector Location, FRotator Rotation,
												  EAttachLocation::Type LocationType, bool bAutoDestroy,
												  bool bAutoActivate = true);

	/** SystemTemplate placed in the world with Scale, kept by the world's settings actor. Null without a system or
	 * world. */
	UFUNCTION(BlueprintCallable)
	static UNiagaraComponent* SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate,
													FVector Location, FRotator Rotation = FRotator::ZeroRotator,
													FVector Scale = FVector(1.0f, 1.0f, 1.0f), bool bAutoDestroy = true,
													bool bAutoActivate = true);
};

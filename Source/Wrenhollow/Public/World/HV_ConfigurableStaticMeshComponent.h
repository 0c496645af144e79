#pragma once

#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"

/** A static mesh component that tells scripts each time it registers with its world. */
UCLASS(Config = Engine, Blueprintable)
class WRENHOLLOW_API UHV_ConfigurableStaticMeshComponent : public UStaticMeshComponent
{
	DECLARE_UCLASS(UHV_ConfigurableStaticMeshComponent, UStaticMeshComponent)
public:
	/** Script event raised at the end of every registration, after the mesh's own. */
	UFUNCTION(BlueprintImplementableEvent)
	void BP_Registered();

	UHV_ConfigurableStaticMeshComponent();

	void OnRegister() override;
};

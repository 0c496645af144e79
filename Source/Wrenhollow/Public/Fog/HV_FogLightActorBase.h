#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UHV_FogLightComponent;

/** An actor that carries one fog light; script subclasses add the light under the plain scene root. */
UCLASS(Abstract, Blueprintable)
class WRENHOLLOW_API AHV_FogLightActorBase : public AActor
{
	DECLARE_UCLASS(AHV_FogLightActorBase, AActor)
public:
	AHV_FogLightActorBase();

	/** The actor's fog light; set by the script subclass, null until then. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced)
	UHV_FogLightComponent* FogLightComponent = nullptr;
};

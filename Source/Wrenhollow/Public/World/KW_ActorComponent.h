#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

/** An actor component with a script construction hook, raised once its properties are initialised. */
UCLASS(Config = Engine, Blueprintable)
class WRENHOLLOW_API UKW_ActorComponent : public UActorComponent
{
	DECLARE_UCLASS(UKW_ActorComponent, UActorComponent)
public:
	/** Script event raised at the end of PostInitProperties, for every object including the class default. */
	UFUNCTION(BlueprintImplementableEvent)
	void ConstructionScript();

	UKW_ActorComponent();

	void PostInitProperties() override;
};

// The component input bindings are made on; the player controller has one.
// The input layer adds action and axis bindings.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

UCLASS(Transient)
class ENGINE_API UInputComponent : public UActorComponent
{
	DECLARE_UCLASS(UInputComponent, UActorComponent)
};

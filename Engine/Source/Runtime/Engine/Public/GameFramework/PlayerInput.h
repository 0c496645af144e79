// The player's input state object, made by the player controller. The input
// layer adds mappings and axis values.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Config = Input, Transient)
class ENGINE_API UPlayerInput : public UObject
{
	DECLARE_UCLASS(UPlayerInput, UObject)
};

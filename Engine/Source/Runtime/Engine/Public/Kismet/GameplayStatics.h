// Script-callable access to the running game: the player, the framework
// objects of a world, slot saving and level travel. Every function takes a
// world-context object first and answers null, 0 or false when that object
// has no world.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UGameplayStatics, UBlueprintFunctionLibrary)
public:
};

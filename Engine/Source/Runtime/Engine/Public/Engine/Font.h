// A font asset; the canvas records which font a text was drawn with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class ENGINE_API UFont : public UObject
{
	DECLARE_UCLASS(UFont, UObject)
};

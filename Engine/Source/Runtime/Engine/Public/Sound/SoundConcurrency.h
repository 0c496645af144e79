// Concurrency settings shared by sounds: how many may play at once.
//
// Stand-in for the engine's USoundConcurrency: an asset that components and
// spawns refer to. No concurrency rule is enforced.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class ENGINE_API USoundConcurrency : public UObject
{
	DECLARE_UCLASS(USoundConcurrency, UObject)
};

// The query parameters the script library's traces share, for native code that
// sweeps the way a script trace does. Left out: the debug-drawing helpers.
#pragma once

#include "CollisionQueryParams.h"
#include "CoreMinimal.h"

class AActor;
class UObject;

/**
 * Tag and complexity as given, physical materials returned, face indices
 * unless the physics settings suppress the face remap table, ActorsToIgnore
 * ignored and, with bIgnoreSelf, the context object when it is an actor, else
 * the nearest actor among its outers.
 */
ENGINE_API FCollisionQueryParams ConfigureCollisionParams(FName TraceTag, bool bTraceComplex,
														  const TArray<AActor*>& ActorsToIgnore, bool bIgnoreSelf,
														  const UObject* WorldContextObject);

#pragma once

#include "CoreMinimal.h"

class AActor;

namespace HV
{
/** The location of the actor's root component; the origin for an actor without one. */
FVector ActorLocationOf(const AActor* Actor);

/**
 * The unit vector of Vector with the engine's two exact rules: a vector of
 * squared length exactly 1 is returned unchanged, one below 1e-8 as zero.
 */
FVector SafeUnitVector(const FVector& Vector);
} // namespace HV

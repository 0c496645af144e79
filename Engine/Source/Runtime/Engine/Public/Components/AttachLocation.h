// How the spawn functions (sounds, effects) place a new component against
// the component it is attached to.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class USceneComponent;

namespace AttachLocation
{
/**
 * Attaches Component to Parent at SocketName. For KeepWorldPosition,
 * Location and Rotation are the world placement, kept through the
 * attachment; otherwise the component snaps to the socket and they are its
 * offset from it.
 */
ENGINE_API void AttachWithLocation(USceneComponent* Component, USceneComponent* Parent, FName SocketName,
								   const FVector& Location, const FRotator& Rotation,
								   EAttachLocation::Type LocationType);
} // namespace AttachLocation

/*
 * Attaches a component to a parent, reading the given location either as a world position to keep
 * or as an offset from the socket.
 */
#include "Components/AttachLocation.h"

#include "Components/SceneComponent.h"

namespace AttachLocation
{
void AttachWithLocation(USceneComponent* Component, USceneComponent* Parent, FName SocketName, const FVector& Location,
						const FRotator& Rotation, EAttachLocation::Type LocationType)
{
	if (LocationType == EAttachLocation::KeepWorldPosition)
	{
		Component->SetWorldLocationAndRotation(Location, Rotation);
		Component->AttachToComponent(Parent, FAttachmentTransformRules::KeepWorldTransform, SocketName);
		return;
	}
	Component->AttachToComponent(Parent, FAttachmentTransformRules::SnapToTargetNotIncludingScale, SocketName);
	// Set after the snap, which would otherwise overwrite the offset.
	Component->SetRelativeLocationAndRotation(Location, Rotation);
}
} // namespace AttachLocation

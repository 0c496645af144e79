// The base of the mesh components (static and skinned). Materials are the
// renderer's; this layer only places meshes in the component tree.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

UCLASS(Abstract)
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	DECLARE_UCLASS(UMeshComponent, UPrimitiveComponent)
};

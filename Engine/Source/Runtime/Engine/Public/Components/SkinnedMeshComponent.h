// The base of meshes deformed by bones. The animation layer adds the bones,
// poses and their update; here it only sits in the component hierarchy.
#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"

UCLASS(Abstract)
class ENGINE_API USkinnedMeshComponent : public UMeshComponent
{
	DECLARE_UCLASS(USkinnedMeshComponent, UMeshComponent)
};

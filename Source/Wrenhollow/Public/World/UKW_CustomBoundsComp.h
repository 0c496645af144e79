#pragma once

#include "Components/InstancedStaticMeshComponent.h"
#include "CoreMinimal.h"

/** An instanced static mesh that never ticks; its bounds are the instanced mesh's (every instance's). */
UCLASS(Config = Engine)
class WRENHOLLOW_API UUKW_CustomBoundsComp : public UInstancedStaticMeshComponent
{
	DECLARE_UCLASS(UUKW_CustomBoundsComp, UInstancedStaticMeshComponent)
public:
	UUKW_CustomBoundsComp();

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
};

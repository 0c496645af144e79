#pragma once

#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"

/** A skeletal mesh component that does not tick in the editor; at run time a plain skeletal mesh component. */
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class WRENHOLLOW_API UHV_NoEdTickSkeletalMeshComponent : public USkeletalMeshComponent
{
	DECLARE_UCLASS(UHV_NoEdTickSkeletalMeshComponent, USkeletalMeshComponent)
public:
	UHV_NoEdTickSkeletalMeshComponent();
};

// The skeletal mesh component of the animation-budget plug-in, which the
// game's enemies use for their character mesh.
//
// Models the engine plug-in's USkeletalMeshComponentBudgeted by name only:
// it behaves as a plain skeletal mesh component (no budget allocator runs).
#pragma once

#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"

UCLASS()
class ENGINE_API USkeletalMeshComponentBudgeted : public USkeletalMeshComponent
{
	DECLARE_UCLASS(USkeletalMeshComponentBudgeted, USkeletalMeshComponent)
};

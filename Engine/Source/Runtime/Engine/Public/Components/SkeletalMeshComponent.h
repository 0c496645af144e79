// A skeletal mesh in the world. The animation layer adds the animation
// instance, bone and socket transforms and the update flags.
#pragma once

#include "Components/SkinnedMeshComponent.h"
#include "CoreMinimal.h"

UCLASS(BlueprintType)
class ENGINE_API USkeletalMeshComponent : public USkinnedMeshComponent
{
	DECLARE_UCLASS(USkeletalMeshComponent, USkinnedMeshComponent)
};

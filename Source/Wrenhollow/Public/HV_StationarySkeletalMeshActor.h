#pragma once

#include "Animation/SkeletalMeshActor.h"
#include "CoreMinimal.h"

/**
 * A posed skeletal mesh that never animates: neither the actor nor its mesh
 * ticks, the skeleton is not updated, and the mesh casts no dynamic shadow
 * and occludes nothing. The mesh's tick is switched off again at BeginPlay,
 * whatever enabled it before.
 */
UCLASS()
class WRENHOLLOW_API AHV_StationarySkeletalMeshActor : public ASkeletalMeshActor
{
	DECLARE_UCLASS(AHV_StationarySkeletalMeshActor, ASkeletalMeshActor)
public:
	AHV_StationarySkeletalMeshActor();

	void BeginPlay() override;
};

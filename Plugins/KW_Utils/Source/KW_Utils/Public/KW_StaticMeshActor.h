#pragma once

#include "CoreMinimal.h"
#include "Engine/StaticMeshActor.h"

/**
 * A static-mesh actor that may join a garbage-collection cluster, with a
 * script switch: clustering stays possible only while the actor owns its
 * static mesh component alone.
 */
UCLASS(Config = Engine)
class KW_UTILS_API AKW_StaticMeshActor : public AStaticMeshActor
{
	DECLARE_UCLASS(AKW_StaticMeshActor, AStaticMeshActor)
public:
	/** bCanBeInCluster = bEnabled when the actor owns exactly one component; otherwise false. */
	UFUNCTION(BlueprintCallable)
	void SetClusteringEnabled(bool bEnabled);

	AKW_StaticMeshActor();
};

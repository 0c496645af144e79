#pragma once

#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"

/**
 * A static mesh that answers whether a point lies inside it, by counting the
 * mesh triangles a vertical segment up from the point crosses. Reads section 0
 * of level 0 (the mesh must allow CPU access) into a cache rebuilt whenever
 * the mesh changes through SetStaticMesh. The mesh's local space is used as
 * is: the component's transform is not applied to the point.
 */
UCLASS(Config = Engine)
class WRENHOLLOW_API UVolumeMesh : public UStaticMeshComponent
{
	DECLARE_UCLASS(UVolumeMesh, UStaticMeshComponent)
public:
	UVolumeMesh();

	bool SetStaticMesh(UStaticMesh* NewMesh) override;

protected:
	/** True when an odd number of triangles lie above Point (within 100000 units): the point is enclosed. */
	UFUNCTION(BlueprintCallable)
	bool IsPointInsideMesh(FVector Point);

private:
	/** Reads the mesh's triangles into the cache; leaves the cache as it was without a readable mesh. */
	void RefreshTriangleCache();
	bool HasReadableMesh() const;

	bool bCacheValid = false;
	/** Vertex positions of level 0, section 0, in the mesh's local space. */
	TArray<FVector> CachedVertices;
	/** Three corner indices into CachedVertices per triangle. */
	TArray<int32> CachedIndices;
};

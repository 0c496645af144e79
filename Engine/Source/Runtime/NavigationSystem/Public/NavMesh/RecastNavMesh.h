// A navigation mesh built with Recast and queried with Detour.
//
// The mesh is a grid of square tiles over the bounds of the geometry it was
// first built from; each tile is built on its own (heightfield, walkable
// filtering, erosion by the agent radius, regions, contours, polygons and a
// detail mesh), so a rebuild of a dirty area replaces only the tiles it
// touches. Navigation links become Detour off-mesh connections whose user id
// is the custom link id, so a straight path that crosses one carries the id
// on the point where the link starts. Paths are Detour's A* corridor turned
// into its straight path.
//
// Models the engine's ARecastNavMesh with its main build settings (engine
// names and defaults, in world units and degrees). Leaves out navigation
// areas and their costs, hierarchical (cluster) paths, tile caching and
// asynchronous building: a build runs on the calling thread.
#pragma once

#include "CoreMinimal.h"
#include "NavigationData.h"

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;

UCLASS()
class NAVIGATIONSYSTEM_API ARecastNavMesh : public ANavigationData
{
	DECLARE_UCLASS(ARecastNavMesh, ANavigationData)
public:
	/** Side of a voxel of the heightfield, in world units. */
	UPROPERTY(EditAnywhere)
	float CellSize = 19.0f;

	/** Height of a voxel of the heightfield, in world units. */
	UPROPERTY(EditAnywhere)
	float CellHeight = 10.0f;

	/** Side of a tile, in world units. */
	UPROPERTY(EditAnywhere)
	float TileSizeUU = 1000.0f;

	/** Steepest walkable slope, in degrees. */
	UPROPERTY(EditAnywhere)
	float AgentMaxSlope = 44.0f;

	/** Highest ledge the agent steps onto. */
	UPROPERTY(EditAnywhere)
	float AgentMaxStepHeight = 35.0f;

	/** Regions smaller than this (in cells) are dropped. */
	UPROPERTY(EditAnywhere)
	float MinRegionArea = 0.0f;

	/** Regions smaller than this (in cells) are merged into their neighbours. */
	UPROPERTY(EditAnywhere)
	float MergeRegionSize = 400.0f;

	/** How far a simplified contour may leave the raw one, in cells. */
	UPROPERTY(EditAnywhere)
	float MaxSimplificationError = 1.3f;

	/** Polygons visited at most by one path search; a longer search ends with a partial path. */
	UPROPERTY(EditAnywhere)
	int32 DefaultMaxSearchNodes = 2048;

	ARecastNavMesh();
	~ARecastNavMesh() override;

	bool IsNavigationBuilt() const override;
	void RebuildAll(const FNavigationGeometry& Geometry, const TArray<FNavigationLinkGeometry>& Links) override;
	FBox GetRebuildGatherBounds(const FBox& Area) const override;
	void RebuildAreas(const TArray<FBox>& Areas, const FNavigationGeometry& Geometry,
					  const TArray<FNavigationLinkGeometry>& Links) override;
	bool SetCustomLinkEnabled(uint32 CustomLinkId, bool bEnabled) override;
	FPathFindingResult FindPath(const FPathFindingQuery& Query) const override;
	bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent) const override;
	FBox GetBounds() const override { return MeshBounds; }

	/** The Detour mesh and a query object on it (null before a build); for tools and comparisons. */
	const dtNavMesh* GetRecastMesh() const;
	dtNavMeshQuery* GetRecastQuery() const;

	/** How many tiles hold polygons, and how many polygons they hold. */
	int32 GetNumBuiltTiles() const;
	int32 GetNumPolygons() const;

	/** How many tiles the last RebuildAll or RebuildAreas built. */
	int32 GetLastBuiltTileCount() const { return LastBuiltTileCount; }

private:
	struct FDetour;
	struct FTileGrid;

	/** Builds tile (X, Y) from Geometry and Links and puts it in the mesh; an empty tile only leaves. */
	void BuildTile(int32 X, int32 Y, const FNavigationGeometry& Geometry, const TArray<int32>& Triangles,
				   const TArray<FNavigationLinkGeometry>& Links);

	std::unique_ptr<FDetour> Detour;
	FBox MeshBounds;
	int32 LastBuiltTileCount = 0;
};

/*
 * Builds a tiled Detour navigation mesh from triangles and links, and answers projection and path
 * queries on it. RebuildAll lays out the tile grid, creates the mesh and query, then passes the
 * whole bounds to RebuildAreas, which picks tiles, sorts triangles among them and calls BuildTile
 * for each. Later partial rebuilds enter at RebuildAreas and keep the grid. All of this state sits
 * in one FDetour, and without it queries fail and partial rebuilds do nothing. Points are
 * converted to Recast space on the way in and back on the way out.
 */
#include "NavMesh/RecastNavMesh.h"

#include "NavLinkCustomInterface.h"
#include "NavMesh/NavigationGeometry.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>

IMPLEMENT_UCLASS(ARecastNavMesh, "/Script/NavigationSystem")
{
	using ThisClass = ARecastNavMesh;
	Builder.Property(TEXT("CellSize"), &ThisClass::CellSize, CPF_Edit);
	Builder.Property(TEXT("CellHeight"), &ThisClass::CellHeight, CPF_Edit);
	Builder.Property(TEXT("TileSizeUU"), &ThisClass::TileSizeUU, CPF_Edit);
	Builder.Property(TEXT("AgentMaxSlope"), &ThisClass::AgentMaxSlope, CPF_Edit);
	Builder.Property(TEXT("AgentMaxStepHeight"), &ThisClass::AgentMaxStepHeight, CPF_Edit);
	Builder.Property(TEXT("MinRegionArea"), &ThisClass::MinRegionArea, CPF_Edit);
	Builder.Property(TEXT("MergeRegionSize"), &ThisClass::MergeRegionSize, CPF_Edit);
	Builder.Property(TEXT("MaxSimplificationError"), &ThisClass::MaxSimplificationError, CPF_Edit);
	Builder.Property(TEXT("DefaultMaxSearchNodes"), &ThisClass::DefaultMaxSearchNodes, CPF_Edit);
}

namespace
{
// Recast works with Y up: world (X, Y, Z) is (X, Z, -Y) there, a rotation,
// so triangles keep their winding and upward faces stay walkable.
void ToRecast(const FVector& Point, float* Out)
{
	Out[0] = Point.X;
	Out[1] = Point.Z;
	Out[2] = -Point.Y;
}

FVector FromRecast(const float* Point)
{
	return FVector(Point[0], -Point[2], Point[1]);
}

void ToRecastExtent(const FVector& Extent, float* Out)
{
	// Half-sizes have no direction, so the axes swap as in ToRecast but the sign is dropped.
	Out[0] = FMath::Abs(Extent.X);
	Out[1] = FMath::Abs(Extent.Z);
	Out[2] = FMath::Abs(Extent.Y);
}

/** Polygon flags the filter tests. */
enum EPolyFlag : unsigned short
{
	PolyFlag_Walk = 1 << 0,
	PolyFlag_Link = 1 << 1,
	PolyFlag_Disabled = 1 << 2,
};

// Detour's own limit per polygon; a larger value makes dtCreateNavMeshData fail.
constexpr int32 MaxVertsPerPoly = 6;
// Detour cuts a longer corridor off at this length, and FindPath then treats the route as partial.
constexpr int32 MaxCorridorPolys = 1024;
/** Detour refuses a mesh whose references leave fewer salt bits than this. */
constexpr int32 RefBitsForTilesAndPolys = 22;

template <typename T, void (*Free)(T*)>
struct TRecastDeleter
{
	// The free function is part of the type, so each early return in BuildTile releases its Recast
	// objects with the matching call.
	void operator()(T* Object) const { Free(Object); }
};
template <typename T, void (*Free)(T*)>
using TRecastPtr = std::unique_ptr<T, TRecastDeleter<T, Free>>;

bool IsWithinTile(const float* Point, const float* TileMin, const float* TileMax)
{
	// The minimum edge is inside and the maximum edge outside, so a point on a shared edge belongs
	// to one tile. Height is not tested.
	return Point[0] >= TileMin[0] && Point[0] < TileMax[0] && Point[2] >= TileMin[2] && Point[2] < TileMax[2];
}
} // namespace

struct ARecastNavMesh::FDetour
{
	~FDetour()
	{
		// The query points into the mesh, so it goes first. Both calls accept null, which covers a
		// setup that failed halfway.
		dtFreeNavMeshQuery(Query);
		dtFreeNavMesh(Mesh);
	}

	dtNavMesh* Mesh = nullptr;
	dtNavMeshQuery* Query = nullptr;
	dtQueryFilter Filter;
	/** The grid in Recast space: the corner of tile (0, 0) and the tile side. */
	float Origin[3] = {0.0f, 0.0f, 0.0f};
	float TileSize = 0.0f;
	int32 TilesX = 0;
	int32 TilesY = 0;
	/** The height range tiles rasterise, in Recast space. */
	float MinHeight = 0.0f;
	float MaxHeight = 0.0f;
	/** The geometry's vertices in Recast space, for the build in progress. */
	TArray<float> Vertices;

	/** Calls Visit with the key (Y * TilesX + X) of every tile that the Recast-space rectangle, grown by Border, touches. */
	template <typename FVisit>
	void ForEachTileUnder(float MinX, float MinZ, float MaxX, float MaxZ, float Border, FVisit&& Visit) const
	{
		// Clamping to the grid leaves an empty loop for a rectangle wholly outside it. With tiles
		// of 1000, a border of 100 and X from 950 to 1950 past the origin, columns 0 (850 / 1000)
		// to 2 (2050 / 1000) are visited.
		const int32 X0 = FMath::Max(0, FMath::FloorToInt((MinX - Border - Origin[0]) / TileSize));
		const int32 X1 = FMath::Min(TilesX - 1, FMath::FloorToInt((MaxX + Border - Origin[0]) / TileSize));
		const int32 Y0 = FMath::Max(0, FMath::FloorToInt((MinZ - Border - Origin[2]) / TileSize));
		const int32 Y1 = FMath::Min(TilesY - 1, FMath::FloorToInt((MaxZ + Border - Origin[2]) / TileSize));
		for (int32 Y = Y0; Y <= Y1; ++Y)
		{
			for (int32 X = X0; X <= X1; ++X)
			{
				Visit(Y * TilesX + X);
			}
		}
	}

	// Query buffers, reused by every path on the game thread.
	TArray<dtPolyRef> Corridor;
	TArray<float> StraightPoints;
	TArray<unsigned char> StraightFlags;
	TArray<dtPolyRef> StraightRefs;
};

ARecastNavMesh::ARecastNavMesh() = default;
// Defined here, where FDetour is a complete type, because the owning pointer has to delete it.
ARecastNavMesh::~ARecastNavMesh() = default;

bool ARecastNavMesh::IsNavigationBuilt() const
{
	return Detour != nullptr;
}

const dtNavMesh* ARecastNavMesh::GetRecastMesh() const
{
	return Detour != nullptr ? Detour->Mesh : nullptr;
}

dtNavMeshQuery* ARecastNavMesh::GetRecastQuery() const
{
	return Detour != nullptr ? Detour->Query : nullptr;
}

int32 ARecastNavMesh::GetNumBuiltTiles() const
{
	int32 Count = 0;
	const dtNavMesh* const Mesh = GetRecastMesh();
	for (int32 Index = 0; Mesh != nullptr && Index < Mesh->getMaxTiles(); ++Index)
	{
		const dtMeshTile* const Tile = Mesh->getTile(Index);
		// A slot without a header holds no tile.
		Count += Tile->header != nullptr && Tile->header->polyCount > 0 ? 1 : 0;
	}
	return Count;
}

int32 ARecastNavMesh::GetNumPolygons() const
{
	int32 Count = 0;
	const dtNavMesh* const Mesh = GetRecastMesh();
	for (int32 Index = 0; Mesh != nullptr && Index < Mesh->getMaxTiles(); ++Index)
	{
		const dtMeshTile* const Tile = Mesh->getTile(Index);
		// Detour's count includes one polygon for each link stored in the tile.
		Count += Tile->header != nullptr ? Tile->header->polyCount : 0;
	}
	return Count;
}

void ARecastNavMesh::RebuildAll(const FNavigationGeometry& Geometry, const TArray<FNavigationLinkGeometry>& Links)
{
	// The old mesh goes first, so empty geometry or a failed setup leaves no navigation instead of
	// an outdated one.
	Detour.reset();
	MeshBounds = FBox();
	LastBuiltTileCount = 0;
	if (Geometry.NumTriangles() == 0 || CellSize <= 0.0f || CellHeight <= 0.0f)
	{
		return;
	}

	auto NewDetour = std::make_unique<FDetour>();
	// Tiles must be a whole number of cells, so the size is rounded down: 1000 units with cells of
	// 19 give 52 cells and a real tile side of 988.
	const int32 TileCells = FMath::Max(1, int32(TileSizeUU / CellSize));
	NewDetour->TileSize = float(TileCells) * CellSize;
	float Min[3];
	float Max[3];
	ToRecast(Geometry.Bounds.Min, Min);
	ToRecast(Geometry.Bounds.Max, Max);
	// -Y of the world is +Z in Recast: the corners swap on that axis.
	Swap(Min[2], Max[2]);
	NewDetour->Origin[0] = Min[0];
	NewDetour->Origin[1] = Min[1];
	NewDetour->Origin[2] = Min[2];
	NewDetour->MinHeight = Min[1];
	NewDetour->MaxHeight = Max[1] + NavDataConfig.AgentHeight;
	// Rounds up so that the last, partly filled tile is kept; geometry without width still gets
	// one tile.
	NewDetour->TilesX = FMath::Max(1, int32(std::ceil((Max[0] - Min[0]) / NewDetour->TileSize)));
	NewDetour->TilesY = FMath::Max(1, int32(std::ceil((Max[2] - Min[2]) / NewDetour->TileSize)));

	const uint32 MaxTiles = uint32(NewDetour->TilesX) * uint32(NewDetour->TilesY);
	const int32 TileBits = int32(dtIlog2(dtNextPow2(MaxTiles)));
	// Tiles and polygons share the bits of a reference. For example, 300 tiles round up to 512 and
	// take 9 bits, leaving 13 bits or 8192 polygons per tile; up to 64 tiles leave the full 16.
	const int32 PolyBits = FMath::Min(16, RefBitsForTilesAndPolys - TileBits);
	// Reached above 16384 tiles, when the tile index takes more than 14 of the 22 bits.
	if (PolyBits < 8)
	{
		UE_LOG(LogNavigation, Error, TEXT("%s: %u tiles are too many for one navigation mesh; raise TileSizeUU."),
			   *GetName(), MaxTiles);
		return;
	}
	dtNavMeshParams Params{};
	dtVcopy(Params.orig, NewDetour->Origin);
	Params.tileWidth = NewDetour->TileSize;
	Params.tileHeight = NewDetour->TileSize;
	Params.maxTiles = int32(MaxTiles);
	Params.maxPolys = 1 << PolyBits;
	NewDetour->Mesh = dtAllocNavMesh();
	NewDetour->Query = dtAllocNavMeshQuery();
	if (NewDetour->Mesh == nullptr || NewDetour->Query == nullptr || dtStatusFailed(NewDetour->Mesh->init(&Params)) ||
		dtStatusFailed(NewDetour->Query->init(NewDetour->Mesh, FMath::Max(1, DefaultMaxSearchNodes))))
	{
		UE_LOG(LogNavigation, Error, TEXT("%s: the navigation mesh could not be set up."), *GetName());
		return;
	}
	// A polygon passes when it has at least one included flag and no excluded one, so a disabled
	// link is refused although it keeps its link flag.
	NewDetour->Filter.setIncludeFlags(PolyFlag_Walk | PolyFlag_Link);
	NewDetour->Filter.setExcludeFlags(PolyFlag_Disabled);
	// Handed over only after setup has succeeded; RebuildAreas below returns at once while Detour
	// is null.
	Detour = std::move(NewDetour);
	MeshBounds = Geometry.Bounds;

	TArray<FBox> Everything;
	Everything.Add(Geometry.Bounds);
	RebuildAreas(Everything, Geometry, Links);
}

FBox ARecastNavMesh::GetRebuildGatherBounds(const FBox& Area) const
{
	if (Detour == nullptr || !Area.IsValid)
	{
		return FBox();
	}
	// Geometry up to a border of the tiles under the area shapes them.
	const float Border = (FMath::CeilToFloat(NavDataConfig.AgentRadius / CellSize) + 3.0f) * CellSize;
	// A tile touched by the area's border can reach almost one tile side further, and its own
	// border lies beyond that. With a tile side of 988 and a border of 95, geometry is needed up
	// to 1178 units away.
	const FBox Reach = Area.ExpandBy(FVector(Detour->TileSize + 2.0f * Border, Detour->TileSize + 2.0f * Border, 0.0f));
	// Tiles are full-height columns, so replacing one needs everything above and below the area
	// too.
	return FBox(FVector(Reach.Min.X, Reach.Min.Y, -MAX_FLT), FVector(Reach.Max.X, Reach.Max.Y, MAX_FLT));
}

void ARecastNavMesh::RebuildAreas(const TArray<FBox>& Areas, const FNavigationGeometry& Geometry,
								  const TArray<FNavigationLinkGeometry>& Links)
{
	LastBuiltTileCount = 0;
	if (Detour == nullptr)
	{
		return;
	}
	FDetour& D = *Detour;
	// This border must equal Config.borderSize in BuildTile; if it were smaller, triangles within
	// a tile's margin would be missed.
	const int32 WalkableRadius = FMath::CeilToInt(NavDataConfig.AgentRadius / CellSize);
	const float Border = float(WalkableRadius + 3) * CellSize;

	// The tiles an area touches, its border included (erosion reaches that far).
	TSet<int32> Tiles;
	for (const FBox& Area : Areas)
	{
		if (!Area.IsValid)
		{
			continue;
		}
		float Min[3];
		float Max[3];
		ToRecast(Area.Min, Min);
		ToRecast(Area.Max, Max);
		// As in RebuildAll, negating Y has swapped the minimum and maximum on this axis.
		Swap(Min[2], Max[2]);
		D.ForEachTileUnder(Min[0], Min[2], Max[0], Max[2], Border, [&Tiles](int32 Key) { Tiles.Add(Key); });
	}
	if (Tiles.Num() == 0)
	{
		return;
	}

	// Converted once for all tiles and kept in the order of Geometry.Vertices, so the triangle
	// indices fit both arrays.
	D.Vertices.SetNumUninitialized(Geometry.Vertices.Num() * 3);
	for (int32 Index = 0; Index < Geometry.Vertices.Num(); ++Index)
	{
		ToRecast(Geometry.Vertices[Index], &D.Vertices[Index * 3]);
		// The range only widens, so a partial rebuild can take in geometry above or below what the
		// first build saw.
		D.MinHeight = FMath::Min(D.MinHeight, D.Vertices[Index * 3 + 1]);
		D.MaxHeight = FMath::Max(D.MaxHeight, D.Vertices[Index * 3 + 1] + NavDataConfig.AgentHeight);
	}

	// Each triangle goes to every wanted tile its footprint (plus the border) covers.
	TMap<int32, TArray<int32>> TrianglesOfTile;
	for (int32 Triangle = 0; Triangle < Geometry.NumTriangles(); ++Triangle)
	{
		float Min[2] = {MAX_FLT, MAX_FLT};
		float Max[2] = {-MAX_FLT, -MAX_FLT};
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const float* const Vertex = &D.Vertices[Geometry.Indices[Triangle * 3 + Corner] * 3];
			Min[0] = FMath::Min(Min[0], Vertex[0]);
			Max[0] = FMath::Max(Max[0], Vertex[0]);
			Min[1] = FMath::Min(Min[1], Vertex[2]);
			Max[1] = FMath::Max(Max[1], Vertex[2]);
		}
		D.ForEachTileUnder(Min[0], Min[1], Max[0], Max[1], Border,
						   [&](int32 Key)
						   {
							   // Geometry may reach past the tiles being rebuilt; tiles outside
							   // the set keep their present data.
							   if (Tiles.Contains(Key))
							   {
								   TrianglesOfTile.FindOrAdd(Key).Add(Triangle);
							   }
						   });
	}

	static const TArray<int32> NoTriangles;
	for (const int32 Key : Tiles)
	{
		const TArray<int32>* const Triangles = TrianglesOfTile.Find(Key);
		// Undoes the key: with 10 columns, key 23 is X = 3, Y = 2. A tile without triangles is
		// still passed on, so that its old content is removed.
		BuildTile(Key % D.TilesX, Key / D.TilesX, Geometry, Triangles != nullptr ? *Triangles : NoTriangles, Links);
		// Counts each tile processed, even one that ends up without polygons.
		++LastBuiltTileCount;
	}
	D.Vertices.Empty();
}

void ARecastNavMesh::BuildTile(int32 X, int32 Y, const FNavigationGeometry& Geometry, const TArray<int32>& Triangles,
							   const TArray<FNavigationLinkGeometry>& Links)
{
	FDetour& D = *Detour;
	// The old tile goes first because Detour does not accept a second one in the same place. From
	// here on, each early return leaves this spot empty. A reference of 0, for a spot with no
	// tile, is simply refused.
	D.Mesh->removeTile(D.Mesh->getTileRefAt(X, Y, 0), nullptr, nullptr);

	rcConfig Config{};
	Config.cs = CellSize;
	Config.ch = CellHeight;
	Config.walkableSlopeAngle = AgentMaxSlope;
	// Recast counts in cells. Height and radius round up and the climb rounds down, so rounding
	// never lets the agent through a tighter gap or up a higher step: with cells 10 high, a height
	// of 144 needs 15 cells and a step of 35 allows 3.
	Config.walkableHeight = FMath::CeilToInt(NavDataConfig.AgentHeight / CellHeight);
	Config.walkableClimb = FMath::FloorToInt(AgentMaxStepHeight / CellHeight);
	Config.walkableRadius = FMath::CeilToInt(NavDataConfig.AgentRadius / CellSize);
	Config.maxEdgeLen = int32(1200.0f / CellSize);
	Config.maxSimplificationError = MaxSimplificationError;
	Config.minRegionArea = int32(MinRegionArea);
	Config.mergeRegionArea = int32(MergeRegionSize);
	Config.maxVertsPerPoly = MaxVertsPerPoly;
	Config.tileSize = int32(D.TileSize / CellSize);
	// The margin lets erosion and region building see the geometry just past the tile's edge, so
	// that neighbouring tiles meet.
	Config.borderSize = Config.walkableRadius + 3;
	// A tile of 52 cells with a border of 5 rasterises 62 by 62 cells.
	Config.width = Config.tileSize + Config.borderSize * 2;
	Config.height = Config.width;
	Config.detailSampleDist = CellSize * 6.0f;
	Config.detailSampleMaxError = CellHeight;

	float TileMin[3] = {D.Origin[0] + float(X) * D.TileSize, D.MinHeight, D.Origin[2] + float(Y) * D.TileSize};
	float TileMax[3] = {TileMin[0] + D.TileSize, D.MaxHeight, TileMin[2] + D.TileSize};
	dtVcopy(Config.bmin, TileMin);
	dtVcopy(Config.bmax, TileMax);
	// Only the rasterised bounds grow by the border. TileMin and TileMax stay exact for the link
	// test below, or a link near an edge would land in two tiles.
	Config.bmin[0] -= float(Config.borderSize) * CellSize;
	Config.bmin[2] -= float(Config.borderSize) * CellSize;
	Config.bmax[0] += float(Config.borderSize) * CellSize;
	Config.bmax[2] += float(Config.borderSize) * CellSize;

	// The links that start in this tile; Detour joins their far ends to other tiles.
	TArray<float> LinkVerts;
	TArray<float> LinkRadii;
	TArray<unsigned short> LinkFlags;
	TArray<unsigned char> LinkAreas;
	TArray<unsigned char> LinkDirections;
	TArray<unsigned int> LinkIds;
	for (const FNavigationLinkGeometry& Link : Links)
	{
		// Detour's one-way links run from start to end, so a right-to-left link is stored with its
		// ends exchanged and needs no direction of its own.
		const bool bRightToLeft = Link.Direction == 2;
		float Start[3];
		float End[3];
		ToRecast(bRightToLeft ? Link.Right : Link.Left, Start);
		ToRecast(bRightToLeft ? Link.Left : Link.Right, End);
		if (!IsWithinTile(Start, TileMin, TileMax))
		{
			continue;
		}
		LinkVerts.Append({Start[0], Start[1], Start[2], End[0], End[1], End[2]});
		LinkRadii.Add(Link.SnapRadius);
		// Disabled links are stored as well, so that SetCustomLinkEnabled can switch them on
		// without a rebuild.
		LinkFlags.Add(PolyFlag_Link | (Link.bEnabled ? 0 : PolyFlag_Disabled));
		LinkAreas.Add(0);
		LinkDirections.Add(Link.Direction == 0 ? DT_OFFMESH_CON_BIDIR : 0);
		// The id travels with the connection; SetCustomLinkEnabled searches by it and FindPath
		// copies it to the path point.
		LinkIds.Add(Link.CustomLinkId);
	}

	rcContext Context(false);
	TRecastPtr<rcPolyMesh, rcFreePolyMesh> PolyMesh(rcAllocPolyMesh());
	TRecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> DetailMesh(rcAllocPolyMeshDetail());
	bool bHasPolygons = false;
	if (Triangles.Num() > 0)
	{
		TRecastPtr<rcHeightfield, rcFreeHeightField> Solid(rcAllocHeightfield());
		if (!Solid || !rcCreateHeightfield(&Context, *Solid, Config.width, Config.height, Config.bmin, Config.bmax,
										   Config.cs, Config.ch))
		{
			return;
		}
		TArray<int32> TileIndices;
		TileIndices.Reserve(Triangles.Num() * 3);
		for (const int32 Triangle : Triangles)
		{
			// Only the indices are gathered for the tile; they still refer to the shared vertex
			// array.
			TileIndices.Append(&Geometry.Indices[Triangle * 3], 3);
		}
		TArray<unsigned char> Areas;
		// Zero is Recast's unwalkable area. The marking call raises only the triangles within the
		// slope limit, so steep ones are still rasterised as obstacles.
		Areas.SetNumZeroed(Triangles.Num());
		const int32 NumVertices = D.Vertices.Num() / 3;
		rcMarkWalkableTriangles(&Context, Config.walkableSlopeAngle, D.Vertices.GetData(), NumVertices,
								TileIndices.GetData(), Triangles.Num(), Areas.GetData());
		if (!rcRasterizeTriangles(&Context, D.Vertices.GetData(), NumVertices, TileIndices.GetData(), Areas.GetData(),
								  Triangles.Num(), *Solid, Config.walkableClimb))
		{
			return;
		}
		// The order matters. Low obstacles that can be stepped onto become walkable first, then
		// spans beside drops deeper than the climb are ruled out, then those without headroom. The
		// ledge filter has to be able to overrule the first one.
		rcFilterLowHangingWalkableObstacles(&Context, Config.walkableClimb, *Solid);
		rcFilterLedgeSpans(&Context, Config.walkableHeight, Config.walkableClimb, *Solid);
		rcFilterWalkableLowHeightSpans(&Context, Config.walkableHeight, *Solid);

		TRecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> Compact(rcAllocCompactHeightfield());
		TRecastPtr<rcContourSet, rcFreeContourSet> Contours(rcAllocContourSet());
		// Each step reads the result of the one before, and the chain stops at the first failure.
		// Erosion pulls the walkable area back by the agent's radius before regions form, so the
		// agent's centre can follow polygon edges. The border cells are kept out of the regions
		// and so get no polygons.
		if (!Compact || !Contours || !PolyMesh || !DetailMesh ||
			!rcBuildCompactHeightfield(&Context, Config.walkableHeight, Config.walkableClimb, *Solid, *Compact) ||
			!rcErodeWalkableArea(&Context, Config.walkableRadius, *Compact) ||
			!rcBuildDistanceField(&Context, *Compact) ||
			!rcBuildRegions(&Context, *Compact, Config.borderSize, Config.minRegionArea, Config.mergeRegionArea) ||
			!rcBuildContours(&Context, *Compact, Config.maxSimplificationError, Config.maxEdgeLen, *Contours) ||
			!rcBuildPolyMesh(&Context, *Contours, Config.maxVertsPerPoly, *PolyMesh) ||
			!rcBuildPolyMeshDetail(&Context, *PolyMesh, *Compact, Config.detailSampleDist,
								   Config.detailSampleMaxError, *DetailMesh))
		{
			UE_LOG(LogNavigation, Warning, TEXT("%s: tile (%d, %d) could not be built."), *GetName(), X, Y);
			return;
		}
		bHasPolygons = PolyMesh->npolys > 0;
		for (int32 Poly = 0; Poly < PolyMesh->npolys; ++Poly)
		{
			// Recast leaves these flags at zero, and the query filter would then reject the
			// polygon. The area is read here before the next line clears it.
			PolyMesh->flags[Poly] = PolyMesh->areas[Poly] == RC_WALKABLE_AREA ? PolyFlag_Walk : 0;
			PolyMesh->areas[Poly] = 0;
		}
	}
	if (!bHasPolygons)
	{
		// A tile without polygons is not added at all, and the links collected for it are dropped
		// too.
		return;
	}
	// Detour's vertex indices are 16 bits wide, and it refuses a tile with this many.
	if (PolyMesh->nverts >= 0xffff)
	{
		UE_LOG(LogNavigation, Warning, TEXT("%s: tile (%d, %d) has too many vertices; raise CellSize."), *GetName(), X, Y);
		return;
	}

	dtNavMeshCreateParams Params{};
	Params.verts = PolyMesh->verts;
	Params.vertCount = PolyMesh->nverts;
	Params.polys = PolyMesh->polys;
	Params.polyAreas = PolyMesh->areas;
	Params.polyFlags = PolyMesh->flags;
	Params.polyCount = PolyMesh->npolys;
	Params.nvp = PolyMesh->nvp;
	Params.detailMeshes = DetailMesh->meshes;
	Params.detailVerts = DetailMesh->verts;
	Params.detailVertsCount = DetailMesh->nverts;
	Params.detailTris = DetailMesh->tris;
	Params.detailTriCount = DetailMesh->ntris;
	// The link arrays run in parallel, six floats of ends per link, and must stay alive until
	// dtCreateNavMeshData has copied them.
	Params.offMeshConVerts = LinkVerts.GetData();
	Params.offMeshConRad = LinkRadii.GetData();
	Params.offMeshConFlags = LinkFlags.GetData();
	Params.offMeshConAreas = LinkAreas.GetData();
	Params.offMeshConDir = LinkDirections.GetData();
	Params.offMeshConUserID = LinkIds.GetData();
	Params.offMeshConCount = LinkIds.Num();
	// Detour takes the agent's sizes in world units, unlike the cell counts in Config.
	Params.walkableHeight = NavDataConfig.AgentHeight;
	Params.walkableRadius = NavDataConfig.AgentRadius;
	Params.walkableClimb = AgentMaxStepHeight;
	Params.tileX = X;
	Params.tileY = Y;
	Params.tileLayer = 0;
	// Recast has already taken the border off these bounds, whereas Config.bmin and Config.bmax
	// still include it.
	dtVcopy(Params.bmin, PolyMesh->bmin);
	dtVcopy(Params.bmax, PolyMesh->bmax);
	Params.cs = Config.cs;
	Params.ch = Config.ch;
	Params.buildBvTree = true;

	unsigned char* Data = nullptr;
	int32 DataSize = 0;
	if (!dtCreateNavMeshData(&Params, &Data, &DataSize))
	{
		UE_LOG(LogNavigation, Warning, TEXT("%s: tile (%d, %d) could not be built."), *GetName(), X, Y);
		return;
	}
	// With DT_TILE_FREE_DATA the mesh owns the data only once the tile has been added; after a
	// failure it must be freed here.
	if (dtStatusFailed(D.Mesh->addTile(Data, DataSize, DT_TILE_FREE_DATA, 0, nullptr)))
	{
		dtFree(Data);
	}
}

bool ARecastNavMesh::SetCustomLinkEnabled(uint32 CustomLinkId, bool bEnabled)
{
	if (Detour == nullptr || CustomLinkId == 0)
	{
		return false;
	}
	bool bFound = false;
	dtNavMesh& Mesh = *Detour->Mesh;
	for (int32 Index = 0; Index < Mesh.getMaxTiles(); ++Index)
	{
		// The cast selects the const overload, which is the public one.
		const dtMeshTile* const Tile = static_cast<const dtNavMesh&>(Mesh).getTile(Index);
		if (Tile->header == nullptr)
		{
			continue;
		}
		for (int32 Link = 0; Link < Tile->header->offMeshConCount; ++Link)
		{
			const dtOffMeshConnection& Connection = Tile->offMeshCons[Link];
			// The search goes on after a match, so every stored connection with this id is
			// switched.
			if (Connection.userId == CustomLinkId)
			{
				// The tile's base reference combined with the connection's polygon index gives the
				// reference of the link's own polygon.
				const dtPolyRef Ref = Mesh.getPolyRefBase(Tile) | dtPolyRef(Connection.poly);
				// This overwrites all flags, so the link flag is set again. The change takes
				// effect for the next query; a rebuild of the tile takes bEnabled from its Links
				// argument instead.
				Mesh.setPolyFlags(Ref, PolyFlag_Link | (bEnabled ? 0 : PolyFlag_Disabled));
				bFound = true;
			}
		}
	}
	return bFound;
}

bool ARecastNavMesh::ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent) const
{
	if (Detour == nullptr)
	{
		return false;
	}
	float Center[3];
	float HalfExtents[3];
	float Nearest[3];
	ToRecast(Point, Center);
	// INVALID_NAVEXTENT is a marker that asks for the default extent, not a size to search with.
	ToRecastExtent(Extent == INVALID_NAVEXTENT ? GetDefaultQueryExtent() : Extent, HalfExtents);
	dtPolyRef Ref = 0;
	// Detour reports success even when no polygon lies in the box, so the reference has to be
	// checked as well.
	if (dtStatusFailed(Detour->Query->findNearestPoly(Center, HalfExtents, &Detour->Filter, &Ref, Nearest)) || Ref == 0)
	{
		return false;
	}
	OutLocation = FNavLocation(FromRecast(Nearest), Ref);
	return true;
}

FPathFindingResult ARecastNavMesh::FindPath(const FPathFindingQuery& Query) const
{
	if (Detour == nullptr)
	{
		return FPathFindingResult(ENavigationQueryResult::Error);
	}
	FDetour& D = *Detour;
	float HalfExtents[3];
	ToRecastExtent(GetDefaultQueryExtent(), HalfExtents);
	float Start[3];
	float End[3];
	float StartOnMesh[3];
	float EndOnMesh[3];
	ToRecast(Query.StartLocation, Start);
	ToRecast(Query.EndLocation, End);
	dtPolyRef StartRef = 0;
	dtPolyRef EndRef = 0;
	// The status is not needed: both references start at 0 and stay so when nothing is found,
	// which the next check catches.
	D.Query->findNearestPoly(Start, HalfExtents, &D.Filter, &StartRef, StartOnMesh);
	D.Query->findNearestPoly(End, HalfExtents, &D.Filter, &EndRef, EndOnMesh);
	if (StartRef == 0 || EndRef == 0)
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}

	// Passing false keeps the allocation, so the buffer can be reused from one query to the next.
	D.Corridor.SetNumUninitialized(MaxCorridorPolys, false);
	int32 CorridorLength = 0;
	const dtStatus Status = D.Query->findPath(StartRef, EndRef, StartOnMesh, EndOnMesh, &D.Filter, D.Corridor.GetData(),
											  &CorridorLength, MaxCorridorPolys);
	if (dtStatusFailed(Status) || CorridorLength == 0)
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}
	// For an unreachable goal Detour still succeeds and returns the corridor to the closest
	// polygon it reached, so the last polygon tells whether the goal was met.
	const bool bPartial = D.Corridor[CorridorLength - 1] != EndRef;
	if (bPartial && !Query.bAllowPartialPaths)
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}
	if (bPartial)
	{
		// Moves the end onto the last polygon reached, so a partial path stops on the mesh and not
		// at the distant goal.
		D.Query->closestPointOnPoly(D.Corridor[CorridorLength - 1], EndOnMesh, EndOnMesh, nullptr);
	}

	// Sized from the corridor: 10 polygons give room for 22 points, with three floats each in
	// StraightPoints and one entry each in the flags and references.
	const int32 MaxStraight = CorridorLength * 2 + 2;
	D.StraightPoints.SetNumUninitialized(MaxStraight * 3, false);
	D.StraightFlags.SetNumUninitialized(MaxStraight, false);
	D.StraightRefs.SetNumUninitialized(MaxStraight, false);
	int32 NumStraight = 0;
	if (dtStatusFailed(D.Query->findStraightPath(StartOnMesh, EndOnMesh, D.Corridor.GetData(), CorridorLength,
												 D.StraightPoints.GetData(), D.StraightFlags.GetData(),
												 D.StraightRefs.GetData(), &NumStraight, MaxStraight)) ||
		NumStraight == 0)
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}

	FPathFindingResult Result(ENavigationQueryResult::Success);
	Result.Path = FNavigationPath::MakeRecycled();
	TArray<FNavPathPoint>& Points = Result.Path->GetPathPoints();
	Points.Reserve(NumStraight);
	for (int32 Index = 0; Index < NumStraight; ++Index)
	{
		FNavPathPoint& Point = Points.Emplace_GetRef(FromRecast(&D.StraightPoints[Index * 3]), D.StraightRefs[Index]);
		// Detour sets this flag on the point where a link begins, and the reference there is the
		// link's polygon, which makes the lookup possible.
		if ((D.StraightFlags[Index] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0)
		{
			const dtOffMeshConnection* const Connection = D.Mesh->getOffMeshConnectionByRef(D.StraightRefs[Index]);
			Point.CustomLinkId = Connection != nullptr ? Connection->userId : 0;
			Point.Flags |= ENavPathPointFlag::NavLink;
		}
	}
	// Detour gives the goal no polygon; it lies on the corridor's last one.
	Points.Last().NodeRef = D.Corridor[CorridorLength - 1];
	Points.Last().Flags |= ENavPathPointFlag::End;
	Result.Path->SetIsPartial(bPartial);
	Result.Path->SetNavigationDataUsed(this);
	Result.Path->SetQuerier(Query.Owner.Get());
	Result.Path->MarkReady();
	return Result;
}

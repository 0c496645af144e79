/*
 * Tests whether a point lies inside a static mesh by counting the triangles crossed by a segment
 * going straight up. Triangles are cached when the mesh is set, or on the first query if that has
 * not happened.
 */
#include "World/VolumeMesh.h"

#include "Engine/StaticMesh.h"
#include "KismetProceduralMeshLibrary.h"

namespace
{
/** How far up from the point the crossing segment reaches. */
constexpr float InsideTestReach = 100000.f;
} // namespace

IMPLEMENT_UCLASS(UVolumeMesh, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Function(TEXT("IsPointInsideMesh"), &UVolumeMesh::IsPointInsideMesh,
					 FUNC_BlueprintCallable | FUNC_Protected, {TEXT("Point")});
}

UVolumeMesh::UVolumeMesh()
{
	PrimaryComponentTick.bCanEverTick = false;
}

bool UVolumeMesh::SetStaticMesh(UStaticMesh* NewMesh)
{
	const bool bChanged = Super::SetStaticMesh(NewMesh);
	// Cleared first because the refresh returns early for an unreadable mesh, and the old mesh's
	// triangles must not stay valid.
	bCacheValid = false;
	RefreshTriangleCache();
	return bChanged;
}

bool UVolumeMesh::HasReadableMesh() const
{
	return GetStaticMesh() != nullptr && GetStaticMesh()->bAllowCPUAccess;
}

void UVolumeMesh::RefreshTriangleCache()
{
	if (!HasReadableMesh())
	{
		return;
	}
	TArray<FVector> Normals;
	TArray<FVector2D> UVs;
	TArray<FProcMeshTangent> Tangents;
	// Only section 0 of LOD 0 is read, so the closed surface has to be in that section.
	UKismetProceduralMeshLibrary::GetSectionFromStaticMesh(GetStaticMesh(), 0, 0, CachedVertices, CachedIndices,
														   Normals, UVs, Tangents);
	bCacheValid = true;
}

bool UVolumeMesh::IsPointInsideMesh(FVector Point)
{
	if (!bCacheValid)
	{
		RefreshTriangleCache();
	}
	if (!bCacheValid || !HasReadableMesh() || CachedIndices.Num() % 3 != 0)
	{
		return false;
	}
	// No transform is applied, so Point must be in the mesh's local space.
	const FVector Top = Point + FVector(0.f, 0.f, InsideTestReach);
	int32 Crossings = 0;
	for (int32 Corner = 0; Corner < CachedIndices.Num(); Corner += 3)
	{
		FVector Hit;
		FVector Normal;
		Crossings += FMath::SegmentTriangleIntersection(Point, Top, CachedVertices[CachedIndices[Corner]],
														CachedVertices[CachedIndices[Corner + 1]],
														CachedVertices[CachedIndices[Corner + 2]], Hit, Normal)
						 ? 1
						 : 0;
	}
	// An odd count means inside: from within a closed box the segment crosses the top once, from
	// below it crosses bottom and top, 2.
	return Crossings % 2 == 1;
}

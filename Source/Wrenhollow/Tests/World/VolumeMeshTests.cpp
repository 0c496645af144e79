#include "Engine/StaticMesh.h"
#include "World/VolumeMesh.h"
#include "WrenhollowTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// A closed box from -Extent to +Extent as one section of twelve triangles;
// Sections adds empty sections before it (so the box is not section 0).
UStaticMesh* MakeBoxMesh(float Extent, bool bAllowCPUAccess = true, int32 EmptySectionsFirst = 0)
{
	UStaticMesh* const Mesh = NewObject<UStaticMesh>();
	Mesh->bAllowCPUAccess = bAllowCPUAccess;
	Mesh->RenderData = MakeUnique<FStaticMeshRenderData>();
	FStaticMeshLODResources& LOD = Mesh->RenderData->AddLOD();
	TArray<FVector> Corners;
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		Corners.Add(
			FVector(Corner & 1 ? Extent : -Extent, Corner & 2 ? Extent : -Extent, Corner & 4 ? Extent : -Extent));
	}
	LOD.VertexBuffers.PositionVertexBuffer.Init(Corners);
	// Two triangles per face, corners numbered by their bits (x = 1, y = 2, z = 4).
	LOD.IndexBuffer.SetIndices(TArray<uint32>{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
											  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5},
							   EIndexBufferStride::AutoDetect);
	for (int32 Empty = 0; Empty < EmptySectionsFirst; ++Empty)
	{
		LOD.Sections.Add({0, 0, 0, 0, 0});
	}
	LOD.Sections.Add({0, 0, 12, 0, 7});
	Mesh->SetBounds(FBox(FVector(-Extent), FVector(Extent)));
	return Mesh;
}

class VolumeMeshTest : public testing::Test
{
protected:
	/** Asks as a script subclass would: the function is protected. */
	bool IsInside(UVolumeMesh* Volume, const FVector& Point)
	{
		struct
		{
			FVector Point;
			bool ReturnValue;
		} Parms{Point, false};
		Volume->ProcessEvent(Volume->FindFunction(TEXT("IsPointInsideMesh")), &Parms);
		return Parms.ReturnValue;
	}

	FWrenhollowTestWorld Test;
	UVolumeMesh* const Volume = NewObject<UVolumeMesh>(Test.SpawnPost(FVector::ZeroVector));
};

TEST_F(VolumeMeshTest, PointsAreInsideWhenAnOddNumberOfTrianglesLieAbove)
{
	EXPECT_FALSE(Volume->PrimaryComponentTick.bCanEverTick);
	ASSERT_TRUE(Volume->SetStaticMesh(MakeBoxMesh(100.f)));
	struct FCase
	{
		FVector Point;
		bool bInside;
	};
	const FCase Cases[] = {
		{FVector(13.f, -27.f, 5.f), true},	   // inside: the top face alone
		{FVector(90.f, 80.f, -95.f), true},	   // inside near a corner
		{FVector(13.f, -27.f, -300.f), false}, // below: bottom and top
		{FVector(13.f, -27.f, 300.f), false},  // above: nothing
		{FVector(300.f, 0.f, 0.f), false},	   // beside: nothing
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(IsInside(Volume, Case.Point), Case.bInside) << TCHAR_TO_UTF8(*Case.Point.ToString());
	}
	// The component's transform is not applied: the point is in the mesh's space.
	Volume->SetWorldLocation(FVector(1000.f, 0.f, 0.f));
	EXPECT_TRUE(IsInside(Volume, FVector(13.f, -27.f, 5.f)));
}

TEST_F(VolumeMeshTest, UnreadableOrMissingMeshesEncloseNothing)
{
	const FVector Inside(13.f, -27.f, 5.f);
	EXPECT_FALSE(IsInside(Volume, Inside)) << "no mesh";
	Volume->SetStaticMesh(MakeBoxMesh(100.f, false));
	EXPECT_FALSE(IsInside(Volume, Inside)) << "no CPU access";
	Volume->SetStaticMesh(MakeBoxMesh(100.f, true, 1));
	EXPECT_FALSE(IsInside(Volume, Inside)) << "section 0 has no triangles";

	// A readable box, then no mesh: the old cache answers no more.
	Volume->SetStaticMesh(MakeBoxMesh(100.f));
	ASSERT_TRUE(IsInside(Volume, Inside));
	Volume->SetStaticMesh(nullptr);
	EXPECT_FALSE(IsInside(Volume, Inside));
}

TEST_F(VolumeMeshTest, TheCacheFollowsMeshChangesAndFillsOnTheFirstReadableQuery)
{
	const FVector Between(0.f, 150.f, 3.f);
	Volume->SetStaticMesh(MakeBoxMesh(100.f));
	EXPECT_FALSE(IsInside(Volume, Between));
	UStaticMesh* const Larger = MakeBoxMesh(200.f);
	EXPECT_TRUE(Volume->SetStaticMesh(Larger));
	EXPECT_TRUE(IsInside(Volume, Between));
	EXPECT_FALSE(Volume->SetStaticMesh(Larger)) << "an unchanged mesh is refused";
	EXPECT_TRUE(IsInside(Volume, Between));

	// Set while unreadable, the box is read by the first query once it may be.
	UStaticMesh* const Locked = MakeBoxMesh(100.f, false);
	Volume->SetStaticMesh(Locked);
	Locked->bAllowCPUAccess = true;
	EXPECT_TRUE(IsInside(Volume, FVector(13.f, -27.f, 5.f)));
	EXPECT_FALSE(IsInside(Volume, Between));
}
} // namespace

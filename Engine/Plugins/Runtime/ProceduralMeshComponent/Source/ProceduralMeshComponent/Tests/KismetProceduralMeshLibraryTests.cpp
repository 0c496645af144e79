/*
 * Reads sections of a small hand-made mesh back through the library and compares the arrays with
 * known values. The failure cases each spoil a fresh copy of that mesh in one way and expect every
 * output to be empty. The fixture's arrays are reused between reads, which also shows that old
 * results do not survive.
 */
#include "Engine/StaticMesh.h"
#include "KismetProceduralMeshLibrary.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// One level of two sections over six vertices: section 0 is the triangle
// (0, 1, 2); section 1 is two triangles over vertices 5, 3 and 4.
UStaticMesh* MakeTwoSectionMesh()
{
	UStaticMesh* const Mesh = NewObject<UStaticMesh>();
	Mesh->bAllowCPUAccess = true;
	Mesh->RenderData = MakeUnique<FStaticMeshRenderData>();
	FStaticMeshLODResources& LOD = Mesh->RenderData->AddLOD();
	TArray<FVector> Positions;
	TArray<FVector> Normals;
	for (int32 Index = 0; Index < 6; ++Index)
	{
		// The x coordinate equals the vertex index, so a copied position tells which mesh vertex
		// it came from. Normals alternate: even vertices point along Z, odd ones along Y.
		Positions.Add(FVector(float(Index), 0.f, 0.f));
		Normals.Add(Index % 2 == 0 ? FVector(0.f, 0.f, 1.f) : FVector(0.f, 1.f, 0.f));
	}
	LOD.VertexBuffers.PositionVertexBuffer.Init(Positions);
	LOD.VertexBuffers.StaticMeshVertexBuffer.Init(Normals);
	LOD.IndexBuffer.SetIndices(TArray<uint32>{0, 1, 2, 5, 3, 4, 4, 3, 5}, EIndexBufferStride::AutoDetect);
	// Material, first index, triangle count, then lowest and highest vertex: section 0 takes
	// indices 0 to 2, section 1 takes 3 to 8.
	LOD.Sections.Add({0, 0, 1, 0, 2});
	LOD.Sections.Add({0, 3, 2, 3, 5});
	return Mesh;
}

class SectionReadTest : public testing::Test
{
protected:
	void Read(UStaticMesh* FromMesh, int32 LODIndex, int32 SectionIndex)
	{
		UKismetProceduralMeshLibrary::GetSectionFromStaticMesh(FromMesh, LODIndex, SectionIndex, Vertices, Triangles,
															   Normals, UVs, Tangents);
	}

	FTestEngine Engine;
	// Declared after Engine because members are initialised in order and the mesh is an object
	// that needs the engine running.
	UStaticMesh* const Mesh = MakeTwoSectionMesh();
	TArray<FVector> Vertices;
	TArray<int32> Triangles;
	TArray<FVector> Normals;
	TArray<FVector2D> UVs;
	TArray<FProcMeshTangent> Tangents;
};

TEST_F(SectionReadTest, ReadsTheSectionsVerticesInFirstUseOrderWithTrianglesIntoThem)
{
	Read(Mesh, 0, 1);
	EXPECT_EQ(Vertices, (TArray<FVector>{FVector(5.f, 0.f, 0.f), FVector(3.f, 0.f, 0.f), FVector(4.f, 0.f, 0.f)}));
	// The second triangle reuses the first one's vertices in reverse, so no vertex is added for
	// it.
	EXPECT_EQ(Triangles, (TArray<int32>{0, 1, 2, 2, 1, 0}));
	ASSERT_EQ(Normals.Num(), 3);
	// Output 0 is mesh vertex 5, which is odd; output 2 is mesh vertex 4, which is even.
	EXPECT_TRUE(Normals[0].Equals(FVector(0.f, 1.f, 0.f), 0.01f));
	EXPECT_TRUE(Normals[2].Equals(FVector(0.f, 0.f, 1.f), 0.01f));
	EXPECT_EQ(UVs.Num(), 3);
	EXPECT_EQ(Tangents.Num(), 3);

	Read(Mesh, 0, 0);
	EXPECT_EQ(Vertices.Num(), 3) << "a second read replaces the first";
	EXPECT_EQ(Triangles, (TArray<int32>{0, 1, 2}));
}

TEST_F(SectionReadTest, UnreadableMeshesAndMissingPartsGiveEmptyOutputs)
{
	struct FCase
	{
		const char* What;
		TFunction<void(UStaticMesh&)> Spoil;
		int32 LODIndex;
		int32 SectionIndex;
	};
	const FCase Cases[] = {
		{"no CPU access", [](UStaticMesh& M) { M.bAllowCPUAccess = false; }, 0, 0},
		{"no render data", [](UStaticMesh& M) { M.RenderData.Reset(); }, 0, 0},
		{"level out of range", [](UStaticMesh&) {}, 1, 0},
		{"negative level", [](UStaticMesh&) {}, -1, 0},
		{"section out of range", [](UStaticMesh&) {}, 0, 2},
		{"positions not kept on the CPU",
		 [](UStaticMesh& M) { M.RenderData->GetLOD(0).VertexBuffers.PositionVertexBuffer.Init({FVector()}, false); }, 0,
		 0},
		{"an index past the vertices",
		 [](UStaticMesh& M) {
			 // The mesh has six vertices, so 9 is out of range. Corners 0 and 1 are copied before
			 // it is met, which tests that partial output is discarded.
			 M.RenderData->GetLOD(0).IndexBuffer.SetIndices({0, 1, 9}, EIndexBufferStride::AutoDetect);
		 },
		 0, 0},
		{"a section past the index buffer",
		 [](UStaticMesh& M) { M.RenderData->GetLOD(0).Sections[1].NumTriangles = 3; }, 0, 1},
	};
	for (const FCase& Case : Cases)
	{
		Read(Mesh, 0, 1); // the outputs hold an earlier read
		// A new mesh for each case keeps one case's damage out of the next.
		UStaticMesh* const Spoilt = MakeTwoSectionMesh();
		Case.Spoil(*Spoilt);
		Read(Spoilt, Case.LODIndex, Case.SectionIndex);
		EXPECT_TRUE(Vertices.IsEmpty() && Triangles.IsEmpty() && Normals.IsEmpty() && UVs.IsEmpty() &&
					Tangents.IsEmpty())
			<< Case.What;
	}
	Read(nullptr, 0, 0);
	EXPECT_TRUE(Vertices.IsEmpty());
}

TEST(ProceduralMeshReflection, TypesRoundTripTheirProperties)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace

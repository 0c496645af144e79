/*
 * Checks how static mesh data is stored and what is derived from it: index width, CPU access to
 * positions, the precision of packed normals, area-weighted samplers and the choice of a detail
 * level. The sampler and level tests share one small two-section mesh whose areas are known.
 * Samplers are built from positions, indices and sections, so those must be in place before
 * InitAreaWeightedSamplers is called.
 */
#include "StaticMeshResources.h"

#include <gtest/gtest.h>

namespace
{
TEST(StaticMeshIndexBuffer, ChoosesSixteenBitsWhenEveryIndexFits)
{
	FRawStaticIndexBuffer Buffer;
	// 65535 is the largest value 16 bits can hold; one more, in the next call, switches the same
	// buffer to 32 bits.
	Buffer.SetIndices(TArray<uint32>{0, 1, 65535}, EIndexBufferStride::AutoDetect);
	EXPECT_FALSE(Buffer.Is32Bit());
	EXPECT_EQ(Buffer.Num(), 3);
	EXPECT_EQ(Buffer.GetIndex(2), 65535u);

	Buffer.SetIndices(TArray<uint32>{0, 65536}, EIndexBufferStride::AutoDetect);
	EXPECT_TRUE(Buffer.Is32Bit());
	EXPECT_EQ(Buffer.GetIndex(1), 65536u);

	// 7 would fit in 16 bits, so the width here comes from the forced stride alone.
	Buffer.SetIndices(TArray<uint32>{7}, EIndexBufferStride::Force32Bit);
	EXPECT_TRUE(Buffer.Is32Bit());
	EXPECT_EQ(Buffer.GetNumIndices(), 1);
	EXPECT_EQ(Buffer.GetIndex(0), 7u);
}

TEST(StaticMeshVertexBuffers, PositionsAreReadableOnlyWithCPUAccess)
{
	FPositionVertexBuffer Positions;
	Positions.Init(TArray<FVector>{FVector(1.f, 2.f, 3.f), FVector(4.f, 5.f, 6.f)});
	EXPECT_TRUE(Positions.GetAllowCPUAccess());
	EXPECT_EQ(Positions.GetNumVertices(), 2u);
	EXPECT_EQ(Positions.VertexPosition(1), FVector(4.f, 5.f, 6.f));

	// Without CPU access the vertex count is still known, but the data pointer is null.
	Positions.Init(TArray<FVector>{FVector(1.f, 2.f, 3.f)}, false);
	EXPECT_FALSE(Positions.GetAllowCPUAccess());
	EXPECT_EQ(Positions.GetNumVertices(), 1u);
	EXPECT_EQ(Positions.GetVertexData(), nullptr);
}

TEST(StaticMeshVertexBuffers, NormalsComeBackAtTheirStoredPrecision)
{
	const FVector Normal = FVector(0.3f, -0.5f, 0.812404f);
	FStaticMeshVertexBuffer Low;
	Low.Init(TArray<FVector>{Normal, FVector(1.f, -1.f, 0.f)});
	FStaticMeshVertexBuffer High;
	High.Init(TArray<FVector>{Normal}, true);
	EXPECT_TRUE(High.GetUseHighPrecisionTangentBasis());

	// 8 bits: trunc(0.3 * 127.5 + 127.5) = 165, read back as 165 / 127.5 - 1.
	EXPECT_FLOAT_EQ(Low.VertexTangentZ(0).X, 165.f / 127.5f - 1.f);
	// -0.5 * 127.5 + 127.5 = 63.75, which is cut to 63.
	EXPECT_FLOAT_EQ(Low.VertexTangentZ(0).Y, 63.f / 127.5f - 1.f);
	EXPECT_EQ(Low.VertexTangentZ(1), FVector(1.f, -1.f, 127.f / 127.5f - 1.f)) << "0 packs to 127, half a step low";
	const FVector HighNormal = High.VertexTangentZ(0);
	EXPECT_NEAR(HighNormal.X, 0.3f, 1.f / 32767.f);
	// 165 / 127.5 - 1 is about 0.2941, some 0.0059 away from 0.3, while a 16-bit step is about
	// 0.00003.
	EXPECT_GT(FMath::Abs(Low.VertexTangentZ(0).X - 0.3f), 1.f / 32767.f) << "8 bits are visibly coarser";
}

/** Section 0: a unit square as two triangles (area 1); section 1: one triangle of area 3. */
void BuildTwoSectionLOD(FStaticMeshLODResources& LOD, bool bCPUAccess = true)
{
	// Vertices 0 to 3 form the square. Vertices 4 to 6 form a right triangle with legs 3 and 2, so
	// its area is 3.
	LOD.VertexBuffers.PositionVertexBuffer.Init(
		TArray<FVector>{FVector(0.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f), FVector(1.f, 1.f, 0.f), FVector(0.f, 1.f, 0.f),
						FVector(0.f, 0.f, 5.f), FVector(3.f, 0.f, 5.f), FVector(0.f, 2.f, 5.f)},
		bCPUAccess);
	LOD.IndexBuffer.SetIndices(TArray<uint32>{0, 1, 2, 0, 2, 3, 4, 5, 6}, EIndexBufferStride::AutoDetect);
	LOD.Sections.Add(FStaticMeshSection{0, 0, 2, 0, 3});
	// This section starts at index 6, after the six indices of the square's two triangles, and
	// uses vertices 4 to 6.
	LOD.Sections.Add(FStaticMeshSection{1, 6, 1, 4, 6});
}

TEST(StaticMeshSamplers, SectionsAndTrianglesAreWeightedByArea)
{
	FStaticMeshRenderData RenderData;
	FStaticMeshLODResources& LOD = RenderData.AddLOD();
	BuildTwoSectionLOD(LOD);
	LOD.InitAreaWeightedSamplers();

	ASSERT_EQ(LOD.AreaWeightedSectionSamplers.Num(), 2);
	EXPECT_FLOAT_EQ(LOD.AreaWeightedSectionSamplers[0].GetTotalWeight(), 1.f);
	EXPECT_EQ(LOD.AreaWeightedSectionSamplers[0].GetNumEntries(), 2);
	EXPECT_FLOAT_EQ(LOD.AreaWeightedSectionSamplers[1].GetTotalWeight(), 3.f);
	EXPECT_EQ(LOD.AreaWeightedSampler.GetNumEntries(), 2);
	EXPECT_FLOAT_EQ(LOD.AreaWeightedSampler.GetTotalWeight(), 4.f);

	int32 SectionCounts[2] = {};
	constexpr int32 Steps = 200;
	for (int32 I = 0; I < Steps; ++I)
	{
		for (int32 J = 0; J < Steps; ++J)
		{
			// Section 1 holds 3 of the total area of 4, so it should get about 30000 of the 40000
			// draws.
			++SectionCounts[LOD.AreaWeightedSampler.GetEntryIndex((I + 0.5f) / Steps, (J + 0.5f) / Steps)];
		}
	}
	EXPECT_NEAR(SectionCounts[1] / float(Steps * Steps), 0.75f, 0.01f);
}

TEST(StaticMeshSamplers, PositionsHiddenFromTheCPUGiveEmptySamplers)
{
	FStaticMeshRenderData RenderData;
	FStaticMeshLODResources& LOD = RenderData.AddLOD();
	BuildTwoSectionLOD(LOD, false);
	LOD.InitAreaWeightedSamplers();
	// The array still has an element for the section, but that sampler has no entries.
	EXPECT_EQ(LOD.AreaWeightedSectionSamplers[0].GetNumEntries(), 0);
	EXPECT_EQ(LOD.AreaWeightedSampler.GetNumEntries(), 0);
}

TEST(StaticMeshRenderData, TheFirstValidLevelHasVerticesAndIsAtOrAfterTheMinimum)
{
	FStaticMeshRenderData RenderData;
	EXPECT_EQ(RenderData.GetFirstValidLODIdx(0), INDEX_NONE);
	RenderData.AddLOD();
	// Only level 1 gets vertices; levels 0 and 2 stay empty.
	BuildTwoSectionLOD(RenderData.AddLOD());
	RenderData.AddLOD();
	struct FCase
	{
		int32 MinIdx;
		int32 Expected;
	};
	// A minimum below 0 starts the search at the first level. From 2 on, no level with vertices is
	// left, and 9 lies past the last level.
	for (const FCase Case : {FCase{-3, 1}, FCase{0, 1}, FCase{1, 1}, FCase{2, INDEX_NONE}, FCase{9, INDEX_NONE}})
	{
		EXPECT_EQ(RenderData.GetFirstValidLODIdx(Case.MinIdx), Case.Expected) << Case.MinIdx;
	}
}
} // namespace

/*
 * Computes the weights for picking mesh surface by area: one sampler weighs the triangles of a
 * section, the other weighs the sections by the triangle samplers' totals. The section samplers
 * therefore have to be initialized first.
 */
#include "Rendering/StaticMeshSamplers.h"

#include "StaticMeshResources.h"

void FStaticMeshSectionAreaWeightedTriangleSampler::Init(const FStaticMeshLODResources* InOwner, int32 SectionIndex)
{
	// GetWeights reads Owner and Section, so both are set before Initialize.
	Owner = InOwner;
	Section = SectionIndex;
	Initialize();
}

float FStaticMeshSectionAreaWeightedTriangleSampler::GetWeights(TArray<float>& OutWeights)
{
	OutWeights.Reset();
	const FPositionVertexBuffer& Positions = Owner->VertexBuffers.PositionVertexBuffer;
	const FRawStaticIndexBuffer& Indices = Owner->IndexBuffer;
	// Without this test VertexPosition would fail its check when the positions were not kept for
	// the CPU.
	if (!Positions.GetAllowCPUAccess() || !Owner->Sections.IsValidIndex(Section))
	{
		return 0.f;
	}
	const FStaticMeshSection& MeshSection = Owner->Sections[Section];
	float Total = 0.f;
	for (uint32 Triangle = 0; Triangle < MeshSection.NumTriangles; ++Triangle)
	{
		const uint32 First = MeshSection.FirstIndex + Triangle * 3;
		float Area = 0.f;
		if (int64(First) + 2 < int64(Indices.GetNumIndices()))
		{
			const FVector& A = Positions.VertexPosition(Indices.GetIndex(First));
			const FVector& B = Positions.VertexPosition(Indices.GetIndex(First + 1));
			const FVector& C = Positions.VertexPosition(Indices.GetIndex(First + 2));
			// The cross product's length is the parallelogram's area: edges of 2 and 3 at a right
			// angle give 6, so the triangle has 3.
			Area = ((B - A) ^ (C - A)).Size() * 0.5f;
		}
		// A triangle past the end of the index buffer still adds a zero, which keeps entry numbers
		// equal to triangle numbers.
		OutWeights.Add(Area);
		Total += Area;
	}
	return Total;
}

void FStaticMeshAreaWeightedSectionSampler::Init(const FStaticMeshLODResources* InOwner)
{
	Owner = InOwner;
	Initialize();
}

float FStaticMeshAreaWeightedSectionSampler::GetWeights(TArray<float>& OutWeights)
{
	OutWeights.Reset();
	float Total = 0.f;
	for (const FStaticMeshSectionAreaWeightedTriangleSampler& SectionSampler : Owner->AreaWeightedSectionSamplers)
	{
		OutWeights.Add(SectionSampler.GetTotalWeight());
		Total += SectionSampler.GetTotalWeight();
	}
	return Total;
}

/*
 * Sets up a mesh LOD's area-weighted samplers and manages the list of LODs.
 */
#include "StaticMeshResources.h"

void FStaticMeshLODResources::InitAreaWeightedSamplers()
{
	AreaWeightedSectionSamplers.SetNum(Sections.Num());
	for (int32 SectionIndex = 0; SectionIndex < Sections.Num(); ++SectionIndex)
	{
		AreaWeightedSectionSamplers[SectionIndex].Init(this, SectionIndex);
	}
	AreaWeightedSampler.Init(this);
}

FStaticMeshLODResources& FStaticMeshRenderData::AddLOD()
{
	// Each LOD is allocated separately, so the reference outlives growth of the array.
	return *LODResources.Add_GetRef(MakeUnique<FStaticMeshLODResources>());
}

int32 FStaticMeshRenderData::GetFirstValidLODIdx(int32 MinIdx) const
{
	const int32 LODCount = LODResources.Num();
	// With 3 LODs, a MinIdx of 7 starts at 2; with none, the loop is skipped.
	for (int32 Index = FMath::Clamp(MinIdx, 0, FMath::Max(LODCount - 1, 0)); Index < LODCount; ++Index)
	{
		if (LODResources[Index]->GetNumVertices() > 0)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

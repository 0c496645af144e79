// Area-weighted samplers of a static mesh level of detail (alias method, see
// WeightedRandomSampler.h): one over the triangles of each section, weighted
// by triangle area, and one over the sections, weighted by each section's
// total area. Used to pick uniformly distributed points on the surface.
#pragma once

#include "CoreMinimal.h"
#include "WeightedRandomSampler.h"

struct FStaticMeshLODResources;

/** Triangles of one section by area; entry i is the section's i-th triangle. */
class ENGINE_API FStaticMeshSectionAreaWeightedTriangleSampler : public FWeightedRandomSampler
{
public:
	/** Builds the tables for section SectionIndex of InOwner (positions must be readable). */
	void Init(const FStaticMeshLODResources* InOwner, int32 SectionIndex);

	float GetWeights(TArray<float>& OutWeights) override;

private:
	const FStaticMeshLODResources* Owner = nullptr;
	int32 Section = 0;
};

/** Sections by total area; needs the section samplers built first. */
class ENGINE_API FStaticMeshAreaWeightedSectionSampler : public FWeightedRandomSampler
{
public:
	void Init(const FStaticMeshLODResources* InOwner);

	float GetWeights(TArray<float>& OutWeights) override;

private:
	const FStaticMeshLODResources* Owner = nullptr;
};

// The CPU-side render data of a static mesh: levels of detail, each with its
// sections, index buffer, vertex positions and normals, and the area-weighted
// samplers used for surface sampling. Left out: GPU resources, vertex
// factories, distance fields, ray tracing and mesh streaming.
#pragma once

#include "CoreMinimal.h"
#include "RawIndexBuffer.h"
#include "Rendering/PositionVertexBuffer.h"
#include "Rendering/StaticMeshSamplers.h"
#include "Rendering/StaticMeshVertexBuffer.h"

/** A run of triangles drawn with one material. */
struct FStaticMeshSection
{
	int32 MaterialIndex = 0;
	/** The first index of the run in the level's index buffer. */
	uint32 FirstIndex = 0;
	uint32 NumTriangles = 0;
	uint32 MinVertexIndex = 0;
	uint32 MaxVertexIndex = 0;
};

struct FStaticMeshVertexBuffers
{
	FPositionVertexBuffer PositionVertexBuffer;
	FStaticMeshVertexBuffer StaticMeshVertexBuffer;
};

/** One level of detail. */
struct ENGINE_API FStaticMeshLODResources
{
	FStaticMeshLODResources() = default;
	FStaticMeshLODResources(const FStaticMeshLODResources&) = delete;
	FStaticMeshLODResources& operator=(const FStaticMeshLODResources&) = delete;

	int32 GetNumVertices() const { return int32(VertexBuffers.PositionVertexBuffer.GetNumVertices()); }

	/** Builds the section samplers, then the sampler over the sections (positions must be readable). */
	void InitAreaWeightedSamplers();

	TArray<FStaticMeshSection> Sections;
	FStaticMeshVertexBuffers VertexBuffers;
	FRawStaticIndexBuffer IndexBuffer;
	FStaticMeshAreaWeightedSectionSampler AreaWeightedSampler;
	TArray<FStaticMeshSectionAreaWeightedTriangleSampler> AreaWeightedSectionSamplers;
};

/** Every level of detail of a mesh. */
class ENGINE_API FStaticMeshRenderData
{
public:
	/** Adds an empty level of detail at the end. */
	FStaticMeshLODResources& AddLOD();

	int32 GetNumLODs() const { return LODResources.Num(); }
	FStaticMeshLODResources& GetLOD(int32 Index) { return *LODResources[Index]; }
	const FStaticMeshLODResources& GetLOD(int32 Index) const { return *LODResources[Index]; }

	/**
	 * The first level at or after MinIdx (clamped into range) that has
	 * vertices; INDEX_NONE when there is none.
	 */
	int32 GetFirstValidLODIdx(int32 MinIdx) const;

	/** The first level the renderer may use; levels before it may be streamed out. */
	int32 CurrentFirstLODIdx = 0;

private:
	TArray<TUniquePtr<FStaticMeshLODResources>> LODResources;
};

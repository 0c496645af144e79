/*
 * Copies one section of a static mesh into plain arrays and exposes that to Blueprints. The
 * section is first looked up and bounds-checked, then its indices are walked and each mesh vertex
 * is copied once, on first use. A failure at either stage leaves all five outputs empty, so
 * callers can test any of them.
 */
#include "KismetProceduralMeshLibrary.h"

#include "Engine/StaticMesh.h"

IMPLEMENT_UCLASS(UKismetProceduralMeshLibrary, "/Script/ProceduralMeshComponent")
{
	Builder.Function(TEXT("GetSectionFromStaticMesh"), &UKismetProceduralMeshLibrary::GetSectionFromStaticMesh,
					 FUNC_BlueprintCallable,
					 {TEXT("InMesh"), TEXT("LODIndex"), TEXT("SectionIndex"), TEXT("Vertices"), TEXT("Triangles"),
					  TEXT("Normals"), TEXT("UVs"), TEXT("Tangents")});
}

namespace
{
/** The level's section, when the mesh's data may be read on the CPU and both exist. */
const FStaticMeshSection* FindReadableSection(const UStaticMesh* Mesh, int32 LODIndex, int32 SectionIndex,
											  const FStaticMeshLODResources*& OutLOD)
{
	// The order matters: each test guards the dereference in a later one.
	if (Mesh == nullptr || !Mesh->bAllowCPUAccess || Mesh->RenderData == nullptr || LODIndex < 0 ||
		LODIndex >= Mesh->RenderData->GetNumLODs())
	{
		return nullptr;
	}
	OutLOD = &Mesh->RenderData->GetLOD(LODIndex);
	if (SectionIndex < 0 || SectionIndex >= OutLOD->Sections.Num() ||
		OutLOD->VertexBuffers.PositionVertexBuffer.GetVertexData() == nullptr)
	{
		return nullptr;
	}
	const FStaticMeshSection& Section = OutLOD->Sections[SectionIndex];
	// Summed in 64 bits so that large values cannot wrap and slip past the check. With 9 indices,
	// a first index of 3 and 2 triangles end at 9 and fit; 3 triangles end at 12 and are refused.
	const uint64 EndIndex = uint64(Section.FirstIndex) + uint64(Section.NumTriangles) * 3;
	return EndIndex <= uint64(OutLOD->IndexBuffer.GetNumIndices()) ? &Section : nullptr;
}

void EmptySection(TArray<FVector>& Vertices, TArray<int32>& Triangles, TArray<FVector>& Normals, TArray<FVector2D>& UVs,
				  TArray<FProcMeshTangent>& Tangents)
{
	Vertices.Reset();
	Triangles.Reset();
	Normals.Reset();
	UVs.Reset();
	Tangents.Reset();
}
} // namespace

void UKismetProceduralMeshLibrary::GetSectionFromStaticMesh(UStaticMesh* InMesh, int32 LODIndex, int32 SectionIndex,
															TArray<FVector>& Vertices, TArray<int32>& Triangles,
															TArray<FVector>& Normals, TArray<FVector2D>& UVs,
															TArray<FProcMeshTangent>& Tangents)
{
	EmptySection(Vertices, Triangles, Normals, UVs, Tangents);
	const FStaticMeshLODResources* LOD = nullptr;
	const FStaticMeshSection* const Section = FindReadableSection(InMesh, LODIndex, SectionIndex, LOD);
	if (Section == nullptr)
	{
		return;
	}
	const FPositionVertexBuffer& Positions = LOD->VertexBuffers.PositionVertexBuffer;
	const FStaticMeshVertexBuffer& NormalBuffer = LOD->VertexBuffers.StaticMeshVertexBuffer;
	// Without a normal for every position, zero vectors are used instead of reading out of range.
	const bool bHasNormals = NormalBuffer.GetNumVertices() == Positions.GetNumVertices();

	// Mesh vertex index -> index in Vertices, made on first use.
	TMap<uint32, int32> Remap;
	for (uint32 Corner = 0; Corner < Section->NumTriangles * 3; ++Corner)
	{
		const uint32 MeshIndex = LOD->IndexBuffer.GetIndex(Section->FirstIndex + Corner);
		if (MeshIndex >= Positions.GetNumVertices())
		{
			// Earlier corners may already have been added, so the partial result is dropped.
			EmptySection(Vertices, Triangles, Normals, UVs, Tangents);
			return;
		}
		if (const int32* const Known = Remap.Find(MeshIndex))
		{
			Triangles.Add(*Known);
			continue;
		}
		// Indices 5, 3, 4, 4, 3, 5 become 0, 1, 2, 2, 1, 0. Each new vertex adds one entry to all
		// four vertex arrays, keeping them parallel.
		const int32 NewIndex = Vertices.Add(Positions.VertexPosition(MeshIndex));
		Normals.Add(bHasNormals ? NormalBuffer.VertexTangentZ(MeshIndex) : FVector::ZeroVector);
		UVs.Add(FVector2D(0.f, 0.f));
		Tangents.AddDefaulted();
		Remap.Add(MeshIndex, NewIndex);
		Triangles.Add(NewIndex);
	}
}

// The procedural mesh plug-in's script library, as far as reading a static
// mesh's section back goes. Models the engine's UKismetProceduralMeshLibrary;
// leaves out mesh generation, tangent calculation and slicing.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ProceduralMeshComponent.h"

class UStaticMesh;

UCLASS()
class PROCEDURALMESHCOMPONENT_API UKismetProceduralMeshLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKismetProceduralMeshLibrary, UBlueprintFunctionLibrary)
public:
	/**
	 * Reads section SectionIndex of level LODIndex of InMesh: the vertices the
	 * section uses, in the order its triangles first use them, and its
	 * triangles as indices into them. Normals come from the mesh; the render
	 * data keeps no texture coordinates or tangents, so those are zero and
	 * default. The outputs are emptied first and stay empty for no mesh, a
	 * mesh without CPU access, a missing level or section, or a section whose
	 * indices fall outside the level's vertices.
	 */
	UFUNCTION(BlueprintCallable)
	static void GetSectionFromStaticMesh(UStaticMesh* InMesh, int32 LODIndex, int32 SectionIndex,
										 TArray<FVector>& Vertices, TArray<int32>& Triangles, TArray<FVector>& Normals,
										 TArray<FVector2D>& UVs, TArray<FProcMeshTangent>& Tangents);
};

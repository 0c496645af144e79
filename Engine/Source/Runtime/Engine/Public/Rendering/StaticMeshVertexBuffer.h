// The vertex normals of a mesh level of detail, stored as the engine stores
// them: 8 bits per component (the default) or 16 bits with the high-precision
// tangent basis. VertexTangentZ reads a normal back at its stored precision.
// Left out: the other tangents, texture coordinates and the GPU buffer.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FStaticMeshVertexBuffer
{
public:
	/** Packs Normals at 8 or 16 bits per component. */
	void Init(const TArray<FVector>& Normals, bool bInUseHighPrecisionTangentBasis = false);

	uint32 GetNumVertices() const { return uint32(PackedNormals.Num()); }
	bool GetUseHighPrecisionTangentBasis() const { return bUseHighPrecisionTangentBasis; }

	/** The normal of VertexIndex as stored (not renormalised); below GetNumVertices. */
	FVector VertexTangentZ(uint32 VertexIndex) const;

private:
	struct FPackedNormal
	{
		uint16 X = 0;
		uint16 Y = 0;
		uint16 Z = 0;
	};

	TArray<FPackedNormal> PackedNormals;
	bool bUseHighPrecisionTangentBasis = false;
};

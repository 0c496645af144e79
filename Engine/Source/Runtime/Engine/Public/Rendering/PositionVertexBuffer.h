// The vertex positions of a mesh level of detail. The positions stay readable
// on the CPU only when the buffer was made with CPU access; otherwise
// GetVertexData is null, as for a cooked mesh whose data went to the GPU.
// Left out: the GPU buffer itself and streaming.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FPositionVertexBuffer
{
public:
	/** Copies Positions; bInNeedsCPUAccess keeps them readable. */
	void Init(const TArray<FVector>& Positions, bool bInNeedsCPUAccess = true);

	uint32 GetNumVertices() const { return NumVertices; }

	/** Whether the positions are readable on the CPU. */
	bool GetAllowCPUAccess() const { return bNeedsCPUAccess; }

	/** The positions, or null when they are not readable on the CPU. */
	const FVector* GetVertexData() const { return bNeedsCPUAccess ? Positions.GetData() : nullptr; }

	/** Position VertexIndex; only while readable, below GetNumVertices (a programming error otherwise). */
	const FVector& VertexPosition(uint32 VertexIndex) const;

private:
	TArray<FVector> Positions;
	uint32 NumVertices = 0;
	bool bNeedsCPUAccess = true;
};

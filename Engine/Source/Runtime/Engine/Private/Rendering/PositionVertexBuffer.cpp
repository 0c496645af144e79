/*
 * Keeps the vertex count always but the positions only when CPU access is asked for, so
 * VertexPosition may be called only in that case.
 */
#include "Rendering/PositionVertexBuffer.h"

void FPositionVertexBuffer::Init(const TArray<FVector>& InPositions, bool bInNeedsCPUAccess)
{
	NumVertices = uint32(InPositions.Num());
	bNeedsCPUAccess = bInNeedsCPUAccess;
	Positions = bInNeedsCPUAccess ? InPositions : TArray<FVector>();
}

const FVector& FPositionVertexBuffer::VertexPosition(uint32 VertexIndex) const
{
	check(bNeedsCPUAccess && VertexIndex < NumVertices);
	return Positions[int32(VertexIndex)];
}

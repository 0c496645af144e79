/*
 * Packs each normal's components from -1..1 into unsigned steps of 8 or 16 bits and unpacks them
 * on reading. Both directions use the one precision flag that Init stores, so it must not change
 * without repacking.
 */
#include "Rendering/StaticMeshVertexBuffer.h"

namespace
{
/** Half the number of steps of a component: 127.5 for 8 bits, 32767.5 for 16. */
float HalfRange(bool bHighPrecision)
{
	return bHighPrecision ? 32767.5f : 127.5f;
}

// In 8 bits, -1 gives 0, 1 gives 255, and 0 gives 127.5, cut to 127, which unpacks to about
// -0.004. The clamp keeps components outside -1..1 from wrapping around in the cast.
uint16 PackComponent(float Value, bool bHighPrecision)
{
	const float Half = HalfRange(bHighPrecision);
	const int32 Max = bHighPrecision ? 65535 : 255;
	return uint16(FMath::Clamp(FMath::TruncToInt(Value * Half + Half), 0, Max));
}

float UnpackComponent(uint16 Packed, bool bHighPrecision)
{
	return float(Packed) / HalfRange(bHighPrecision) - 1.f;
}
} // namespace

void FStaticMeshVertexBuffer::Init(const TArray<FVector>& Normals, bool bInUseHighPrecisionTangentBasis)
{
	bUseHighPrecisionTangentBasis = bInUseHighPrecisionTangentBasis;
	PackedNormals.Reset(Normals.Num());
	for (const FVector& Normal : Normals)
	{
		PackedNormals.Add(FPackedNormal{PackComponent(Normal.X, bUseHighPrecisionTangentBasis),
										PackComponent(Normal.Y, bUseHighPrecisionTangentBasis),
										PackComponent(Normal.Z, bUseHighPrecisionTangentBasis)});
	}
}

FVector FStaticMeshVertexBuffer::VertexTangentZ(uint32 VertexIndex) const
{
	check(VertexIndex < GetNumVertices());
	const FPackedNormal& Packed = PackedNormals[int32(VertexIndex)];
	return FVector(UnpackComponent(Packed.X, bUseHighPrecisionTangentBasis),
				   UnpackComponent(Packed.Y, bUseHighPrecisionTangentBasis),
				   UnpackComponent(Packed.Z, bUseHighPrecisionTangentBasis));
}

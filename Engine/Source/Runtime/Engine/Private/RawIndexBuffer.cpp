/*
 * Stores mesh indices in 16 or 32 bits each and reads them back as 32-bit values, whichever array
 * holds them.
 */
#include "RawIndexBuffer.h"

void FRawStaticIndexBuffer::SetIndices(const TArray<uint32>& Indices, EIndexBufferStride::Type DesiredStride)
{
	bool bNeeds32Bit = false;
	for (const uint32 Index : Indices)
	{
		// 65535 still fits 16 bits; a single index of 65536 makes the whole buffer 32-bit.
		bNeeds32Bit |= Index > 0xFFFFu;
	}
	check(!(bNeeds32Bit && DesiredStride == EIndexBufferStride::Force16Bit));
	b32Bit = DesiredStride == EIndexBufferStride::Force32Bit || bNeeds32Bit;
	Indices16.Reset();
	Indices32.Reset();
	if (b32Bit)
	{
		Indices32 = Indices;
		return;
	}
	Indices16.Reserve(Indices.Num());
	for (const uint32 Index : Indices)
	{
		Indices16.Add(uint16(Index));
	}
}

uint32 FRawStaticIndexBuffer::GetIndex(uint32 At) const
{
	check(int64(At) < int64(GetNumIndices()));
	return b32Bit ? Indices32[int32(At)] : uint32(Indices16[int32(At)]);
}

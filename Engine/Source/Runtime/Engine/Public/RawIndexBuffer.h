// The index buffer of a mesh level of detail: 16-bit indices when every index
// fits, else 32-bit, as the engine chooses. Left out: the GPU buffer and
// adjacency data.
#pragma once

#include "CoreMinimal.h"

namespace EIndexBufferStride
{
enum Type
{
	Force16Bit = 1,
	Force32Bit = 2,
	AutoDetect = 3,
};
}

class ENGINE_API FRawStaticIndexBuffer
{
public:
	/**
	 * Stores Indices at DesiredStride; AutoDetect takes 16 bits when every index
	 * is below 65536. Forcing 16 bits on larger indices is a programming error.
	 */
	void SetIndices(const TArray<uint32>& Indices, EIndexBufferStride::Type DesiredStride);

	bool Is32Bit() const { return b32Bit; }
	int32 GetNumIndices() const { return b32Bit ? Indices32.Num() : Indices16.Num(); }
	int32 Num() const { return GetNumIndices(); }

	/** Index At; below GetNumIndices (a programming error otherwise). */
	uint32 GetIndex(uint32 At) const;

private:
	TArray<uint16> Indices16;
	TArray<uint32> Indices32;
	bool b32Bit = false;
};

// The memory of objects (not of types): a free list per 16-byte size class,
// carved from blocks that live as long as the process, so that objects of a
// class reuse the memory of the last ones freed without a trip to the heap.
// Objects are made and freed on one thread at a time, as the object array
// assumes, so the pool takes no lock. Sizes above MaxPooledSize and
// alignments above 16 go to operator new; so does everything under
// AddressSanitizer, which then still sees every use after free.
#pragma once

#include "CoreTypes.h"

class FObjectMemoryPool
{
public:
	static constexpr SIZE_T Granularity = 16;
	static constexpr SIZE_T MaxPooledSize = 4096;

	// Zeroed memory of Size bytes aligned to Alignment.
	static void* Allocate(SIZE_T Size, SIZE_T Alignment);
	// Gives back memory from Allocate with the same Size and Alignment.
	static void Free(void* Memory, SIZE_T Size, SIZE_T Alignment);
};

#include "HAL/UnrealMemory.h"

#include <sys/mman.h>

namespace
{
constexpr SIZE_T HugePageSize = SIZE_T(2) << 20;
}

void* FMemory::MallocLarge(SIZE_T Count, uint32 Alignment)
{
	if (Count < HugePageSize || Alignment > HugePageSize)
	{
		return Malloc(Count, Alignment);
	}
	void* const Block = Malloc(Count, uint32(HugePageSize));
	if (Block != nullptr)
	{
		// Only advice: where the system gives no huge pages, the block stays as Malloc made it.
		madvise(Block, Count / HugePageSize * HugePageSize, MADV_HUGEPAGE);
	}
	return Block;
}

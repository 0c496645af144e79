#include "BenchmarkAllocations.h"

#include <cstdlib>
#include <new>

// The counting operator new below frees with std::free what it took with
// std::malloc; GCC cannot see the pairing through inlined library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

std::atomic<int64> AllocationCount{0};

void* operator new(std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	if (void* const Memory = std::malloc(Size != 0 ? Size : 1))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

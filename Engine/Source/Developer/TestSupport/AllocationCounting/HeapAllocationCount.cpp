/*
 * Counts heap allocations by standing in front of the C allocation functions and operator new,
 * with one atomic total for the process and one plain total per thread. Each __wrap_ function adds
 * one to both and hands over to its __real_ counterpart. The operators go through Allocate, which
 * calls malloc or aligned_alloc and so reaches the count through those wrappers. Frees are not
 * counted, so a stretch of code is measured by the difference between two readings.
 */
#include "HeapAllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// operator delete frees what the replaced operator new got from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace
{
std::atomic<int64> AllocationCount{0};
// Constant-initialised, so a thread counts from its first allocation.
thread_local int64 ThreadAllocationCount = 0;

void Count()
{
	// Relaxed order loses no increment, but a reading says nothing about other memory the counting
	// threads wrote.
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	++ThreadAllocationCount;
}
} // namespace

extern "C"
{
	void* __real_malloc(std::size_t Size);
	void* __real_calloc(std::size_t Num, std::size_t Size);
	void* __real_realloc(void* Memory, std::size_t Size);
	void* __real_aligned_alloc(std::size_t Alignment, std::size_t Size);

	void* __wrap_malloc(std::size_t Size)
	{
		Count();
		return __real_malloc(Size);
	}
	void* __wrap_calloc(std::size_t Num, std::size_t Size)
	{
		Count();
		return __real_calloc(Num, Size);
	}
	void* __wrap_realloc(void* Memory, std::size_t Size)
	{
		// A realloc counts as one allocation even when the block shrinks or grows in place.
		Count();
		return __real_realloc(Memory, Size);
	}
	void* __wrap_aligned_alloc(std::size_t Alignment, std::size_t Size)
	{
		Count();
		return __real_aligned_alloc(Alignment, Size);
	}
}

int64 GetAllocationCount()
{
	return AllocationCount.load(std::memory_order_relaxed);
}

int64 GetThreadAllocationCount()
{
	return ThreadAllocationCount;
}

namespace
{
void* Allocate(std::size_t Size, std::size_t Alignment)
{
	// aligned_alloc takes a multiple of the alignment, so 100 bytes at 64 become (100 + 63) / 64 *
	// 64 = 128. malloc(0) may return null, which would pass for a failure, so it is asked for 1.
	void* const Memory = Alignment > alignof(std::max_align_t)
							 ? std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment)
							 : std::malloc(Size == 0 ? 1 : Size);
	if (Memory == nullptr)
	{
		throw std::bad_alloc();
	}
	return Memory;
}
} // namespace

void* operator new(std::size_t Size)
{
	// Alignment 0 is below any real alignment and so picks the malloc branch.
	return Allocate(Size, 0);
}
void* operator new[](std::size_t Size)
{
	return Allocate(Size, 0);
}
void* operator new(std::size_t Size, std::align_val_t Alignment)
{
	return Allocate(Size, std::size_t(Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
	return Allocate(Size, std::size_t(Alignment));
}
void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}
void operator delete[](void* Memory) noexcept
{
	std::free(Memory);
}
void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}
void operator delete[](void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}
void operator delete(void* Memory, std::align_val_t) noexcept
{
	std::free(Memory);
}
void operator delete[](void* Memory, std::align_val_t) noexcept
{
	std::free(Memory);
}
void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept
{
	std::free(Memory);
}
void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept
{
	std::free(Memory);
}

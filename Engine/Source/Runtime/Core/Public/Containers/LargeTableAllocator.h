// An allocator for standard containers that holds large tables read at
// random, such as a hash index: it takes its blocks from FMemory::MallocLarge.
#pragma once

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"
#include "Misc/AssertionMacros.h"

namespace UE::Core::Private
{
template <typename ElementType>
class TLargeTableAllocator
{
public:
	using value_type = ElementType;

	TLargeTableAllocator() = default;
	template <typename OtherType>
	TLargeTableAllocator(const TLargeTableAllocator<OtherType>&)
	{
	}

	[[nodiscard]] ElementType* allocate(SIZE_T Count)
	{
		void* const Memory = FMemory::MallocLarge(Count * sizeof(ElementType), alignof(ElementType));
		checkf(Memory != nullptr, "Out of memory growing a table");
		return static_cast<ElementType*>(Memory);
	}

	void deallocate(ElementType* Memory, SIZE_T) { FMemory::Free(Memory); }

	friend bool operator==(const TLargeTableAllocator&, const TLargeTableAllocator&) { return true; }
};
} // namespace UE::Core::Private

#include "ObjectMemoryPool.h"

#include "HAL/AddressSanitizer.h"

#include <cstring>
#include <new>


namespace
{
constexpr SIZE_T BlockSize = 64 * 1024;
constexpr SIZE_T NumSizeClasses = FObjectMemoryPool::MaxPooledSize / FObjectMemoryPool::Granularity;

// A freed object's memory holds the next free one.
struct FFreeSlot
{
	FFreeSlot* Next;
};

// Plain data with no destructor: objects freed while the program exits
// still find their size class.
struct FSizeClass
{
	FFreeSlot* FreeList;
	uint8* Cursor;
	uint8* End;
};

constinit FSizeClass GSizeClasses[NumSizeClasses] = {};

bool IsPooled(SIZE_T Size, SIZE_T Alignment)
{
	return !WITH_ADDRESS_SANITIZER && Size != 0 && Size <= FObjectMemoryPool::MaxPooledSize &&
		   Alignment <= FObjectMemoryPool::Granularity;
}

FSizeClass& SizeClassOf(SIZE_T Size)
{
	return GSizeClasses[(Size + FObjectMemoryPool::Granularity - 1) / FObjectMemoryPool::Granularity - 1];
}

[[gnu::noinline]] void* CarveFromNewBlock(FSizeClass& Class, SIZE_T SlotSize)
{
	Class.Cursor = static_cast<uint8*>(::operator new(BlockSize));
	Class.End = Class.Cursor + BlockSize / SlotSize * SlotSize;
	void* const Memory = Class.Cursor;
	Class.Cursor += SlotSize;
	return Memory;
}

void* AllocateUnpooled(SIZE_T Size, SIZE_T Alignment)
{
	return Alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(Size)
														 : ::operator new (Size, std::align_val_t{Alignment});
}
} // namespace

void* FObjectMemoryPool::Allocate(SIZE_T Size, SIZE_T Alignment)
{
	void* Memory = nullptr;
	if (!IsPooled(Size, Alignment))
	{
		Memory = AllocateUnpooled(Size, Alignment);
	}
	else if (FSizeClass& Class = SizeClassOf(Size); Class.FreeList != nullptr)
	{
		Memory = Class.FreeList;
		Class.FreeList = Class.FreeList->Next;
	}
	else if (Class.Cursor != Class.End)
	{
		Memory = Class.Cursor;
		Class.Cursor += (Size + Granularity - 1) / Granularity * Granularity;
	}
	else
	{
		Memory = CarveFromNewBlock(Class, (Size + Granularity - 1) / Granularity * Granularity);
	}
	std::memset(Memory, 0, Size);
	return Memory;
}

void FObjectMemoryPool::Free(void* Memory, SIZE_T Size, SIZE_T Alignment)
{
	if (!IsPooled(Size, Alignment))
	{
		if (Alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
		{
			::operator delete(Memory);
		}
		else
		{
			::operator delete (Memory, std::align_val_t{Alignment});
		}
		return;
	}
	FSizeClass& Class = SizeClassOf(Size);
	FFreeSlot* const Slot = static_cast<FFreeSlot*>(Memory);
	Slot->Next = Class.FreeList;
	Class.FreeList = Slot;
}

/*
 * Serves pool requests that no freed slot can meet, by carving the size class's current block from
 * Cursor up to End or by going to operator new.
 */
#include "ObjectMemoryPool.h"

#include <cstring>
#include <new>

namespace
{
constexpr SIZE_T BlockSize = 64 * 1024;

void* AllocateUnpooled(SIZE_T Size, SIZE_T Alignment)
{
	return Alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(Size)
														 : ::operator new (Size, std::align_val_t{Alignment});
}
} // namespace

constinit FObjectMemoryPool::FSizeClass FObjectMemoryPool::SizeClasses[NumSizeClasses] = {};

void* FObjectMemoryPool::AllocateWithoutFreeSlot(SIZE_T Size, SIZE_T Alignment)
{
	void* Memory = nullptr;
	if (!IsPooled(Size, Alignment))
	{
		Memory = AllocateUnpooled(Size, Alignment);
	}
	else
	{
		FSizeClass& Class = SizeClassOf(Size);
		const SIZE_T SlotSize = (Size + Granularity - 1) / Granularity * Granularity;
		if (Class.Cursor == Class.End)
		{
			Class.Cursor = static_cast<uint8*>(::operator new(BlockSize));
			// End covers whole slots only, so Cursor lands on it exactly: 48-byte slots fit 1365
			// times, ending at 65520 of 65536 bytes.
			Class.End = Class.Cursor + BlockSize / SlotSize * SlotSize;
		}
		Memory = Class.Cursor;
		Class.Cursor += SlotSize;
	}
	std::memset(Memory, 0, Size);
	return Memory;
}

void FObjectMemoryPool::FreeUnpooled(void* Memory, SIZE_T Alignment)
{
	// The same test as in AllocateUnpooled, because aligned new must pair with aligned delete.
	if (Alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
	{
		::operator delete(Memory);
	}
	else
	{
		::operator delete (Memory, std::align_val_t{Alignment});
	}
}

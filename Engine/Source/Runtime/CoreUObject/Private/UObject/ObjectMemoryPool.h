// The memory of objects (not of types): a free list per 16-byte size class,
// carved from blocks that live as long as the process, so that objects of a
// class reuse the memory of the last ones freed without a trip to the heap.
// Objects are made and freed on one thread at a time, as the object array
// assumes, so the pool takes no lock. Sizes above MaxPooledSize and
// alignments above 16 go to operator new; so does everything under
// AddressSanitizer, which then still sees every use after free.
#pragma once

#include "CoreTypes.h"
#include "HAL/AddressSanitizer.h"

class FObjectMemoryPool
{
public:
	static constexpr SIZE_T Granularity = 16;
	static constexpr SIZE_T MaxPooledSize = 4096;

	// Zeroed memory of Size bytes aligned to Alignment. Inline: memory freed
	// before is taken back without a call.
	static void* Allocate(SIZE_T Size, SIZE_T Alignment)
	{
		if (IsPooled(Size, Alignment))
		{
			FSizeClass& Class = SizeClassOf(Size);
			if (FFreeSlot* const Slot = Class.FreeList)
			{
				Class.FreeList = Slot->Next;
				ZeroSlot(Slot, Size);
				return Slot;
			}
		}
		return AllocateWithoutFreeSlot(Size, Alignment);
	}
	// Gives back memory from Allocate with the same Size and Alignment.
	// Inline: a collection frees its doomed objects one after another.
	static void Free(void* Memory, SIZE_T Size, SIZE_T Alignment)
	{
		if (!IsPooled(Size, Alignment))
		{
			FreeUnpooled(Memory, Alignment);
			return;
		}
		FSizeClass& Class = SizeClassOf(Size);
		FFreeSlot* const Slot = static_cast<FFreeSlot*>(Memory);
		Slot->Next = Class.FreeList;
		Class.FreeList = Slot;
	}

private:
	static constexpr SIZE_T NumSizeClasses = MaxPooledSize / Granularity;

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

	// Zeroes the slot of an object of Size bytes (a pooled size: slots are
	// Granularity aligned and sized) a Granularity-sized store at a time: a
	// small object takes a few stores, where memset of a size known only at
	// run time takes a call, and a plain loop is turned back into one (or
	// into a string store, slower still for a few bytes).
	static void ZeroSlot(void* Slot, SIZE_T Size)
	{
		// May alias: the slot last held a free-list link and next holds an object.
		using FChunk = uint64 __attribute__((vector_size(Granularity), may_alias));
		uint8* Cursor = static_cast<uint8*>(Slot);
		uint8* const End = Cursor + (Size + Granularity - 1) / Granularity * Granularity;
		do
		{
			*reinterpret_cast<FChunk*>(Cursor) = FChunk{};
			Cursor += Granularity;
			// Hides the loop's pattern from the optimiser.
			asm("" : "+r"(Cursor));
		} while (Cursor != End);
	}
	static bool IsPooled(SIZE_T Size, SIZE_T Alignment)
	{
		return !WITH_ADDRESS_SANITIZER && Size != 0 && Size <= MaxPooledSize && Alignment <= Granularity;
	}
	static FSizeClass& SizeClassOf(SIZE_T Size) { return SizeClasses[(Size + Granularity - 1) / Granularity - 1]; }

	// Allocate when the size class has no free memory, or the size is not pooled.
	static void* AllocateWithoutFreeSlot(SIZE_T Size, SIZE_T Alignment);
	static void FreeUnpooled(void* Memory, SIZE_T Alignment);

	static constinit FSizeClass SizeClasses[NumSizeClasses];
};

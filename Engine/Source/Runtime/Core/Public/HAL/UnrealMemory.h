// Raw memory helpers with the engine's FMemory names. Allocation goes to the C
// runtime heap; there is no pooled allocator, no allocation tracking and no
// per-platform alignment tuning.
#pragma once

#include "CoreTypes.h"

#include <cstdlib>
#include <cstring>

struct FMemory
{
	/** Fills Count bytes at Dest with zero. Dest may be null only when Count is 0. */
	static FORCEINLINE void* Memzero(void* Dest, SIZE_T Count)
	{
		return Count != 0 ? std::memset(Dest, 0, Count) : Dest;
	}

	/** Zeroes one whole object in place (trivially copyable types only). */
	template <typename T>
	static FORCEINLINE void Memzero(T& Object)
	{
		Memzero(&Object, sizeof(T));
	}

	/** Fills Count bytes at Dest with the byte Value. */
	static FORCEINLINE void* Memset(void* Dest, uint8 Value, SIZE_T Count)
	{
		return Count != 0 ? std::memset(Dest, Value, Count) : Dest;
	}

	/** Copies Count bytes; the ranges must not overlap. */
	static FORCEINLINE void* Memcpy(void* Dest, const void* Src, SIZE_T Count)
	{
		return Count != 0 ? std::memcpy(Dest, Src, Count) : Dest;
	}

	/** Copies Count bytes; the ranges may overlap. */
	static FORCEINLINE void* Memmove(void* Dest, const void* Src, SIZE_T Count)
	{
		return Count != 0 ? std::memmove(Dest, Src, Count) : Dest;
	}

	/** Compares Count bytes like memcmp: negative, zero or positive. */
	static FORCEINLINE int32 Memcmp(const void* A, const void* B, SIZE_T Count)
	{
		return Count != 0 ? std::memcmp(A, B, Count) : 0;
	}

	/**
	 * Allocates Count bytes aligned to at least Alignment (a power of two; 0 means the default
	 * of 16). Returns null only when the heap is exhausted. Free with Free().
	 */
	static void* Malloc(SIZE_T Count, uint32 Alignment = 0)
	{
		const SIZE_T Align = Alignment > DefaultAlignment ? Alignment : DefaultAlignment;
		const SIZE_T Rounded = (Count + Align - 1) / Align * Align;
		return std::aligned_alloc(Align, Rounded != 0 ? Rounded : Align);
	}

	/**
	 * Resizes a block from Malloc (null allocates, Count 0 frees and returns
	 * null). The first min(old, new) bytes are kept. The result has the default
	 * 16-byte alignment; blocks that need more must be reallocated by hand.
	 */
	static void* Realloc(void* Original, SIZE_T Count, uint32 Alignment = 0)
	{
		if (Count == 0)
		{
			Free(Original);
			return nullptr;
		}
		return std::realloc(Original, Count);
	}

	/** Releases a block from Malloc or Realloc; null is ignored. */
	static FORCEINLINE void Free(void* Original) { std::free(Original); }

	/** Allocates Count zero-filled bytes. */
	static void* MallocZeroed(SIZE_T Count, uint32 Alignment = 0)
	{
		void* const Result = Malloc(Count, Alignment);
		if (Result != nullptr)
		{
			Memzero(Result, Count);
		}
		return Result;
	}

private:
	static constexpr SIZE_T DefaultAlignment = 16;
};

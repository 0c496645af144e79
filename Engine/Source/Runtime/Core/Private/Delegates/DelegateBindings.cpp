#include "Delegates/Delegate.h"
#include "HAL/AddressSanitizer.h"

#include <new>

namespace
{
// Bindings of up to 256 bytes come in four sizes; each thread keeps the
// blocks it frees, up to a limit per size, for its next bindings. A block
// freed on another thread than the one that made it simply joins that
// thread's lists. Under the address checker every block comes from the
// heap, so a binding used after it was freed is still caught.
constexpr SIZE_T NumSizeClasses = 4;
constexpr SIZE_T SmallestBlock = 32;
constexpr uint32 MaxKeptPerClass = 1024;

struct FFreeBlock
{
	FFreeBlock* Next;
};

/** Trivially destructible, so it is usable even while the thread's other statics are going away. */
struct FThreadBlocks
{
	FFreeBlock* Free[NumSizeClasses] = {};
	uint32 Kept[NumSizeClasses] = {};
	bool bGone = false;
};
thread_local FThreadBlocks GThreadBlocks;

/**
 * Gives the kept blocks back to the heap when the thread ends; later frees
 * go straight to the heap. Touched whenever a block is kept, so its
 * destructor is sure to run.
 */
struct FThreadBlocksOwner
{
	~FThreadBlocksOwner()
	{
		for (FFreeBlock*& Head : GThreadBlocks.Free)
		{
			while (Head != nullptr)
			{
				FFreeBlock* const Next = Head->Next;
				::operator delete(Head);
				Head = Next;
			}
		}
		GThreadBlocks.bGone = true;
	}
};
thread_local FThreadBlocksOwner GThreadBlocksOwner;

/** The size class of Size, or NumSizeClasses when it is too large for one. */
SIZE_T ClassOf(SIZE_T Size)
{
	SIZE_T Class = 0;
	for (SIZE_T Block = SmallestBlock; Block < Size && Class < NumSizeClasses; Block *= 2)
	{
		++Class;
	}
	return Class;
}

constexpr bool bKeepBlocks = !WITH_ADDRESS_SANITIZER;
} // namespace

namespace UE::Core::Private
{
void* AllocateDelegateBinding(SIZE_T Size)
{
	const SIZE_T Class = ClassOf(Size);
	if (!bKeepBlocks || Class == NumSizeClasses)
	{
		return ::operator new(Size);
	}
	FThreadBlocks& Blocks = GThreadBlocks;
	if (FFreeBlock* const Block = Blocks.Free[Class])
	{
		Blocks.Free[Class] = Block->Next;
		--Blocks.Kept[Class];
		return Block;
	}
	return ::operator new(SmallestBlock << Class);
}

void FreeDelegateBinding(void* Memory, SIZE_T Size)
{
	const SIZE_T Class = ClassOf(Size);
	FThreadBlocks& Blocks = GThreadBlocks;
	if (!bKeepBlocks || Class == NumSizeClasses || Blocks.bGone || Blocks.Kept[Class] >= MaxKeptPerClass)
	{
		::operator delete(Memory);
		return;
	}
	(void)&GThreadBlocksOwner;
	FFreeBlock* const Block = new (Memory) FFreeBlock{Blocks.Free[Class]};
	Blocks.Free[Class] = Block;
	++Blocks.Kept[Class];
}
} // namespace UE::Core::Private

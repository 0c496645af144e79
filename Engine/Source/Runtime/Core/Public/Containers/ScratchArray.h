// A TArray borrowed for one scope from a per-thread pool of emptied arrays, so
// that a path run every frame keeps its capacity from one call to the next
// instead of allocating anew. Nested and re-entrant scopes each borrow an array
// of their own; the pool only grows to the deepest nesting seen.
#pragma once

#include "Containers/Array.h"

template <typename ElementType>
class TScratchArray
{
public:
	TScratchArray()
	{
		TArray<TArray<ElementType>>& Pool = GetPool();
		if (Pool.Num() > 0)
		{
			Array = Pool.Pop(false);
		}
	}
	~TScratchArray()
	{
		Array.Reset();
		GetPool().Push(MoveTemp(Array));
	}
	TScratchArray(const TScratchArray&) = delete;
	TScratchArray& operator=(const TScratchArray&) = delete;

	TArray<ElementType>& operator*() { return Array; }
	TArray<ElementType>* operator->() { return &Array; }

private:
	static TArray<TArray<ElementType>>& GetPool()
	{
		thread_local TArray<TArray<ElementType>> Pool;
		return Pool;
	}

	TArray<ElementType> Array;
};

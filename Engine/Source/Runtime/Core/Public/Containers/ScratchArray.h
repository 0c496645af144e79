// A TArray borrowed for one scope from a per-thread pool of emptied arrays, so
// that a path run every frame keeps its capacity from one call to the next
// instead of allocating anew. Nested and re-entrant scopes each borrow an array
// of their own; the pool only grows to the deepest nesting seen.
//
// A thread's pool is released when the thread ends. Scopes opened after that
// (an engine shut down from a static destructor, after the main thread's
// thread-local objects are gone) work on an array of their own.
#pragma once

#include "Containers/Array.h"

template <typename ElementType>
class TScratchArray
{
public:
	TScratchArray()
	{
		TArray<TArray<ElementType>>* const Pool = FindPool();
		if (Pool != nullptr && Pool->Num() > 0)
		{
			Array = Pool->Pop(false);
		}
	}
	~TScratchArray()
	{
		if (TArray<TArray<ElementType>>* const Pool = FindPool())
		{
			Array.Reset();
			Pool->Push(MoveTemp(Array));
		}
	}
	TScratchArray(const TScratchArray&) = delete;
	TScratchArray& operator=(const TScratchArray&) = delete;

	TArray<ElementType>& operator*() { return Array; }
	TArray<ElementType>* operator->() { return &Array; }

private:
	// Trivially destructible, so it can still be read once the thread's other
	// thread-local objects have been destroyed.
	struct FPoolState
	{
		TArray<TArray<ElementType>>* Pool;
		bool bReleased;
	};

	struct FPoolRelease
	{
		~FPoolRelease()
		{
			delete State.Pool;
			State.Pool = nullptr;
			State.bReleased = true;
		}
	};

	/** The thread's pool, made on first use; null once the thread has released it. */
	static TArray<TArray<ElementType>>* FindPool()
	{
		if (State.Pool == nullptr && !State.bReleased)
		{
			[[maybe_unused]] thread_local FPoolRelease Release;
			State.Pool = new TArray<TArray<ElementType>>();
		}
		return State.Pool;
	}

	static inline thread_local FPoolState State{nullptr, false};

	TArray<ElementType> Array;
};

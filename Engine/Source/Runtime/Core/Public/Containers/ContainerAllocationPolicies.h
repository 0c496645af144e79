// Allocation policy tags for TArray. An array of TInlineAllocator<N> keeps up
// to N elements in a buffer inside itself (see Array.h); the other policies
// allocate from the heap and only differ from the default in their type.
// Copies between arrays of different policies copy the elements, which is all
// that callers observe.
#pragma once

#include "CoreTypes.h"

/** The heap policy every container uses unless told otherwise. */
class FDefaultAllocator
{
};

/** Names an array that the engine would keep in place for up to NumInlineElements. */
template <uint32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
public:
	static constexpr uint32 NumInline = NumInlineElements;
};

/** Names an array that never exceeds NumElements; the bound is not enforced. */
template <uint32 NumElements>
class TFixedAllocator
{
public:
	static constexpr uint32 NumFixed = NumElements;
};

/** Default policies for TSet and TMap, accepted for signature compatibility. */
class FDefaultSetAllocator
{
};

// Stable sort on a contiguous range: a merge sort with insertion-sorted runs.
// Loops are bounded by indices, so an inconsistent predicate cannot make it
// leave the range; it then yields some permutation in unspecified order.
#pragma once

#include "Algo/IntroSort.h"
#include "CoreTypes.h"
#include "Templates/Less.h"
#include "Templates/UnrealTemplate.h"

#include <memory>
#include <new>

namespace AlgoImpl
{
inline constexpr SIZE_T StableSortRunLength = 16;

template <typename T, typename PredicateType>
void InsertionSort(T* First, SIZE_T Num, PredicateType& Less)
{
	for (SIZE_T Index = 1; Index < Num; ++Index)
	{
		SIZE_T Hole = Index;
		if (!Less(First[Hole], First[Hole - 1]))
		{
			continue;
		}
		T Value = MoveTemp(First[Index]);
		while (Hole > 0 && Less(Value, First[Hole - 1]))
		{
			First[Hole] = MoveTemp(First[Hole - 1]);
			--Hole;
		}
		First[Hole] = MoveTemp(Value);
	}
}

/** Merges the sorted runs [First, First+Mid) and [First+Mid, First+Num) through Scratch (room for Mid elements). */
template <typename T, typename PredicateType>
void MergeRuns(T* First, SIZE_T Mid, SIZE_T Num, T* Scratch, PredicateType& Less)
{
	std::uninitialized_move(First, First + Mid, Scratch);
	SIZE_T Left = 0;
	SIZE_T Right = Mid;
	SIZE_T Out = 0;
	while (Left < Mid && Right < Num)
	{
		// Take from the right only when strictly less, so equal elements keep their order.
		if (Less(First[Right], Scratch[Left]))
		{
			First[Out++] = MoveTemp(First[Right++]);
		}
		else
		{
			First[Out++] = MoveTemp(Scratch[Left++]);
		}
	}
	while (Left < Mid)
	{
		First[Out++] = MoveTemp(Scratch[Left++]);
	}
	std::destroy(Scratch, Scratch + Mid);
}

template <typename T, typename PredicateType>
void StableSort(T* First, SIZE_T Num, PredicateType Less)
{
	if (First == nullptr || Num < 2)
	{
		return;
	}
	for (SIZE_T Start = 0; Start < Num; Start += StableSortRunLength)
	{
		const SIZE_T RunNum = Num - Start < StableSortRunLength ? Num - Start : StableSortRunLength;
		InsertionSort(First + Start, RunNum, Less);
	}
	if (Num <= StableSortRunLength)
	{
		return;
	}
	// The left run of a merge is shorter than the range, so Num elements of scratch always suffice.
	T* const Scratch = static_cast<T*>(::operator new(sizeof(T) * Num, std::align_val_t(alignof(T))));
	for (SIZE_T Width = StableSortRunLength; Width < Num; Width *= 2)
	{
		for (SIZE_T Start = 0; Start + Width < Num; Start += 2 * Width)
		{
			const SIZE_T RunNum = Num - Start < 2 * Width ? Num - Start : 2 * Width;
			MergeRuns(First + Start, Width, RunNum, Scratch, Less);
		}
	}
	::operator delete(Scratch, std::align_val_t(alignof(T)));
}
} // namespace AlgoImpl

namespace Algo
{
/** Sorts a contiguous range, keeping the order of equal elements. */
template <typename RangeType>
void StableSort(RangeType&& Range)
{
	AlgoImpl::StableSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), TLess<>());
}

template <typename RangeType, typename PredicateType>
void StableSort(RangeType&& Range, PredicateType Predicate)
{
	AlgoImpl::StableSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), Predicate);
}

/** Stable sort by a projection of each element. */
template <typename RangeType, typename ProjectionType, typename PredicateType = TLess<>>
void StableSortBy(RangeType&& Range, ProjectionType Projection, PredicateType Predicate = PredicateType())
{
	AlgoImpl::StableSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range),
						AlgoImpl::ProjectedPredicate(Projection, Predicate));
}
} // namespace Algo

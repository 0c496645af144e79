// The engine's unstable sort on a contiguous range: an introsort (quicksort
// with median-of-three pivots, a heap sort once the recursion gets too deep,
// and a selection pass on ranges of eight or fewer elements).
//
// Every loop is bounded by indices, never by the predicate alone, so a
// predicate that is not a strict weak ordering (for example one comparing NaN
// distances, true both ways) yields some permutation of the input without
// ever touching memory outside the range. Such a predicate leaves the order
// unspecified.
#pragma once

#include "CoreTypes.h"
#include "Templates/Less.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <iterator>

namespace AlgoImpl
{
/**
 * Ranges of at most this many elements are sorted by repeatedly selecting the
 * maximum with a strict Less (so the first of equal maxima is taken) and
 * swapping it to the end.
 */
inline constexpr SIZE_T IntroSortSelectionThreshold = 8;

template <typename T, typename PredicateType>
void SelectionSortByMaximum(T* First, SIZE_T Num, PredicateType& Less)
{
	while (Num > 1)
	{
		SIZE_T MaxIndex = 0;
		for (SIZE_T Index = 1; Index < Num; ++Index)
		{
			if (Less(First[MaxIndex], First[Index]))
			{
				MaxIndex = Index;
			}
		}
		if (MaxIndex != Num - 1)
		{
			::Swap(First[MaxIndex], First[Num - 1]);
		}
		--Num;
	}
}

template <typename T, typename PredicateType>
void SiftDown(T* First, SIZE_T Root, SIZE_T Num, PredicateType& Less)
{
	for (;;)
	{
		SIZE_T Largest = Root;
		const SIZE_T Left = 2 * Root + 1;
		const SIZE_T Right = Left + 1;
		if (Left < Num && Less(First[Largest], First[Left]))
		{
			Largest = Left;
		}
		if (Right < Num && Less(First[Largest], First[Right]))
		{
			Largest = Right;
		}
		if (Largest == Root)
		{
			return;
		}
		::Swap(First[Root], First[Largest]);
		Root = Largest;
	}
}

template <typename T, typename PredicateType>
void HeapSort(T* First, SIZE_T Num, PredicateType& Less)
{
	for (SIZE_T Index = Num / 2; Index > 0; --Index)
	{
		SiftDown(First, Index - 1, Num, Less);
	}
	for (SIZE_T End = Num; End > 1; --End)
	{
		::Swap(First[0], First[End - 1]);
		SiftDown(First, 0, End - 1, Less);
	}
}

/** Orders three elements in place with three compare-and-swap steps. */
template <typename T, typename PredicateType>
void SortThree(T& A, T& B, T& C, PredicateType& Less)
{
	if (Less(B, A))
	{
		::Swap(A, B);
	}
	if (Less(C, B))
	{
		::Swap(B, C);
		if (Less(B, A))
		{
			::Swap(A, B);
		}
	}
}

/**
 * Partitions around the median of the first, middle and last elements and
 * returns the pivot's final index. Elements before it are not greater than the
 * pivot and elements after it are not less (for a consistent predicate). The
 * pivot's own slot is excluded from both sides, so each side is strictly
 * smaller than the input whatever the predicate answers.
 */
template <typename T, typename PredicateType>
SIZE_T Partition(T* First, SIZE_T Num, PredicateType& Less)
{
	SortThree(First[0], First[Num / 2], First[Num - 1], Less);
	::Swap(First[0], First[Num / 2]);
	const T& Pivot = First[0];

	SIZE_T Low = 1;
	SIZE_T High = Num - 1;
	for (;;)
	{
		while (Low <= High && Less(First[Low], Pivot))
		{
			++Low;
		}
		while (Low <= High && Less(Pivot, First[High]))
		{
			--High;
		}
		if (Low >= High)
		{
			break;
		}
		::Swap(First[Low], First[High]);
		++Low;
		--High;
	}
	// High is now the last slot of the lower side (at least 0, the pivot itself).
	if (High != 0)
	{
		::Swap(First[0], First[High]);
	}
	return High;
}

template <typename T, typename PredicateType>
void IntroSortRange(T* First, SIZE_T Num, uint32 DepthBudget, PredicateType& Less)
{
	while (Num > IntroSortSelectionThreshold)
	{
		if (DepthBudget == 0)
		{
			HeapSort(First, Num, Less);
			return;
		}
		--DepthBudget;

		const SIZE_T PivotIndex = Partition(First, Num, Less);
		const SIZE_T LowerNum = PivotIndex;
		const SIZE_T UpperNum = Num - PivotIndex - 1;
		// Recurse into the smaller side and loop on the larger, so the stack stays logarithmic.
		if (LowerNum < UpperNum)
		{
			IntroSortRange(First, LowerNum, DepthBudget, Less);
			First += PivotIndex + 1;
			Num = UpperNum;
		}
		else
		{
			IntroSortRange(First + PivotIndex + 1, UpperNum, DepthBudget, Less);
			Num = LowerNum;
		}
	}
	SelectionSortByMaximum(First, Num, Less);
}

template <typename T, typename PredicateType>
void IntroSort(T* First, SIZE_T Num, PredicateType Less)
{
	if (First == nullptr || Num < 2)
	{
		return;
	}
	uint32 DepthBudget = 0;
	for (SIZE_T Remaining = Num; Remaining > 1; Remaining >>= 1)
	{
		DepthBudget += 2;
	}
	IntroSortRange(First, Num, DepthBudget, Less);
}

/** Element pointer and count of a contiguous range: a TArray-like container or a C array. */
template <typename RangeType>
auto RangeData(RangeType& Range)
{
	if constexpr (requires {
					  Range.GetData();
					  Range.Num();
				  })
	{
		return Range.GetData();
	}
	else
	{
		return std::data(Range);
	}
}

template <typename RangeType>
SIZE_T RangeNum(RangeType& Range)
{
	if constexpr (requires {
					  Range.GetData();
					  Range.Num();
				  })
	{
		return static_cast<SIZE_T>(Range.Num());
	}
	else
	{
		return static_cast<SIZE_T>(std::size(Range));
	}
}

/**
 * The ordering "Predicate(Projection(A), Projection(B))" used by the sort-by
 * algorithms. It refers to Projection and Predicate, so it must not outlive them.
 */
template <typename ProjectionType, typename PredicateType>
auto ProjectedPredicate(ProjectionType& Projection, PredicateType& Predicate)
{
	return [&Projection, &Predicate](const auto& A, const auto& B)
	{ return Predicate(std::invoke(Projection, A), std::invoke(Projection, B)); };
}
} // namespace AlgoImpl

namespace Algo
{
/** Sorts a contiguous range with the engine's introsort (unstable). */
template <typename RangeType>
void IntroSort(RangeType&& Range)
{
	AlgoImpl::IntroSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), TLess<>());
}

template <typename RangeType, typename PredicateType>
void IntroSort(RangeType&& Range, PredicateType Predicate)
{
	AlgoImpl::IntroSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), Predicate);
}
} // namespace Algo

// Algo::LowerBound, UpperBound and BinarySearch on a contiguous range sorted
// by the same predicate. Results are indices (the range's size when every
// element is smaller; INDEX_NONE from BinarySearch when Value is absent).
#pragma once

#include "Algo/IntroSort.h"
#include "CoreTypes.h"
#include "Templates/Less.h"

#include <functional>

namespace AlgoImpl
{
/** The first index in a range partitioned by IsBefore (true, then false) whose element IsBefore rejects. */
template <typename T, typename IsBeforeType>
int32 PartitionPoint(T* Data, SIZE_T Num, IsBeforeType IsBefore)
{
	SIZE_T Low = 0;
	SIZE_T High = Num;
	while (Low < High)
	{
		const SIZE_T Mid = Low + (High - Low) / 2;
		if (IsBefore(Data[Mid]))
		{
			Low = Mid + 1;
		}
		else
		{
			High = Mid;
		}
	}
	return static_cast<int32>(Low);
}
} // namespace AlgoImpl

namespace Algo
{
/** The first index whose element is not less than Value. */
template <typename RangeType, typename ValueType, typename PredicateType = TLess<>>
[[nodiscard]] int32 LowerBound(RangeType&& Range, const ValueType& Value, PredicateType Predicate = PredicateType())
{
	return AlgoImpl::PartitionPoint(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range),
									[&](const auto& Element) { return std::invoke(Predicate, Element, Value); });
}

/** The first index whose element is greater than Value. */
template <typename RangeType, typename ValueType, typename PredicateType = TLess<>>
[[nodiscard]] int32 UpperBound(RangeType&& Range, const ValueType& Value, PredicateType Predicate = PredicateType())
{
	return AlgoImpl::PartitionPoint(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range),
									[&](const auto& Element) { return !std::invoke(Predicate, Value, Element); });
}

/** The index of an element equivalent to Value (the first of them), or INDEX_NONE. */
template <typename RangeType, typename ValueType, typename PredicateType = TLess<>>
[[nodiscard]] int32 BinarySearch(RangeType&& Range, const ValueType& Value, PredicateType Predicate = PredicateType())
{
	const int32 Index = LowerBound(Range, Value, Predicate);
	if (static_cast<SIZE_T>(Index) < AlgoImpl::RangeNum(Range) &&
		!std::invoke(Predicate, Value, AlgoImpl::RangeData(Range)[Index]))
	{
		return Index;
	}
	return INDEX_NONE;
}
} // namespace Algo

// Algo::Sort and Algo::SortBy: the engine's unstable introsort on any
// contiguous range (a TArray or a C array). Ranges of eight or fewer elements
// are sorted by repeatedly moving the first of the largest elements to the
// end, so the last element afterwards is the first maximum in input order.
#pragma once

#include "Algo/IntroSort.h"
#include "Algo/StableSort.h"
#include "Templates/Less.h"


namespace Algo
{
/** Sorts a contiguous range with operator<. */
template <typename RangeType>
void Sort(RangeType&& Range)
{
	AlgoImpl::IntroSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), TLess<>());
}

/** Sorts a contiguous range with Predicate(A, B) meaning "A goes before B". */
template <typename RangeType, typename PredicateType>
void Sort(RangeType&& Range, PredicateType Predicate)
{
	AlgoImpl::IntroSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range), Predicate);
}

/** Sorts by a projection of each element (a member pointer or a callable). */
template <typename RangeType, typename ProjectionType, typename PredicateType = TLess<>>
void SortBy(RangeType&& Range, ProjectionType Projection, PredicateType Predicate = PredicateType())
{
	AlgoImpl::IntroSort(AlgoImpl::RangeData(Range), AlgoImpl::RangeNum(Range),
						AlgoImpl::ProjectedPredicate(Projection, Predicate));
}
} // namespace Algo

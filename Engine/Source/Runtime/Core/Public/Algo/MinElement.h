// Algo::MinElement and MinElementBy: a pointer to the first smallest element
// of any iterable range (null when empty).
#pragma once

#include "Templates/Less.h"

#include <functional>
#include <iterator>
#include <memory>

namespace Algo
{
template <typename RangeType, typename PredicateType = TLess<>>
[[nodiscard]] auto* MinElement(RangeType&& Range, PredicateType Predicate = PredicateType())
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		// The candidate is the left operand, so only a strictly smaller element replaces the held
		// one: {4, 2, 2} yields the 2 at index 1.
		if (Result == nullptr || std::invoke(Predicate, Element, *Result))
		{
			Result = std::addressof(Element);
		}
	}
	return Result;
}

template <typename RangeType, typename ProjectionType, typename PredicateType = TLess<>>
[[nodiscard]] auto* MinElementBy(RangeType&& Range, ProjectionType Projection,
								 PredicateType Predicate = PredicateType())
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		// The first element is taken without calling Projection. After that, a tie in projected
		// value keeps the earlier element: projecting {-2, 2} to absolute values yields the -2.
		if (Result == nullptr ||
			std::invoke(Predicate, std::invoke(Projection, Element), std::invoke(Projection, *Result)))
		{
			Result = std::addressof(Element);
		}
	}
	return Result;
}
} // namespace Algo

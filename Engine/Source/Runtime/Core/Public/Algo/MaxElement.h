// Algo::MaxElement and MaxElementBy: a pointer to the first largest element
// of any iterable range (null when empty).
#pragma once

#include "Templates/Less.h"

#include <functional>
#include <iterator>
#include <memory>

namespace Algo
{
template <typename RangeType, typename PredicateType = TLess<>>
[[nodiscard]] auto* MaxElement(RangeType&& Range, PredicateType Predicate = PredicateType())
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		// The null test comes first, so *Result is read only once an element is held. An equal
		// element does not replace it: {3, 7, 7} yields the 7 at index 1.
		if (Result == nullptr || std::invoke(Predicate, *Result, Element))
		{
			Result = std::addressof(Element);
		}
	}
	return Result;
}

template <typename RangeType, typename ProjectionType, typename PredicateType = TLess<>>
[[nodiscard]] auto* MaxElementBy(RangeType&& Range, ProjectionType Projection,
								 PredicateType Predicate = PredicateType())
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		// The held element is projected again at each comparison, so n elements (n > 0) cost 2(n -
		// 1) Projection calls.
		if (Result == nullptr ||
			std::invoke(Predicate, std::invoke(Projection, *Result), std::invoke(Projection, Element)))
		{
			// Points at the element inside Range, not at its projected value.
			Result = std::addressof(Element);
		}
	}
	return Result;
}
} // namespace Algo

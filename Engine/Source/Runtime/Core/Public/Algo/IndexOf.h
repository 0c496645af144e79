// Algo::IndexOf and IndexOfByPredicate: the index of the first match in any
// iterable range, or INDEX_NONE.
#pragma once

#include "CoreTypes.h"

#include <functional>

namespace Algo
{
template <typename RangeType, typename ValueType>
[[nodiscard]] int32 IndexOf(const RangeType& Range, const ValueType& Value)
{
	int32 Index = 0;
	for (const auto& Element : Range)
	{
		if (Element == Value)
		{
			return Index;
		}
		++Index;
	}
	return INDEX_NONE;
}

template <typename RangeType, typename PredicateType>
[[nodiscard]] int32 IndexOfByPredicate(const RangeType& Range, PredicateType Predicate)
{
	int32 Index = 0;
	for (const auto& Element : Range)
	{
		if (std::invoke(Predicate, Element))
		{
			return Index;
		}
		++Index;
	}
	return INDEX_NONE;
}
} // namespace Algo

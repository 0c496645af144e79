// Algo::Count and CountIf over any iterable range.
#pragma once

#include "CoreTypes.h"

#include <functional>

namespace Algo
{
template <typename RangeType, typename ValueType>
[[nodiscard]] SIZE_T Count(const RangeType& Range, const ValueType& Value)
{
	SIZE_T Result = 0;
	for (const auto& Element : Range)
	{
		// Needs only Element == Value, in that operand order, so Value may have a different type
		// from the elements.
		Result += Element == Value ? 1 : 0;
	}
	return Result;
}

template <typename RangeType, typename PredicateType>
[[nodiscard]] SIZE_T CountIf(const RangeType& Range, PredicateType Predicate)
{
	SIZE_T Result = 0;
	for (const auto& Element : Range)
	{
		// The conditional turns a truthy result such as 4 into 1, so a match counts once.
		Result += std::invoke(Predicate, Element) ? 1 : 0;
	}
	return Result;
}
} // namespace Algo

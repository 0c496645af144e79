// Algo::Find, FindBy and FindByPredicate: the first matching element of any
// iterable range, as a pointer (null when none matches).
#pragma once

#include <functional>
#include <iterator>
#include <memory>

namespace Algo
{
/** The first element equal to Value, or null. */
template <typename RangeType, typename ValueType>
[[nodiscard]] auto* Find(RangeType&& Range, const ValueType& Value)
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		if (Element == Value)
		{
			Result = std::addressof(Element);
			break;
		}
	}
	return Result;
}

/** The first element whose projection equals Value, or null. */
template <typename RangeType, typename ValueType, typename ProjectionType>
[[nodiscard]] auto* FindBy(RangeType&& Range, const ValueType& Value, ProjectionType Projection)
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		if (std::invoke(Projection, Element) == Value)
		{
			Result = std::addressof(Element);
			break;
		}
	}
	return Result;
}

/** The first element for which Predicate is true, or null. */
template <typename RangeType, typename PredicateType>
[[nodiscard]] auto* FindByPredicate(RangeType&& Range, PredicateType Predicate)
{
	decltype(std::addressof(*std::begin(Range))) Result = nullptr;
	for (auto& Element : Range)
	{
		if (std::invoke(Predicate, Element))
		{
			Result = std::addressof(Element);
			break;
		}
	}
	return Result;
}
} // namespace Algo

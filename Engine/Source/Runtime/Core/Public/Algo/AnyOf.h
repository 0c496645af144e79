// Algo::AnyOf over any iterable range: true when some element (or its
// projection) converts to true; false for an empty range.
#pragma once

#include <functional>

namespace Algo
{
template <typename RangeType>
[[nodiscard]] bool AnyOf(const RangeType& Range)
{
	for (const auto& Element : Range)
	{
		if (Element)
		{
			return true;
		}
	}
	return false;
}

template <typename RangeType, typename ProjectionType>
[[nodiscard]] bool AnyOf(const RangeType& Range, ProjectionType Projection)
{
	for (const auto& Element : Range)
	{
		if (std::invoke(Projection, Element))
		{
			return true;
		}
	}
	return false;
}
} // namespace Algo

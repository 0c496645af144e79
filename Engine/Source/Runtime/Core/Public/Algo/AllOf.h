// Algo::AllOf over any iterable range: true when every element (or its
// projection) converts to true; true for an empty range.
#pragma once

#include <functional>

namespace Algo
{
template <typename RangeType>
[[nodiscard]] bool AllOf(const RangeType& Range)
{
	for (const auto& Element : Range)
	{
		if (!Element)
		{
			return false;
		}
	}
	return true;
}

template <typename RangeType, typename ProjectionType>
[[nodiscard]] bool AllOf(const RangeType& Range, ProjectionType Projection)
{
	for (const auto& Element : Range)
	{
		if (!std::invoke(Projection, Element))
		{
			return false;
		}
	}
	return true;
}
} // namespace Algo

// Algo::NoneOf over any iterable range: the negation of AnyOf.
#pragma once

#include "Algo/AnyOf.h"

namespace Algo
{
template <typename RangeType>
[[nodiscard]] bool NoneOf(const RangeType& Range)
{
	return !AnyOf(Range);
}

template <typename RangeType, typename ProjectionType>
[[nodiscard]] bool NoneOf(const RangeType& Range, ProjectionType Projection)
{
	return !AnyOf(Range, Projection);
}
} // namespace Algo

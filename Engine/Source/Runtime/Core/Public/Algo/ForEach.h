// Algo::ForEach: calls a function on every element of any iterable range, in order.
#pragma once

#include <functional>
#include <iterator>

namespace Algo
{
template <typename RangeType, typename CallableType>
void ForEach(RangeType&& Range, CallableType Callable)
{
	for (auto&& Element : Range)
	{
		std::invoke(Callable, Element);
	}
}
} // namespace Algo

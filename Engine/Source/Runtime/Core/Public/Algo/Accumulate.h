// Algo::Accumulate and TransformAccumulate: left folds over any iterable range.
#pragma once

#include "Templates/UnrealTemplate.h"

#include <functional>

namespace Algo
{
/** Folds the elements into Init with Op (addition by default), first to last. */
template <typename T, typename RangeType, typename OpType = std::plus<>>
[[nodiscard]] T Accumulate(const RangeType& Range, T Init, OpType Op = OpType())
{
	for (const auto& Element : Range)
	{
		Init = std::invoke(Op, MoveTemp(Init), Element);
	}
	return Init;
}

/** Like Accumulate, on MapOp of each element. */
template <typename T, typename RangeType, typename MapType, typename OpType = std::plus<>>
[[nodiscard]] T TransformAccumulate(const RangeType& Range, MapType MapOp, T Init, OpType Op = OpType())
{
	for (const auto& Element : Range)
	{
		Init = std::invoke(Op, MoveTemp(Init), std::invoke(MapOp, Element));
	}
	return Init;
}
} // namespace Algo

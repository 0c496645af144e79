// Algo::Reverse: reverses a contiguous range (a TArray or a C array) in place.
#pragma once

#include "Algo/IntroSort.h"
#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

namespace Algo
{
template <typename RangeType>
void Reverse(RangeType&& Range)
{
	auto* const Data = AlgoImpl::RangeData(Range);
	const SIZE_T Num = AlgoImpl::RangeNum(Range);
	for (SIZE_T Index = 0; Index < Num / 2; ++Index)
	{
		::Swap(Data[Index], Data[Num - 1 - Index]);
	}
}
} // namespace Algo

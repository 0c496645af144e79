// Algo::Transform, TransformIf, Copy and CopyIf: append results to an output
// container (anything with Add), in input order.
#pragma once

#include <functional>

namespace Algo
{
// Output is only appended to, so results follow whatever it already holds. It must not be Input
// itself: a TArray stops the program when its size changes during a ranged for.
template <typename InputType, typename OutputType, typename TransformType>
void Transform(const InputType& Input, OutputType&& Output, TransformType Trans)
{
	for (const auto& Element : Input)
	{
		// std::invoke also accepts member pointers, so Trans can name a getter or field of the
		// element.
		Output.Add(std::invoke(Trans, Element));
	}
}

template <typename InputType, typename OutputType, typename PredicateType, typename TransformType>
void TransformIf(const InputType& Input, OutputType&& Output, PredicateType Predicate, TransformType Trans)
{
	for (const auto& Element : Input)
	{
		// Predicate tests the untransformed element, and Trans runs only on those that pass, so
		// Trans may rely on that condition.
		if (std::invoke(Predicate, Element))
		{
			Output.Add(std::invoke(Trans, Element));
		}
	}
}

template <typename InputType, typename OutputType>
void Copy(const InputType& Input, OutputType&& Output)
{
	for (const auto& Element : Input)
	{
		// Element is const, so Add cannot move from Input.
		Output.Add(Element);
	}
}

template <typename InputType, typename OutputType, typename PredicateType>
void CopyIf(const InputType& Input, OutputType&& Output, PredicateType Predicate)
{
	for (const auto& Element : Input)
	{
		if (std::invoke(Predicate, Element))
		{
			Output.Add(Element);
		}
	}
}
} // namespace Algo

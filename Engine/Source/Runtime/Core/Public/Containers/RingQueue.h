// A first-in first-out queue over one ring of slots that it keeps when it
// empties, so that a queue filled and drained every frame stops allocating
// once it has held its largest backlog. The ring doubles when full; slots
// not in the queue hold default-constructed elements.
#pragma once

#include "Templates/UnrealTemplate.h"

#include <utility>
#include <vector>

template <typename ElementType>
class TRingQueue
{
public:
	bool IsEmpty() const { return Count == 0; }
	size_t Num() const { return Count; }

	void Push(ElementType&& Element)
	{
		if (Count == Slots.size())
		{
			Grow();
		}
		Slots[(Head + Count) & (Slots.size() - 1)] = MoveTemp(Element);
		++Count;
	}

	/** The oldest element, left in place; the queue must not be empty. */
	ElementType& Front() { return Slots[Head]; }

	/** Takes the oldest element out; the queue must not be empty. */
	ElementType Pop()
	{
		ElementType Element = MoveTemp(Slots[Head]);
		Slots[Head] = ElementType();
		Head = (Head + 1) & (Slots.size() - 1);
		--Count;
		return Element;
	}

	void Swap(TRingQueue& Other)
	{
		Slots.swap(Other.Slots);
		std::swap(Head, Other.Head);
		std::swap(Count, Other.Count);
	}

private:
	void Grow()
	{
		std::vector<ElementType> Grown(Slots.empty() ? InitialSlots : Slots.size() * 2);
		for (size_t Index = 0; Index < Count; ++Index)
		{
			Grown[Index] = MoveTemp(Slots[(Head + Index) & (Slots.size() - 1)]);
		}
		Slots.swap(Grown);
		Head = 0;
	}

	static constexpr size_t InitialSlots = 8;

	std::vector<ElementType> Slots;
	size_t Head = 0;
	size_t Count = 0;
};

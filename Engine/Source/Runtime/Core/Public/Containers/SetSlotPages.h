// The slot storage behind TSet and TMap: numbered slots of a trivial type in
// pages that double in size and never move, so what a slot holds keeps its
// address while the set grows. Page P holds 8 << P slots, so slot I lives in
// page bit_width(I + 8) - 4. The pages construct and destroy nothing; the
// set decides what each slot holds.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <type_traits>

namespace UE::Core::Private
{
template <typename SlotType>
class TSetSlotPages
{
	static_assert(std::is_trivially_copyable_v<SlotType> && std::is_trivially_destructible_v<SlotType>);

public:
	TSetSlotPages() = default;
	TSetSlotPages(const TSetSlotPages&) = delete;
	TSetSlotPages& operator=(const TSetSlotPages&) = delete;
	TSetSlotPages(TSetSlotPages&& Other) noexcept { TakeFrom(Other); }
	TSetSlotPages& operator=(TSetSlotPages&& Other) noexcept
	{
		if (this != &Other)
		{
			Release();
			TakeFrom(Other);
		}
		return *this;
	}
	~TSetSlotPages() { Release(); }

	[[nodiscard]] int32 Num() const { return NumSlots; }

	[[nodiscard]] SlotType& operator[](int32 Index)
	{
		const uint32 Biased = uint32(Index) + (1u << FirstPageBits);
		const int32 Page = PageOf(Biased);
		return Pages[Page][Biased - (1u << (Page + FirstPageBits))];
	}
	[[nodiscard]] const SlotType& operator[](int32 Index) const { return const_cast<TSetSlotPages&>(*this)[Index]; }

	/** The slots of the page holding Index: they run from Index OutFirst to OutEnd - 1, the first at the result. */
	[[nodiscard]] SlotType* PageHolding(int32 Index, int32& OutFirst, int32& OutEnd) const
	{
		const int32 Page = PageOf(uint32(Index) + (1u << FirstPageBits));
		OutFirst = int32((1u << (Page + FirstPageBits)) - (1u << FirstPageBits));
		OutEnd = OutFirst + int32(1u << (Page + FirstPageBits));
		return Pages[Page];
	}

	/** Appends a slot with unspecified contents and returns its number. */
	int32 AddSlot()
	{
		const int32 Index = NumSlots;
		const int32 Page = PageOf(uint32(Index) + (1u << FirstPageBits));
		if (Pages[Page] == nullptr)
		{
			Pages[Page] = new SlotType[SIZE_T(1) << (Page + FirstPageBits)];
		}
		++NumSlots;
		return Index;
	}

	/** Allocates the pages that slots up to Count - 1 live in. */
	void Reserve(int32 Count)
	{
		for (int32 Page = 0; Page < MaxPages && Count > int32((1u << (Page + FirstPageBits)) - (1u << FirstPageBits)); ++Page)
		{
			if (Pages[Page] == nullptr)
			{
				Pages[Page] = new SlotType[SIZE_T(1) << (Page + FirstPageBits)];
			}
		}
	}

	/** Forgets every slot past NewNum; the pages stay. */
	void Truncate(int32 NewNum) { NumSlots = std::min(NumSlots, NewNum); }

	/** Forgets every slot and gives the pages back. */
	void Release()
	{
		for (SlotType*& Page : Pages)
		{
			delete[] Page;
			Page = nullptr;
		}
		NumSlots = 0;
	}

private:
	static constexpr int32 FirstPageBits = 3;
	static constexpr int32 MaxPages = 32 - FirstPageBits;

	/** The page of a slot number plus 8; the OR changes nothing for real slots and shows the compiler the page is never
	 * negative. */
	static int32 PageOf(uint32 Biased)
	{
		return int32(std::bit_width(Biased | (1u << FirstPageBits))) - 1 - FirstPageBits;
	}

	void TakeFrom(TSetSlotPages& Other)
	{
		std::copy(std::begin(Other.Pages), std::end(Other.Pages), std::begin(Pages));
		std::fill(std::begin(Other.Pages), std::end(Other.Pages), nullptr);
		NumSlots = Other.NumSlots;
		Other.NumSlots = 0;
	}

	SlotType* Pages[MaxPages] = {};
	int32 NumSlots = 0;
};
} // namespace UE::Core::Private

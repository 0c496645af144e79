// The slot storage behind TSet and TMap: numbered slots of a trivial type in
// pages that double in size and never move, so what a slot holds keeps its
// address while the set grows. Page P holds 8 << P slots, so slot I lives in
// page bit_width(I + 8) - 4. Each page is kept as its origin, the address of
// its first slot less (that slot's number + 8) slot sizes, so slot I is at the
// origin plus (I + 8) slot sizes: every lookup finds its element with one
// load and no arithmetic on the page number. The pages construct and destroy
// nothing; the set decides what each slot holds.
#pragma once

#include "CoreTypes.h"
#include "HAL/AddressSanitizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
		return *reinterpret_cast<SlotType*>(Origins[PageOf(Biased)] + SIZE_T(Biased) * sizeof(SlotType));
	}
	[[nodiscard]] const SlotType& operator[](int32 Index) const { return const_cast<TSetSlotPages&>(*this)[Index]; }

	/** The slots of the page holding Index: they run from Index OutFirst to OutEnd - 1, the first at the result. */
	[[nodiscard]] SlotType* PageHolding(int32 Index, int32& OutFirst, int32& OutEnd) const
	{
		const int32 Page = PageOf(uint32(Index) + (1u << FirstPageBits));
		OutFirst = int32((1u << (Page + FirstPageBits)) - (1u << FirstPageBits));
		OutEnd = OutFirst + int32(1u << (Page + FirstPageBits));
		return PageStart(Page);
	}

	/** Appends a slot with unspecified contents and returns its number. */
	int32 AddSlot()
	{
		const int32 Index = NumSlots;
		const int32 Page = PageOf(uint32(Index) + (1u << FirstPageBits));
		if (Page == NumPages)
		{
			AddPage();
		}
		++NumSlots;
		return Index;
	}

	/** Allocates the pages that slots up to Count - 1 live in. */
	void Reserve(int32 Count)
	{
		while (NumPages < MaxPages && Count > int32(SlotsIn(NumPages) - SlotsIn(0)))
		{
			AddPage();
		}
	}

	/** Forgets every slot past NewNum; the pages stay. */
	void Truncate(int32 NewNum) { NumSlots = std::min(NumSlots, NewNum); }

	/** Forgets every slot and gives the pages back. */
	void Release()
	{
		for (int32 Page = 0; Page < NumPages; ++Page)
		{
			delete[] PageStart(Page);
		}
		NumPages = 0;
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

	static SIZE_T SlotsIn(int32 Page) { return SIZE_T(1) << (Page + FirstPageBits); }

	/** Allocates page NumPages, the next in order. */
	void AddPage()
	{
		const SlotType* const Start = new SlotType[SlotsIn(NumPages)];
		Origins[NumPages] = reinterpret_cast<uintptr_t>(Start) - SlotsIn(NumPages) * sizeof(SlotType);
#if WITH_ADDRESS_SANITIZER
		Starts[NumPages] = Start;
#endif
		++NumPages;
	}

	SlotType* PageStart(int32 Page) const
	{
		return reinterpret_cast<SlotType*>(Origins[Page] + SlotsIn(Page) * sizeof(SlotType));
	}

	void TakeFrom(TSetSlotPages& Other)
	{
		std::copy(std::begin(Other.Origins), std::begin(Other.Origins) + Other.NumPages, std::begin(Origins));
#if WITH_ADDRESS_SANITIZER
		std::copy(std::begin(Other.Starts), std::begin(Other.Starts) + Other.NumPages, std::begin(Starts));
#endif
		NumPages = Other.NumPages;
		NumSlots = Other.NumSlots;
		Other.NumPages = 0;
		Other.NumSlots = 0;
	}

	/** The origins of pages 0 to NumPages - 1, which are allocated; the pages are allocated in order. */
	uintptr_t Origins[MaxPages] = {};
#if WITH_ADDRESS_SANITIZER
	/** The pages' own addresses, which no origin is: the leak checker finds a page held only through these. */
	const SlotType* Starts[MaxPages] = {};
#endif
	int32 NumPages = 0;
	int32 NumSlots = 0;
};
} // namespace UE::Core::Private

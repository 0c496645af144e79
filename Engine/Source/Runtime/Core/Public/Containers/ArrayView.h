// TArrayView: a non-owning view of contiguous elements (a TArray, a C array or
// a pointer and a count). It must not outlive the storage it views, and it is
// invalidated when a viewed TArray reallocates.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <initializer_list>
#include <type_traits>

// Holds a pointer and a count, and every constructor reduces its source to that pair. Element
// access goes through the bounds check in operator[], while Find and range-for walk the raw
// pointer up to the count. Accessors are const yet return ElementType&, so a const view still
// permits writes unless ElementType itself is const. The deduction guides and MakeArrayView
// overloads choose the element type from the source.
template <typename InElementType>
class TArrayView
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	TArrayView() = default;

	/** Views Count elements at Data (Data may be null when Count is 0). */
	TArrayView(ElementType* InData, SizeType Count) : Data(InData), ArrayNum(Count) { check(Count >= 0); }

	// Comparing pointers to arrays lets a conversion add const but rejects derived-to-base, where
	// stepping by the base's size would land on wrong addresses.
	template <typename OtherElementType, typename Allocator>
	requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
	TArrayView(TArray<OtherElementType, Allocator>& Array) : Data(Array.GetData()), ArrayNum(Array.Num())
	{
	}

	// A const array exposes const elements, so this overload accepts only views whose ElementType
	// is const.
	template <typename OtherElementType, typename Allocator>
	requires std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>
	TArrayView(const TArray<OtherElementType, Allocator>& Array) : Data(Array.GetData()), ArrayNum(Array.Num())
	{
	}

	// N counts the whole array, so a string literal such as "abc" gives a view of 4 elements,
	// terminator included.
	template <typename OtherElementType, SIZE_T N>
	requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]> TArrayView(OtherElementType (&Array)[N])
		: Data(Array), ArrayNum(static_cast<SizeType>(N))
	{
	}

	/** Views an initializer list; only valid within the full expression that made the list. */
	TArrayView(std::initializer_list<std::remove_const_t<ElementType>> List) requires std::is_const_v<ElementType>
		: Data(List.begin()), ArrayNum(static_cast<SizeType>(List.size()))
	{
	}

	template <typename OtherElementType>
	requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
	TArrayView(const TArrayView<OtherElementType>& Other) : Data(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	[[nodiscard]] ElementType* GetData() const { return Data; }
	[[nodiscard]] SizeType Num() const { return ArrayNum; }
	[[nodiscard]] bool IsEmpty() const { return ArrayNum == 0; }
	[[nodiscard]] bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }

	[[nodiscard]] ElementType& operator[](SizeType Index) const
	{
		checkf(IsValidIndex(Index), "Array view index out of bounds");
		return Data[Index];
	}
	[[nodiscard]] ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		// On an empty view the index becomes 0 - 0 - 1 = -1, which the check in operator[]
		// rejects.
		return (*this)[ArrayNum - IndexFromTheEnd - 1];
	}

	/** The Count elements from Index, which must lie inside this view. */
	[[nodiscard]] TArrayView Slice(SizeType Index, SizeType Count) const
	{
		// Subtracting Count, already known to be non-negative, avoids the overflow that Index +
		// Count could hit. With 5 elements, Slice(3, 2) passes as 3 <= 3, Slice(3, 3) fails as 3
		// <= 2, and the empty Slice(5, 0) is allowed.
		checkf(Index >= 0 && Count >= 0 && Index <= ArrayNum - Count, "Array view slice out of bounds");
		return TArrayView(Data + Index, Count);
	}

	// Linear search by ==, returning the lowest matching index; KeyType may differ from
	// ElementType.
	template <typename KeyType>
	[[nodiscard]] SizeType Find(const KeyType& Key) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	[[nodiscard]] bool Contains(const KeyType& Key) const
	{
		return Find(Key) != INDEX_NONE;
	}

	[[nodiscard]] ElementType* begin() const { return Data; }
	[[nodiscard]] ElementType* end() const { return Data + ArrayNum; }

private:
	ElementType* Data = nullptr;
	SizeType ArrayNum = 0;
};

// Needed because the constructors deduce OtherElementType, which alone does not tell the compiler
// what InElementType is.
template <typename ElementType, typename Allocator>
TArrayView(TArray<ElementType, Allocator>&) -> TArrayView<ElementType>;
template <typename ElementType, typename Allocator>
TArrayView(const TArray<ElementType, Allocator>&) -> TArrayView<const ElementType>;

template <typename ElementType>
[[nodiscard]] TArrayView<ElementType> MakeArrayView(ElementType* Data, int32 Count)
{
	return TArrayView<ElementType>(Data, Count);
}
template <typename ElementType, typename Allocator>
[[nodiscard]] TArrayView<ElementType> MakeArrayView(TArray<ElementType, Allocator>& Array)
{
	return TArrayView<ElementType>(Array);
}
template <typename ElementType, typename Allocator>
[[nodiscard]] TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, Allocator>& Array)
{
	return TArrayView<const ElementType>(Array);
}
template <typename ElementType, SIZE_T N>
[[nodiscard]] TArrayView<ElementType> MakeArrayView(ElementType (&Array)[N])
{
	return TArrayView<ElementType>(Array);
}

// TArray: the engine's dynamic array, with its own heap buffer so that the
// capacity rules are exact (Reserve, Reset and Empty(Slack) give precisely the
// capacity asked for, and Max() reports it). Elements are moved with their
// move constructors, never by raw byte copies, so any movable type is allowed.
// An array of TInlineAllocator<N> keeps up to N elements in a buffer inside
// itself and only goes to the heap beyond them (its capacity is never below
// N); the other policies are tags of the heap buffer (see
// ContainerAllocationPolicies.h). Ranged for-loops stop the program when the
// array's size changes during the walk.
#pragma once

#include "Algo/IntroSort.h"
#include "Algo/StableSort.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Less.h"
#include "Templates/UnrealTemplate.h"

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

template <typename InElementType, typename InAllocatorType = FDefaultAllocator>
class TArray;

namespace UE::Core::Private
{
/**
 * Random-access iterator over a TArray's elements. Comparing two iterators
 * (which every ranged for-loop does once per step) checks that the array still
 * holds the number of elements it had when the iterator was made.
 */
template <typename ContainerType, typename ElementType>
class TCheckedArrayIterator
{
public:
	using iterator_category = std::random_access_iterator_tag;
	using iterator_concept = std::contiguous_iterator_tag;
	using value_type = std::remove_const_t<ElementType>;
	using difference_type = std::ptrdiff_t;
	using pointer = ElementType*;
	using reference = ElementType&;

	TCheckedArrayIterator() = default;
	TCheckedArrayIterator(ElementType* InPtr, const ContainerType* InContainer)
		: Ptr(InPtr), Container(InContainer), InitialNum(InContainer->Num())
	{
	}

	/** A mutable iterator converts to a const one. */
	template <typename OtherElementType>
	requires(std::is_same_v<const OtherElementType, ElementType> && !std::is_same_v<OtherElementType, ElementType>)
		TCheckedArrayIterator(const TCheckedArrayIterator<ContainerType, OtherElementType>& Other)
		: Ptr(Other.Ptr), Container(Other.Container), InitialNum(Other.InitialNum)
	{
	}

	reference operator*() const { return *Ptr; }
	pointer operator->() const { return Ptr; }
	reference operator[](difference_type Offset) const { return Ptr[Offset]; }

	TCheckedArrayIterator& operator++()
	{
		++Ptr;
		return *this;
	}
	TCheckedArrayIterator operator++(int)
	{
		TCheckedArrayIterator Old = *this;
		++Ptr;
		return Old;
	}
	TCheckedArrayIterator& operator--()
	{
		--Ptr;
		return *this;
	}
	TCheckedArrayIterator operator--(int)
	{
		TCheckedArrayIterator Old = *this;
		--Ptr;
		return Old;
	}
	TCheckedArrayIterator& operator+=(difference_type Offset)
	{
		Ptr += Offset;
		return *this;
	}
	TCheckedArrayIterator& operator-=(difference_type Offset)
	{
		Ptr -= Offset;
		return *this;
	}
	friend TCheckedArrayIterator operator+(TCheckedArrayIterator It, difference_type Offset) { return It += Offset; }
	friend TCheckedArrayIterator operator+(difference_type Offset, TCheckedArrayIterator It) { return It += Offset; }
	friend TCheckedArrayIterator operator-(TCheckedArrayIterator It, difference_type Offset) { return It -= Offset; }
	friend difference_type operator-(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B)
	{
		return A.Ptr - B.Ptr;
	}

	friend bool operator==(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B)
	{
		A.CheckUnchanged();
		return A.Ptr == B.Ptr;
	}
	friend std::strong_ordering operator<=>(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B)
	{
		return std::compare_three_way()(A.Ptr, B.Ptr);
	}

private:
	template <typename, typename>
	friend class TCheckedArrayIterator;

	void CheckUnchanged() const
	{
		checkf(Container == nullptr || Container->Num() == InitialNum,
			   "Array has changed during ranged-for iteration!");
	}

	ElementType* Ptr = nullptr;
	const ContainerType* Container = nullptr;
	int32 InitialNum = 0;
};

/** The element buffer inside an array: none for the heap policies. */
template <typename ElementType, typename AllocatorType>
struct TArrayInlineStorage
{
	static constexpr int32 NumElements = 0;
	ElementType* GetData() const { return nullptr; }
};

/** Room for NumInlineElements elements, built and destroyed by the array as it uses them. */
template <typename ElementType, uint32 NumInlineElements, typename SecondaryAllocator>
struct TArrayInlineStorage<ElementType, TInlineAllocator<NumInlineElements, SecondaryAllocator>>
{
	static constexpr int32 NumElements = int32(NumInlineElements);
	ElementType* GetData() const { return reinterpret_cast<ElementType*>(const_cast<unsigned char*>(Bytes)); }

	alignas(ElementType) unsigned char Bytes[sizeof(ElementType) * (NumInlineElements > 0 ? NumInlineElements : 1)];
};

/** Whether sorting ElementType with PredicateType should compare pointees: the elements are pointers and only the
 * pointees fit. */
template <typename ElementType, typename PredicateType>
constexpr bool ShouldDereferenceForPredicate()
{
	if constexpr (std::is_pointer_v<ElementType>)
	{
		using PointeeType = std::remove_pointer_t<ElementType>;
		if constexpr (std::is_same_v<std::remove_const_t<PredicateType>, TLess<>>)
		{
			return requires(const PointeeType& A)
			{
				A < A;
			};
		}
		else
		{
			return !std::is_invocable_v<PredicateType&, const ElementType&, const ElementType&> &&
				   std::is_invocable_v<PredicateType&, PointeeType&, PointeeType&>;
		}
	}
	else
	{
		return false;
	}
}

/** Calls a predicate on the pointees when an array of pointers is sorted with a predicate on objects. */
template <typename ElementType, typename PredicateType>
struct TDereferencingPredicate
{
	PredicateType& Predicate;

	bool operator()(const ElementType& A, const ElementType& B) const
	{
		if constexpr (ShouldDereferenceForPredicate<ElementType, PredicateType>())
		{
			return Predicate(*A, *B);
		}
		else
		{
			return Predicate(A, B);
		}
	}
};
} // namespace UE::Core::Private

/**
 * Index-based iterator with RemoveCurrent, from TArray::CreateIterator. Test it
 * with its bool conversion; it stays valid across RemoveCurrent.
 */
template <typename ContainerType, typename ElementType>
class TIndexedContainerIterator
{
public:
	TIndexedContainerIterator(ContainerType& InContainer, int32 StartIndex = 0)
		: Container(InContainer), Index(StartIndex)
	{
	}

	TIndexedContainerIterator& operator++()
	{
		++Index;
		return *this;
	}
	TIndexedContainerIterator operator++(int)
	{
		TIndexedContainerIterator Old = *this;
		++Index;
		return Old;
	}
	TIndexedContainerIterator& operator--()
	{
		--Index;
		return *this;
	}

	ElementType& operator*() const { return Container[Index]; }
	ElementType* operator->() const { return &Container[Index]; }
	explicit operator bool() const { return Container.IsValidIndex(Index); }

	int32 GetIndex() const { return Index; }
	void Reset() { Index = 0; }
	void SetToEnd() { Index = Container.Num(); }

	/** Removes the current element (keeping the order of the rest); ++ then visits the element after it. */
	void RemoveCurrent()
	{
		Container.RemoveAt(Index);
		--Index;
	}

	friend bool operator==(const TIndexedContainerIterator& A, const TIndexedContainerIterator& B)
	{
		return &A.Container == &B.Container && A.Index == B.Index;
	}

private:
	ContainerType& Container;
	int32 Index;
};

/**
 * A contiguous array of elements, indexed from 0 with int32 sizes.
 * Element addresses change when the array reallocates (any growth beyond
 * Max()); removals keep the buffer unless shrinking is allowed and the slack is
 * large.
 */
template <typename InElementType, typename InAllocatorType>
class TArray
{
	template <typename, typename>
	friend class TArray;

public:
	using ElementType = InElementType;
	using AllocatorType = InAllocatorType;
	using SizeType = int32;

	using RangedForIteratorType = UE::Core::Private::TCheckedArrayIterator<TArray, ElementType>;
	using RangedForConstIteratorType = UE::Core::Private::TCheckedArrayIterator<TArray, const ElementType>;
	using TIterator = TIndexedContainerIterator<TArray, ElementType>;
	using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType>;

	TArray() = default;

	TArray(std::initializer_list<ElementType> List) { CopyFrom(List.begin(), static_cast<SizeType>(List.size()), 0); }

	/** Copies Count elements starting at Ptr (Ptr may be null when Count is 0). */
	TArray(const ElementType* Ptr, SizeType Count) { CopyFrom(Ptr, Count, 0); }

	TArray(const TArray& Other) { CopyFrom(Other.Data, Other.ArrayNum, 0); }

	/** Copies Other and keeps room for ExtraSlack more elements. */
	TArray(const TArray& Other, SizeType ExtraSlack) { CopyFrom(Other.Data, Other.ArrayNum, ExtraSlack); }

	/** Copies between arrays of different allocation policies. */
	template <typename OtherAllocator>
	requires(!std::is_same_v<OtherAllocator, AllocatorType>) TArray(const TArray<ElementType, OtherAllocator>& Other)
	{
		CopyFrom(Other.Data, Other.ArrayNum, 0);
	}

	TArray(TArray&& Other) noexcept { TakeElementsOf(Other); }

	/** Moves between arrays of different allocation policies (a heap buffer itself moves). */
	template <typename OtherAllocator>
	requires(!std::is_same_v<OtherAllocator, AllocatorType>) TArray(TArray<ElementType, OtherAllocator>&& Other)
	noexcept { TakeElementsOf(Other); }

	~TArray()
	{
		DestroyRange(0, ArrayNum);
		FreeBuffer(Data);
	}

	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			AssignFrom(Other.Data, Other.ArrayNum);
		}
		return *this;
	}

	template <typename OtherAllocator>
	requires(!std::is_same_v<OtherAllocator, AllocatorType>) TArray&
	operator=(const TArray<ElementType, OtherAllocator>& Other)
	{
		AssignFrom(Other.Data, Other.ArrayNum);
		return *this;
	}

	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			DestroyRange(0, ArrayNum);
			FreeBuffer(Data);
			Data = InlineStorage.GetData();
			ArrayNum = 0;
			ArrayMax = NumInline;
			TakeElementsOf(Other);
		}
		return *this;
	}

	TArray& operator=(std::initializer_list<ElementType> List)
	{
		AssignFrom(List.begin(), static_cast<SizeType>(List.size()));
		return *this;
	}

	// Size and capacity

	[[nodiscard]] SizeType Num() const { return ArrayNum; }
	/** The number of elements the current buffer holds without reallocating. */
	[[nodiscard]] SizeType Max() const { return ArrayMax; }
	[[nodiscard]] SizeType GetSlack() const { return ArrayMax - ArrayNum; }
	[[nodiscard]] bool IsEmpty() const { return ArrayNum == 0; }
	[[nodiscard]] bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }
	[[nodiscard]] static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
	[[nodiscard]] SIZE_T GetAllocatedSize() const { return static_cast<SIZE_T>(ArrayMax) * sizeof(ElementType); }

	/** The first element; null while no buffer is allocated. Valid until the array reallocates. */
	[[nodiscard]] ElementType* GetData() { return Data; }
	[[nodiscard]] const ElementType* GetData() const { return Data; }

	// Element access (indices are checked)

	[[nodiscard]] ElementType& operator[](SizeType Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}
	[[nodiscard]] const ElementType& operator[](SizeType Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}

	/** The element IndexFromTheEnd places before the last one (0 is the last). */
	[[nodiscard]] ElementType& Last(SizeType IndexFromTheEnd = 0)
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	[[nodiscard]] const ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	[[nodiscard]] ElementType& Top() { return Last(); }
	[[nodiscard]] const ElementType& Top() const { return Last(); }

	// Adding

	/** Appends a copy of Item and returns its index. Item may be an element of this array. */
	SizeType Add(const ElementType& Item) { return Emplace(Item); }
	SizeType Add(ElementType&& Item) { return Emplace(MoveTemp(Item)); }
	ElementType& Add_GetRef(const ElementType& Item) { return Emplace_GetRef(Item); }
	ElementType& Add_GetRef(ElementType&& Item) { return Emplace_GetRef(MoveTemp(Item)); }
	void Push(const ElementType& Item) { Emplace(Item); }
	void Push(ElementType&& Item) { Emplace(MoveTemp(Item)); }

	/** Constructs an element at the end from Args and returns its index. Args may refer to elements. */
	template <typename... ArgsType>
	SizeType Emplace(ArgsType&&... Args)
	{
		const SizeType Index = ArrayNum;
		if (ArrayNum == ArrayMax)
		{
			// Build the new element in the new buffer before the old one goes away,
			// so that arguments referring to current elements stay valid.
			const SizeType NewMax = CalculateGrowth(AddCount(ArrayNum, 1));
			ElementType* const NewData = Allocate(NewMax);
			::new (static_cast<void*>(NewData + Index)) ElementType(Forward<ArgsType>(Args)...);
			RelocateTo(NewData);
			ArrayMax = NewMax;
		}
		else
		{
			::new (static_cast<void*>(Data + Index)) ElementType(Forward<ArgsType>(Args)...);
		}
		++ArrayNum;
		return Index;
	}

	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		// The index is taken first: adding may move Data.
		const SizeType Index = Emplace(Forward<ArgsType>(Args)...);
		return Data[Index];
	}

	/** Appends Item unless an equal element exists; returns the index of the element equal to Item. */
	SizeType AddUnique(const ElementType& Item)
	{
		const SizeType Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Emplace(Item);
	}
	SizeType AddUnique(ElementType&& Item)
	{
		const SizeType Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Emplace(MoveTemp(Item));
	}

	/** Appends Count value-initialised elements and returns the index of the first. */
	SizeType AddDefaulted(SizeType Count = 1)
	{
		const SizeType Index = GrowUninitialized(Count);
		ValueConstructRange(Index, Count);
		return Index;
	}
	ElementType& AddDefaulted_GetRef()
	{
		const SizeType Index = AddDefaulted(1);
		return Data[Index];
	}

	/**
	 * Appends Count elements whose bytes are zero and returns the index of the
	 * first. Types that are not trivially copyable are value-initialised instead.
	 */
	SizeType AddZeroed(SizeType Count = 1)
	{
		const SizeType Index = GrowUninitialized(Count);
		ZeroConstructRange(Index, Count);
		return Index;
	}
	ElementType& AddZeroed_GetRef()
	{
		const SizeType Index = AddZeroed(1);
		return Data[Index];
	}

	/**
	 * Appends Count elements without initialising trivially copyable ones (the
	 * caller writes them); other types are value-initialised. Returns the first index.
	 */
	SizeType AddUninitialized(SizeType Count = 1)
	{
		const SizeType Index = GrowUninitialized(Count);
		UninitializedConstructRange(Index, Count);
		return Index;
	}

	/** Appends Count copies of the elements at Ptr, which must not point into this array. */
	void Append(const ElementType* Ptr, SizeType Count)
	{
		check(Count >= 0 && (Ptr != nullptr || Count == 0));
		const SizeType Index = GrowUninitialized(Count);
		std::uninitialized_copy(Ptr, Ptr + Count, Data + Index);
	}

	template <typename OtherAllocator>
	void Append(const TArray<ElementType, OtherAllocator>& Source)
	{
		if (static_cast<const void*>(&Source) == static_cast<const void*>(this))
		{
			const TArray Copy(*this);
			Append(Copy.Data, Copy.ArrayNum);
			return;
		}
		Append(Source.Data, Source.ArrayNum);
	}

	template <typename OtherAllocator>
	void Append(TArray<ElementType, OtherAllocator>&& Source)
	{
		const SizeType Index = GrowUninitialized(Source.ArrayNum);
		std::uninitialized_move(Source.Data, Source.Data + Source.ArrayNum, Data + Index);
		Source.Empty();
	}

	void Append(std::initializer_list<ElementType> List) { Append(List.begin(), static_cast<SizeType>(List.size())); }

	template <typename OtherAllocator>
	TArray& operator+=(const TArray<ElementType, OtherAllocator>& Source)
	{
		Append(Source);
		return *this;
	}
	TArray& operator+=(TArray&& Source)
	{
		Append(MoveTemp(Source));
		return *this;
	}
	TArray& operator+=(std::initializer_list<ElementType> List)
	{
		Append(List);
		return *this;
	}

	/** Replaces the contents with Count copies of Element. */
	void Init(const ElementType& Element, SizeType Count)
	{
		const ElementType Copy(Element);
		Empty(Count);
		for (SizeType Index = 0; Index < Count; ++Index)
		{
			::new (static_cast<void*>(Data + Index)) ElementType(Copy);
		}
		ArrayNum = Count;
	}

	// Inserting (Index may equal Num(); later elements move up)

	template <typename... ArgsType>
	void EmplaceAt(SizeType Index, ArgsType&&... Args)
	{
		check(Index >= 0 && Index <= ArrayNum);
		// Build first: the arguments may refer to elements that are about to move.
		ElementType Item(Forward<ArgsType>(Args)...);
		OpenGap(Index, 1);
		::new (static_cast<void*>(Data + Index)) ElementType(MoveTemp(Item));
	}

	/** Inserts Item before the element at Index and returns Index. */
	SizeType Insert(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Index;
	}
	SizeType Insert(ElementType&& Item, SizeType Index)
	{
		EmplaceAt(Index, MoveTemp(Item));
		return Index;
	}
	ElementType& Insert_GetRef(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Data[Index];
	}

	/** Inserts copies of Count elements at Ptr (not from this array) and returns Index. */
	SizeType Insert(const ElementType* Ptr, SizeType Count, SizeType Index)
	{
		check(Index >= 0 && Index <= ArrayNum && Count >= 0 && (Ptr != nullptr || Count == 0));
		OpenGap(Index, Count);
		std::uninitialized_copy(Ptr, Ptr + Count, Data + Index);
		return Index;
	}

	template <typename OtherAllocator>
	SizeType Insert(const TArray<ElementType, OtherAllocator>& Items, SizeType Index)
	{
		if (static_cast<const void*>(&Items) == static_cast<const void*>(this))
		{
			const TArray Copy(*this);
			return Insert(Copy.Data, Copy.ArrayNum, Index);
		}
		return Insert(Items.Data, Items.ArrayNum, Index);
	}

	SizeType Insert(std::initializer_list<ElementType> List, SizeType Index)
	{
		return Insert(List.begin(), static_cast<SizeType>(List.size()), Index);
	}

	void InsertDefaulted(SizeType Index, SizeType Count = 1)
	{
		check(Index >= 0 && Index <= ArrayNum);
		OpenGap(Index, Count);
		ValueConstructRange(Index, Count);
	}
	ElementType& InsertDefaulted_GetRef(SizeType Index)
	{
		InsertDefaulted(Index, 1);
		return Data[Index];
	}

	void InsertZeroed(SizeType Index, SizeType Count = 1)
	{
		check(Index >= 0 && Index <= ArrayNum);
		OpenGap(Index, Count);
		ZeroConstructRange(Index, Count);
	}
	ElementType& InsertZeroed_GetRef(SizeType Index)
	{
		InsertZeroed(Index, 1);
		return Data[Index];
	}

	void InsertUninitialized(SizeType Index, SizeType Count = 1)
	{
		check(Index >= 0 && Index <= ArrayNum);
		OpenGap(Index, Count);
		UninitializedConstructRange(Index, Count);
	}

	// Removing

	/**
	 * Removes Count elements starting at Index; the elements after them move down
	 * in order. With bAllowShrinking, a large slack is given back to the heap.
	 */
	void RemoveAt(SizeType Index, SizeType Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index <= ArrayNum - Count);
		if (Count == 0)
		{
			return;
		}
		if constexpr (TIsTriviallyRelocatable<ElementType>)
		{
			FMemory::Memmove(Data + Index, Data + Index + Count,
							 sizeof(ElementType) * static_cast<SIZE_T>(ArrayNum - Index - Count));
		}
		else
		{
			DestroyRange(Index, Count);
			for (SizeType From = Index + Count; From < ArrayNum; ++From)
			{
				RelocateOne(Data + From - Count, Data + From);
			}
		}
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ShrinkIfSlackIsLarge();
		}
	}

	/** Removes Count elements at Index, filling the hole with the last elements (order is not kept). */
	void RemoveAtSwap(SizeType Index, SizeType Count = 1, bool bAllowShrinking = true)
	{
		check(Count >= 0 && Index >= 0 && Index <= ArrayNum - Count);
		const SizeType NumAfterHole = ArrayNum - Index - Count;
		const SizeType NumToMove = Count < NumAfterHole ? Count : NumAfterHole;
		for (SizeType Offset = 0; Offset < NumToMove; ++Offset)
		{
			Data[Index + Offset] = MoveTemp(Data[ArrayNum - NumToMove + Offset]);
		}
		DestroyRange(ArrayNum - Count, Count);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ShrinkIfSlackIsLarge();
		}
	}

	/** Removes every element for which Predicate is true, keeping the order of the rest; returns how many. */
	template <typename PredicateType>
	SizeType RemoveAll(const PredicateType& Predicate)
	{
		SizeType WriteIndex = 0;
		for (SizeType ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
		{
			if (Predicate(Data[ReadIndex]))
			{
				continue;
			}
			if (WriteIndex != ReadIndex)
			{
				Data[WriteIndex] = MoveTemp(Data[ReadIndex]);
			}
			++WriteIndex;
		}
		const SizeType Removed = ArrayNum - WriteIndex;
		DestroyRange(WriteIndex, Removed);
		ArrayNum = WriteIndex;
		return Removed;
	}

	/** Like RemoveAll, but fills holes from the end (order is not kept). */
	template <typename PredicateType>
	SizeType RemoveAllSwap(const PredicateType& Predicate, bool bAllowShrinking = true)
	{
		const SizeType OldNum = ArrayNum;
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (Predicate(Data[Index]))
			{
				RemoveAtSwap(Index, 1, false);
			}
			else
			{
				++Index;
			}
		}
		if (bAllowShrinking)
		{
			ShrinkIfSlackIsLarge();
		}
		return OldNum - ArrayNum;
	}

	/** Removes every element equal to Item, keeping order and giving back large slack; returns how many. */
	SizeType Remove(const ElementType& Item)
	{
		const SizeType Removed = RemoveMatching(Item, [](const ElementType& Element, const ElementType& Wanted)
												{ return Element == Wanted; });
		ShrinkIfSlackIsLarge();
		return Removed;
	}

	/** Removes the first element equal to Item, keeping order; returns 1 or 0. */
	SizeType RemoveSingle(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}

	SizeType RemoveSwap(const ElementType& Item)
	{
		const ElementType* const Wanted = &Item;
		if (IsElementAddress(Wanted))
		{
			const ElementType Copy(Item);
			return RemoveAllSwap([&Copy](const ElementType& Element) { return Element == Copy; });
		}
		return RemoveAllSwap([Wanted](const ElementType& Element) { return Element == *Wanted; });
	}

	SizeType RemoveSingleSwap(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index);
		return 1;
	}

	/** Removes and returns the last element. */
	ElementType Pop(bool bAllowShrinking = true)
	{
		RangeCheck(0);
		ElementType Result = MoveTemp(Data[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
		return Result;
	}

	/** Removes every element and sets the capacity to exactly Slack (keeping the buffer when it already has that size).
	 */
	void Empty(SizeType Slack = 0)
	{
		check(Slack >= 0);
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		if (ArrayMax != Slack)
		{
			ResizeTo(Slack);
		}
	}

	/** Removes every element, keeping the buffer; grows it to NewSize when it is smaller. */
	void Reset(SizeType NewSize = 0)
	{
		check(NewSize >= 0);
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		if (NewSize > ArrayMax)
		{
			ResizeTo(NewSize);
		}
	}

	/** Makes room for at least Number elements; the capacity becomes exactly Number when it grows. */
	void Reserve(SizeType Number)
	{
		check(Number >= 0);
		if (Number > ArrayMax)
		{
			ResizeTo(Number);
		}
	}

	/** Gives back all slack: Max() becomes Num(). */
	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			ResizeTo(ArrayNum);
		}
	}

	/** Resizes to NewNum: new elements are value-initialised, surplus ones removed. */
	void SetNum(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	/** Resizes to NewNum: new elements are zero (see AddZeroed), surplus ones removed. */
	void SetNumZeroed(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	/** Resizes to NewNum: new elements are left for the caller to write (see AddUninitialized). */
	void SetNumUninitialized(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	/** Exchanges the elements at two valid indices. */
	void Swap(SizeType FirstIndex, SizeType SecondIndex)
	{
		RangeCheck(FirstIndex);
		RangeCheck(SecondIndex);
		if (FirstIndex != SecondIndex)
		{
			::Swap(Data[FirstIndex], Data[SecondIndex]);
		}
	}
	void SwapMemory(SizeType FirstIndex, SizeType SecondIndex) { Swap(FirstIndex, SecondIndex); }

	// Searching (elements compare with ==)

	/** Index of the first element equal to Item, or INDEX_NONE. */
	[[nodiscard]] SizeType Find(const ElementType& Item) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool Find(const ElementType& Item, SizeType& OutIndex) const
	{
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}

	[[nodiscard]] SizeType FindLast(const ElementType& Item) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool FindLast(const ElementType& Item, SizeType& OutIndex) const
	{
		OutIndex = FindLast(Item);
		return OutIndex != INDEX_NONE;
	}

	/** Index of the first element that compares equal to Key (Element == Key), or INDEX_NONE. */
	template <typename KeyType>
	[[nodiscard]] SizeType IndexOfByKey(const KeyType& Key) const
	{
		return IndexOfByPredicate([&Key](const ElementType& Element) { return Element == Key; });
	}

	template <typename PredicateType>
	[[nodiscard]] SizeType IndexOfByPredicate(PredicateType Predicate) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] SizeType FindLastByPredicate(PredicateType Predicate) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	/** The first element equal to Key, or null. */
	template <typename KeyType>
	[[nodiscard]] ElementType* FindByKey(const KeyType& Key)
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}
	template <typename KeyType>
	[[nodiscard]] const ElementType* FindByKey(const KeyType& Key) const
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	/** The first element for which Predicate is true, or null. */
	template <typename PredicateType>
	[[nodiscard]] ElementType* FindByPredicate(PredicateType Predicate)
	{
		const SizeType Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}
	template <typename PredicateType>
	[[nodiscard]] const ElementType* FindByPredicate(PredicateType Predicate) const
	{
		const SizeType Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	/** Copies of the elements for which Predicate is true, in order. */
	template <typename PredicateType>
	[[nodiscard]] TArray FilterByPredicate(PredicateType Predicate) const
	{
		TArray Result;
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				Result.Add(Data[Index]);
			}
		}
		return Result;
	}

	template <typename KeyType>
	[[nodiscard]] bool Contains(const KeyType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] bool ContainsByPredicate(PredicateType Predicate) const
	{
		return IndexOfByPredicate(Predicate) != INDEX_NONE;
	}

	// Sorting

	/**
	 * Unstable introsort with operator< (see Algo/IntroSort.h). An array of
	 * pointers compares the pointees when they have operator<, or when the
	 * predicate takes the pointed-to type.
	 */
	void Sort() { Sort(TLess<>()); }

	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		UE::Core::Private::TDereferencingPredicate<ElementType, const PredicateType> Wrapper{Predicate};
		AlgoImpl::IntroSort(Data, static_cast<SIZE_T>(ArrayNum), Wrapper);
	}

	/** Heap sort with operator< (unstable, no extra memory). */
	void HeapSort() { HeapSort(TLess<>()); }

	template <typename PredicateType>
	void HeapSort(const PredicateType& Predicate)
	{
		UE::Core::Private::TDereferencingPredicate<ElementType, const PredicateType> Wrapper{Predicate};
		AlgoImpl::HeapSort(Data, static_cast<SIZE_T>(ArrayNum), Wrapper);
	}

	/** Stable merge sort; equal elements keep their order. */
	void StableSort() { StableSort(TLess<>()); }

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		UE::Core::Private::TDereferencingPredicate<ElementType, const PredicateType> Wrapper{Predicate};
		AlgoImpl::StableSort(Data, static_cast<SIZE_T>(ArrayNum), Wrapper);
	}

	// Comparison

	/** Element-wise equality; only offered when the elements compare with ==. */
	template <typename OtherAllocator>
	[[nodiscard]] bool operator==(const TArray<ElementType, OtherAllocator>& Other) const requires
		requires(const ElementType& A, const ElementType& B)
	{
		bool(A == B);
	}
	{
		if (ArrayNum != Other.ArrayNum)
		{
			return false;
		}
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(Data[Index] == Other.Data[Index]))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration

	[[nodiscard]] TIterator CreateIterator() { return TIterator(*this); }
	[[nodiscard]] TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	[[nodiscard]] RangedForIteratorType begin() { return RangedForIteratorType(Data, this); }
	[[nodiscard]] RangedForConstIteratorType begin() const { return RangedForConstIteratorType(Data, this); }
	[[nodiscard]] RangedForIteratorType end() { return RangedForIteratorType(Data + ArrayNum, this); }
	[[nodiscard]] RangedForConstIteratorType end() const { return RangedForConstIteratorType(Data + ArrayNum, this); }

	/** Exchanges the contents (buffers included) of two arrays. */
	friend void Swap(TArray& A, TArray& B) noexcept
	{
		if (A.UsesInlineStorage() || B.UsesInlineStorage())
		{
			// Elements inside an array cannot change hands with a buffer: they move.
			TArray Held(MoveTemp(A));
			A = MoveTemp(B);
			B = MoveTemp(Held);
			return;
		}
		std::swap(A.Data, B.Data);
		std::swap(A.ArrayNum, B.ArrayNum);
		std::swap(A.ArrayMax, B.ArrayMax);
	}

	/** Stops the program unless Index is a valid element index. */
	void RangeCheck(SizeType Index) const { checkf(Index >= 0 && Index < ArrayNum, "Array index out of bounds"); }

private:
	bool IsElementAddress(const ElementType* Address) const
	{
		return Data != nullptr && std::less_equal<const ElementType*>()(Data, Address) &&
			   std::less<const ElementType*>()(Address, Data + ArrayNum);
	}

	template <typename EqualsType>
	SizeType RemoveMatching(const ElementType& Item, EqualsType Equals)
	{
		if (IsElementAddress(&Item))
		{
			const ElementType Copy(Item);
			return RemoveAll([&Copy, &Equals](const ElementType& Element) { return Equals(Element, Copy); });
		}
		return RemoveAll([&Item, &Equals](const ElementType& Element) { return Equals(Element, Item); });
	}

	static SizeType AddCount(SizeType Current, SizeType Count)
	{
		check(Count >= 0);
		checkf(static_cast<int64>(Current) + Count <= std::numeric_limits<SizeType>::max(), "Array size overflow");
		return Current + Count;
	}

	/** Capacity for a growth to Needed elements: about 3/8 extra plus a constant, at least 4. */
	SizeType CalculateGrowth(SizeType Needed) const
	{
		constexpr int64 FirstGrow = 4;
		const int64 Grown =
			ArrayMax == 0 && Needed <= FirstGrow ? FirstGrow : Needed + 3 * static_cast<int64>(Needed) / 8 + 16;
		return static_cast<SizeType>(
			Grown < std::numeric_limits<SizeType>::max() ? Grown : std::numeric_limits<SizeType>::max());
	}

	/** Gives the buffer back when the array is empty, or shrinks it when over a third of it (and more than 64 elements)
	 * is unused. */
	void ShrinkIfSlackIsLarge()
	{
		const SizeType Slack = ArrayMax - ArrayNum;
		if (ArrayNum == 0 || (Slack > 64 && static_cast<int64>(ArrayNum) * 3 < static_cast<int64>(ArrayMax) * 2))
		{
			ResizeTo(ArrayNum);
		}
	}

	static constexpr SizeType NumInline =
		UE::Core::Private::TArrayInlineStorage<ElementType, AllocatorType>::NumElements;

	bool UsesInlineStorage() const { return NumInline > 0 && Data == InlineStorage.GetData(); }

	/** A buffer for Count elements: the inline one when they fit in it, else one from the heap. */
	ElementType* Allocate(SizeType Count)
	{
		if (Count <= NumInline)
		{
			return InlineStorage.GetData();
		}
		void* const Memory = FMemory::Malloc(sizeof(ElementType) * static_cast<SIZE_T>(Count), alignof(ElementType));
		checkf(Memory != nullptr, "Out of memory growing an array");
		return static_cast<ElementType*>(Memory);
	}

	void FreeBuffer(ElementType* Buffer)
	{
		if (Buffer != InlineStorage.GetData())
		{
			FMemory::Free(Buffer);
		}
	}

	/** Moves Count live elements from Source into raw memory at Dest. */
	static void RelocateRange(ElementType* Dest, ElementType* Source, SizeType Count)
	{
		// Both buffers exist whenever there are elements; saying so keeps the compiler from seeing a null copy.
		if (Count > 0 && Dest != nullptr && Source != nullptr)
		{
			if constexpr (TIsTriviallyRelocatable<ElementType>)
			{
				FMemory::Memcpy(Dest, Source, sizeof(ElementType) * static_cast<SIZE_T>(Count));
			}
			else
			{
				for (SizeType Index = 0; Index < Count; ++Index)
				{
					RelocateOne(Dest + Index, Source + Index);
				}
			}
		}
	}

	/** Moves the live elements into NewData (already allocated) and frees the old buffer. */
	void RelocateTo(ElementType* NewData)
	{
		// Only the inline buffer is handed out twice.
		if (NewData == Data)
		{
			return;
		}
		RelocateRange(NewData, Data, ArrayNum);
		FreeBuffer(Data);
		Data = NewData;
	}

	/** Sets the capacity to exactly NewMax (at least Num()), or to the inline buffer's when NewMax fits in it. */
	void ResizeTo(SizeType NewMax)
	{
		check(NewMax >= ArrayNum);
		RelocateTo(Allocate(NewMax));
		ArrayMax = NewMax > NumInline ? NewMax : NumInline;
	}

	/**
	 * Takes Other's elements into this array, which is empty in its first
	 * buffer: a heap buffer larger than this array's inline one changes
	 * hands; otherwise the elements move one by one.
	 */
	template <typename OtherAllocator>
	void TakeElementsOf(TArray<ElementType, OtherAllocator>& Other)
	{
		if (Other.UsesInlineStorage() || (Other.Data != nullptr && Other.ArrayMax <= NumInline))
		{
			if (Other.ArrayNum > ArrayMax)
			{
				Data = Allocate(Other.ArrayNum);
				ArrayMax = Other.ArrayNum;
			}
			RelocateRange(Data, Other.Data, Other.ArrayNum);
			ArrayNum = Other.ArrayNum;
			Other.ArrayNum = 0;
		}
		else if (Other.Data != nullptr)
		{
			Data = Other.Data;
			ArrayNum = Other.ArrayNum;
			ArrayMax = Other.ArrayMax;
			Other.Data = Other.InlineStorage.GetData();
			Other.ArrayNum = 0;
			Other.ArrayMax = Other.NumInline;
		}
	}

	/** Makes room for Count more elements and bumps Num(); the new slots are raw memory. Returns the first new index.
	 */
	SizeType GrowUninitialized(SizeType Count)
	{
		const SizeType Index = ArrayNum;
		const SizeType NewNum = AddCount(ArrayNum, Count);
		if (NewNum > ArrayMax)
		{
			ResizeTo(CalculateGrowth(NewNum));
		}
		ArrayNum = NewNum;
		return Index;
	}

	/** Moves the elements from Index up by Count, leaving raw memory in [Index, Index + Count), and bumps Num(). */
	void OpenGap(SizeType Index, SizeType Count)
	{
		const SizeType OldNum = ArrayNum;
		GrowUninitialized(Count);
		if constexpr (TIsTriviallyRelocatable<ElementType>)
		{
			FMemory::Memmove(Data + Index + Count, Data + Index,
							 sizeof(ElementType) * static_cast<SIZE_T>(OldNum - Index));
		}
		else
		{
			// From the top down, so each destination is free before it is written.
			for (SizeType From = OldNum - 1; From >= Index; --From)
			{
				RelocateOne(Data + From + Count, Data + From);
			}
		}
	}

	static void RelocateOne(ElementType* Dest, ElementType* Source)
	{
		::new (static_cast<void*>(Dest)) ElementType(MoveTemp(*Source));
		Source->~ElementType();
	}

	void DestroyRange(SizeType Index, SizeType Count)
	{
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			std::destroy(Data + Index, Data + Index + Count);
		}
	}

	void ValueConstructRange(SizeType Index, SizeType Count)
	{
		std::uninitialized_value_construct(Data + Index, Data + Index + Count);
	}

	void ZeroConstructRange(SizeType Index, SizeType Count)
	{
		if constexpr (std::is_trivially_copyable_v<ElementType> &&
					  std::is_trivially_default_constructible_v<ElementType>)
		{
			FMemory::Memzero(Data + Index, sizeof(ElementType) * static_cast<SIZE_T>(Count));
		}
		else
		{
			ValueConstructRange(Index, Count);
		}
	}

	void UninitializedConstructRange(SizeType Index, SizeType Count)
	{
		if constexpr (!(std::is_trivially_copyable_v<ElementType> &&
						std::is_trivially_default_constructible_v<ElementType>))
		{
			ValueConstructRange(Index, Count);
		}
	}

	void CopyFrom(const ElementType* Source, SizeType Count, SizeType ExtraSlack)
	{
		check(Count >= 0 && ExtraSlack >= 0);
		const SizeType NewMax = AddCount(Count, ExtraSlack);
		if (NewMax > 0)
		{
			Data = Allocate(NewMax);
			ArrayMax = NewMax > NumInline ? NewMax : NumInline;
			std::uninitialized_copy(Source, Source + Count, Data);
			ArrayNum = Count;
		}
	}

	void AssignFrom(const ElementType* Source, SizeType Count)
	{
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		if (Count > ArrayMax)
		{
			ResizeTo(Count);
		}
		std::uninitialized_copy(Source, Source + Count, Data);
		ArrayNum = Count;
	}

	[[no_unique_address]] UE::Core::Private::TArrayInlineStorage<ElementType, AllocatorType> InlineStorage;
	ElementType* Data = InlineStorage.GetData();
	SizeType ArrayNum = 0;
	SizeType ArrayMax = NumInline;
};

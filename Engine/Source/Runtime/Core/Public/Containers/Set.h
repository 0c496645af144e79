// TSet: a hash set with the engine's slot model, which callers observe:
//  - elements live in numbered slots; removing one frees its slot, and the next
//    new element takes the most recently freed slot (a LIFO free list), or else
//    a new slot after the last one;
//  - iteration visits slots in ascending order, so it follows insertion order
//    while nothing has been removed;
//  - adding an element equal to an existing one replaces it in its own slot;
//  - Empty and Reset forget every slot, the free list included.
// Slots are kept in a std::deque, so element addresses never change until the
// element itself is removed or replaced, or the whole set is sorted or
// compacted (insertions do not move other elements). A hash index of chained slot numbers gives O(1) lookups that never
// allocate. Keys hash with GetTypeHash(Key), found by argument-dependent
// lookup, and compare with ==. Ranged for-loops and iterators stop the program
// when elements are added or removed during the walk (other than through the
// iterator's own RemoveCurrent). Allocator policies are accepted and ignored.
#pragma once

#include "Algo/IntroSort.h"
#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Less.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

/** The number of a slot in a TSet or TMap; invalid by default. */
class FSetElementId
{
public:
	FSetElementId() = default;

	[[nodiscard]] bool IsValidId() const { return Index != INDEX_NONE; }
	[[nodiscard]] int32 AsInteger() const { return Index; }
	[[nodiscard]] static FSetElementId FromInteger(int32 Integer) { return FSetElementId(Integer); }

	friend bool operator==(const FSetElementId& A, const FSetElementId& B) { return A.Index == B.Index; }

private:
	explicit FSetElementId(int32 InIndex) : Index(InIndex) {}

	int32 Index = INDEX_NONE;
};

/** How a TSet finds the key of an element: the element itself, hashed with GetTypeHash and compared with ==. */
template <typename ElementType, bool bInAllowDuplicateKeys = false>
struct DefaultKeyFuncs
{
	using KeyType = ElementType;
	using KeyInitType = const ElementType&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	static const KeyType& GetSetKey(const ElementType& Element) { return Element; }

	template <typename ComparableKey>
	static bool Matches(const KeyType& A, const ComparableKey& B)
	{
		return A == B;
	}

	template <typename ComparableKey>
	static uint32 GetKeyHash(const ComparableKey& Key)
	{
		return GetTypeHash(Key);
	}
};

namespace UE::Core::Private
{
inline void CheckContainerUnchanged(bool bUnchanged)
{
	checkf(bUnchanged, "Container has changed during ranged-for iteration!");
}
} // namespace UE::Core::Private

template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>,
		  typename Allocator = FDefaultSetAllocator>
class TSet
{
public:
	using ElementType = InElementType;
	using KeyType = typename KeyFuncs::KeyType;
	using SizeType = int32;

private:
	struct FSlot
	{
		std::optional<ElementType> Element;
		uint32 Hash = 0;
		/** Live slot: the next slot in its hash bucket. Free slot: the next free slot. */
		int32 Next = INDEX_NONE;
	};

	template <bool bConst>
	class TBaseIterator
	{
	public:
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		TBaseIterator(SetType& InSet, int32 StartIndex)
			: Set(&InSet), Index(StartIndex), ExpectedModCount(InSet.ModCount)
		{
			SkipFreeSlots();
		}

		TBaseIterator& operator++()
		{
			CheckUnchanged();
			++Index;
			SkipFreeSlots();
			return *this;
		}

		[[nodiscard]] explicit operator bool() const
		{
			CheckUnchanged();
			return Index < static_cast<int32>(Set->Slots.size());
		}
		[[nodiscard]] bool operator!() const { return !static_cast<bool>(*this); }

		[[nodiscard]] ItElementType& operator*() const
		{
			CheckUnchanged();
			return *Set->Slots[Index].Element;
		}
		[[nodiscard]] ItElementType* operator->() const { return &**this; }

		[[nodiscard]] FSetElementId GetId() const { return FSetElementId::FromInteger(Index); }

		friend bool operator==(const TBaseIterator& A, const TBaseIterator& B)
		{
			A.CheckUnchanged();
			return A.Set == B.Set && A.Index == B.Index;
		}

	protected:
		void CheckUnchanged() const { UE::Core::Private::CheckContainerUnchanged(Set->ModCount == ExpectedModCount); }

		void SkipFreeSlots()
		{
			const int32 SlotCount = static_cast<int32>(Set->Slots.size());
			while (Index < SlotCount && !Set->Slots[Index].Element.has_value())
			{
				++Index;
			}
		}

		SetType* Set;
		int32 Index;
		uint32 ExpectedModCount;
	};

public:
	/** Walks the elements in slot order; the walk stops the program if the set changes under it. */
	class TConstIterator : public TBaseIterator<true>
	{
	public:
		explicit TConstIterator(const TSet& InSet, int32 StartIndex = 0) : TBaseIterator<true>(InSet, StartIndex) {}
	};

	/** Like TConstIterator, and RemoveCurrent() removes the element it is on; ++ then moves to the next one. */
	class TIterator : public TBaseIterator<false>
	{
	public:
		explicit TIterator(TSet& InSet, int32 StartIndex = 0) : TBaseIterator<false>(InSet, StartIndex) {}

		void RemoveCurrent()
		{
			this->CheckUnchanged();
			this->Set->RemoveSlot(this->Index);
			this->ExpectedModCount = this->Set->ModCount;
		}
	};

	TSet() = default;
	TSet(std::initializer_list<ElementType> List)
	{
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
	}
	explicit TSet(const TArray<ElementType>& Array) { Append(Array); }

	TSet(const TSet&) = default;
	TSet& operator=(const TSet& Other)
	{
		if (this != &Other)
		{
			Slots = Other.Slots;
			Buckets = Other.Buckets;
			FreeHead = Other.FreeHead;
			NumElements = Other.NumElements;
			++ModCount;
		}
		return *this;
	}

	TSet(TSet&& Other) noexcept
		: Slots(MoveTemp(Other.Slots)), Buckets(MoveTemp(Other.Buckets)), FreeHead(Other.FreeHead),
		  NumElements(Other.NumElements)
	{
		Other.ForgetAll();
	}
	TSet& operator=(TSet&& Other) noexcept
	{
		if (this != &Other)
		{
			Slots = MoveTemp(Other.Slots);
			Buckets = MoveTemp(Other.Buckets);
			FreeHead = Other.FreeHead;
			NumElements = Other.NumElements;
			++ModCount;
			Other.ForgetAll();
		}
		return *this;
	}

	// Size

	[[nodiscard]] int32 Num() const { return NumElements; }
	[[nodiscard]] bool IsEmpty() const { return NumElements == 0; }
	/** One past the highest slot in use or free. */
	[[nodiscard]] int32 GetMaxIndex() const { return static_cast<int32>(Slots.size()); }
	[[nodiscard]] bool IsValidId(FSetElementId Id) const
	{
		const int32 Index = Id.AsInteger();
		return Index >= 0 && Index < GetMaxIndex() && Slots[Index].Element.has_value();
	}

	// Adding

	/**
	 * Adds Element, replacing an equal element in its own slot. Returns the
	 * element's slot; bIsAlreadyInSetPtr (may be null) tells whether one was replaced.
	 */
	FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Emplace(Element, bIsAlreadyInSetPtr);
	}
	FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Emplace(MoveTemp(Element), bIsAlreadyInSetPtr);
	}

	/** Adds an element built from Arg (see Add). */
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		ElementType Element(Forward<ArgType>(Arg));
		const uint32 Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Element));
		if constexpr (!KeyFuncs::bAllowDuplicateKeys)
		{
			const int32 Existing = FindSlot(KeyFuncs::GetSetKey(Element), Hash);
			if (Existing != INDEX_NONE)
			{
				Slots[Existing].Element.emplace(MoveTemp(Element));
				if (bIsAlreadyInSetPtr != nullptr)
				{
					*bIsAlreadyInSetPtr = true;
				}
				return FSetElementId::FromInteger(Existing);
			}
		}
		if (bIsAlreadyInSetPtr != nullptr)
		{
			*bIsAlreadyInSetPtr = false;
		}
		return FSetElementId::FromInteger(AddNewSlot(MoveTemp(Element), Hash));
	}

	template <typename RangeType>
	void Append(const RangeType& Elements)
	{
		for (const ElementType& Element : Elements)
		{
			Add(Element);
		}
	}
	void Append(std::initializer_list<ElementType> List)
	{
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
	}

	// Finding

	/** The slot holding Key, or an invalid id. */
	[[nodiscard]] FSetElementId FindId(const KeyType& Key) const
	{
		return FSetElementId::FromInteger(FindSlot(Key, KeyFuncs::GetKeyHash(Key)));
	}

	/** The element matching Key, or null. The pointer stays valid until that element is removed. */
	[[nodiscard]] ElementType* Find(const KeyType& Key)
	{
		const int32 Index = FindSlot(Key, KeyFuncs::GetKeyHash(Key));
		return Index != INDEX_NONE ? &*Slots[Index].Element : nullptr;
	}
	[[nodiscard]] const ElementType* Find(const KeyType& Key) const
	{
		const int32 Index = FindSlot(Key, KeyFuncs::GetKeyHash(Key));
		return Index != INDEX_NONE ? &*Slots[Index].Element : nullptr;
	}

	[[nodiscard]] bool Contains(const KeyType& Key) const
	{
		return FindSlot(Key, KeyFuncs::GetKeyHash(Key)) != INDEX_NONE;
	}

	/**
	 * The element matching Key, found with a hash the caller computed (it must
	 * equal GetTypeHash of the matching key), or null. Key only needs == with
	 * the key type, so lookups need not build a key.
	 */
	template <typename ComparableKey>
	[[nodiscard]] ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key)
	{
		const int32 Index = FindSlot(Key, KeyHash);
		return Index != INDEX_NONE ? &*Slots[Index].Element : nullptr;
	}
	template <typename ComparableKey>
	[[nodiscard]] const ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const
	{
		const int32 Index = FindSlot(Key, KeyHash);
		return Index != INDEX_NONE ? &*Slots[Index].Element : nullptr;
	}

	/** The element in a valid slot. */
	[[nodiscard]] ElementType& operator[](FSetElementId Id)
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		return *Slots[Id.AsInteger()].Element;
	}
	[[nodiscard]] const ElementType& operator[](FSetElementId Id) const
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		return *Slots[Id.AsInteger()].Element;
	}

	// Removing

	/** Removes the elements matching Key and returns how many there were. */
	int32 Remove(const KeyType& Key)
	{
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		int32 Removed = 0;
		for (int32 Index = FindSlot(Key, Hash); Index != INDEX_NONE; Index = FindSlot(Key, Hash))
		{
			RemoveSlot(Index);
			++Removed;
			if constexpr (!KeyFuncs::bAllowDuplicateKeys)
			{
				break;
			}
		}
		return Removed;
	}

	/** Removes the element in a valid slot. */
	void Remove(FSetElementId Id)
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		RemoveSlot(Id.AsInteger());
	}

	/** Removes every element and slot (the free list too), keeping room for ExpectedNumElements in the index. */
	void Empty(int32 ExpectedNumElements = 0)
	{
		Slots.clear();
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
		Buckets.assign(BucketCountFor(ExpectedNumElements), INDEX_NONE);
	}

	/** Removes every element and slot (the free list too), keeping the index's memory. */
	void Reset()
	{
		Slots.clear();
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
		std::fill(Buckets.begin(), Buckets.end(), INDEX_NONE);
	}

	/** Sizes the hash index for Number elements. */
	void Reserve(int32 Number)
	{
		if (BucketCountFor(Number) > Buckets.size())
		{
			Rehash(BucketCountFor(Number));
		}
	}

	/** Drops free slots at the end; no element changes slot and the other free slots keep their reuse order. */
	void Shrink()
	{
		int32 NewCount = static_cast<int32>(Slots.size());
		while (NewCount > 0 && !Slots[NewCount - 1].Element.has_value())
		{
			--NewCount;
		}
		int32* Link = &FreeHead;
		while (*Link != INDEX_NONE)
		{
			if (*Link >= NewCount)
			{
				*Link = Slots[*Link].Next;
			}
			else
			{
				Link = &Slots[*Link].Next;
			}
		}
		Slots.resize(NewCount);
	}

	/** Renumbers the elements into slots 0..Num()-1, keeping their order; the free list is emptied. */
	void CompactStable()
	{
		if (static_cast<int32>(Slots.size()) == NumElements)
		{
			return;
		}
		std::deque<FSlot> Compacted;
		for (FSlot& Slot : Slots)
		{
			if (Slot.Element.has_value())
			{
				Compacted.push_back(MoveTemp(Slot));
			}
		}
		Slots = MoveTemp(Compacted);
		FreeHead = INDEX_NONE;
		++ModCount;
		Rehash(Buckets.size());
	}
	void Compact() { CompactStable(); }

	// Whole-set operations

	/** Sorts the elements with Predicate (unstable) and renumbers them into slots 0..Num()-1. */
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		TArray<ElementType> Elements = MoveElementsOut();
		Elements.Sort(Predicate);
		for (ElementType& Element : Elements)
		{
			Add(MoveTemp(Element));
		}
	}

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		TArray<ElementType> Elements = MoveElementsOut();
		Elements.StableSort(Predicate);
		for (ElementType& Element : Elements)
		{
			Add(MoveTemp(Element));
		}
	}

	/** Copies of the elements, in slot order. */
	[[nodiscard]] TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(NumElements);
		for (const ElementType& Element : *this)
		{
			Result.Add(Element);
		}
		return Result;
	}

	/** The elements of this set that are also in Other, in this set's order. */
	[[nodiscard]] TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	/** This set's elements followed by those of Other not in it. */
	[[nodiscard]] TSet Union(const TSet& Other) const
	{
		TSet Result(*this);
		for (const ElementType& Element : Other)
		{
			if (!Result.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	/** The elements of this set that are not in Other, in this set's order. */
	[[nodiscard]] TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (!Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	/** Whether every element of Other is in this set. */
	[[nodiscard]] bool Includes(const TSet& Other) const
	{
		for (const ElementType& Element : Other)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element)))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration

	[[nodiscard]] TIterator CreateIterator() { return TIterator(*this); }
	[[nodiscard]] TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	[[nodiscard]] TIterator begin() { return TIterator(*this, 0); }
	[[nodiscard]] TIterator end() { return TIterator(*this, GetMaxIndex()); }
	[[nodiscard]] TConstIterator begin() const { return TConstIterator(*this, 0); }
	[[nodiscard]] TConstIterator end() const { return TConstIterator(*this, GetMaxIndex()); }

protected:
	template <typename ComparableKey>
	int32 FindSlot(const ComparableKey& Key, uint32 Hash) const
	{
		if (Buckets.empty())
		{
			return INDEX_NONE;
		}
		for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE; Index = Slots[Index].Next)
		{
			const FSlot& Slot = Slots[Index];
			if (Slot.Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slot.Element), Key))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	/** Calls Visitor(SlotIndex) for every element matching Key, in ascending slot order. */
	template <typename ComparableKey, typename VisitorType>
	void ForEachMatching(const ComparableKey& Key, VisitorType&& Visitor) const
	{
		if (Buckets.empty())
		{
			return;
		}
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		TArray<int32> Matches;
		for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE; Index = Slots[Index].Next)
		{
			const FSlot& Slot = Slots[Index];
			if (Slot.Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slot.Element), Key))
			{
				Matches.Add(Index);
			}
		}
		Matches.Sort();
		for (const int32 Index : Matches)
		{
			Visitor(Index);
		}
	}

	ElementType& ElementAt(int32 Index) { return *Slots[Index].Element; }
	const ElementType& ElementAt(int32 Index) const { return *Slots[Index].Element; }

	int32 AddNewSlot(ElementType&& Element, uint32 Hash)
	{
		if (static_cast<SIZE_T>(NumElements) + 1 > Buckets.size())
		{
			Rehash(BucketCountFor(NumElements + 1));
		}
		int32 Index = FreeHead;
		if (Index != INDEX_NONE)
		{
			FreeHead = Slots[Index].Next;
		}
		else
		{
			Index = static_cast<int32>(Slots.size());
			Slots.emplace_back();
		}
		FSlot& Slot = Slots[Index];
		Slot.Element.emplace(MoveTemp(Element));
		Slot.Hash = Hash;
		LinkIntoBucket(Index);
		++NumElements;
		++ModCount;
		return Index;
	}

	void RemoveSlot(int32 Index)
	{
		FSlot& Slot = Slots[Index];
		int32* Link = &Buckets[Slot.Hash & (Buckets.size() - 1)];
		while (*Link != Index)
		{
			Link = &Slots[*Link].Next;
		}
		*Link = Slot.Next;
		Slot.Element.reset();
		Slot.Next = FreeHead;
		FreeHead = Index;
		--NumElements;
		++ModCount;
	}

private:
	static SIZE_T BucketCountFor(int32 NumWanted)
	{
		if (NumWanted <= 0)
		{
			return 0;
		}
		SIZE_T Count = 8;
		while (Count < static_cast<SIZE_T>(NumWanted))
		{
			Count *= 2;
		}
		return Count;
	}

	void LinkIntoBucket(int32 Index)
	{
		int32& Head = Buckets[Slots[Index].Hash & (Buckets.size() - 1)];
		Slots[Index].Next = Head;
		Head = Index;
	}

	void Rehash(SIZE_T NewBucketCount)
	{
		Buckets.assign(NewBucketCount, INDEX_NONE);
		if (NewBucketCount == 0)
		{
			return;
		}
		for (int32 Index = 0; Index < static_cast<int32>(Slots.size()); ++Index)
		{
			if (Slots[Index].Element.has_value())
			{
				LinkIntoBucket(Index);
			}
		}
	}

	TArray<ElementType> MoveElementsOut()
	{
		TArray<ElementType> Elements;
		Elements.Reserve(NumElements);
		for (FSlot& Slot : Slots)
		{
			if (Slot.Element.has_value())
			{
				Elements.Add(MoveTemp(*Slot.Element));
			}
		}
		Empty(NumElements);
		return Elements;
	}

	void ForgetAll()
	{
		Slots.clear();
		Buckets.clear();
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
	}

	std::deque<FSlot> Slots;
	/** Head slot of each hash chain; the count is zero or a power of two. */
	std::vector<int32> Buckets;
	int32 FreeHead = INDEX_NONE;
	int32 NumElements = 0;
	/** Bumped by every insertion of a new slot and every removal; iterators compare it. */
	uint32 ModCount = 0;
};

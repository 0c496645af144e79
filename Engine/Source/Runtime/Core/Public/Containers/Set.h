// TSet: a hash set with the engine's slot model, which callers observe:
//  - elements live in numbered slots; removing one frees its slot, and the next
//    new element takes the most recently freed slot (a LIFO free list), or else
//    a new slot after the last one;
//  - iteration visits slots in ascending order, so it follows insertion order
//    while nothing has been removed;
//  - adding an element equal to an existing one replaces it in its own slot;
//  - Empty and Reset forget every slot, the free list included.
// Slots are kept in pages that double in size and never move, so element
// addresses never change until the element itself is removed or replaced, or
// the whole set is sorted or compacted. A hash index of chained slot numbers
// gives O(1) lookups that never allocate; the chain links and stored hashes
// sit in a dense array apart from the elements, and a bucket is chosen from a
// multiplicative mix of all the hash's bits (the hash itself is unchanged), so
// keys that differ only in high bits, such as aligned addresses, do not
// collide. Keys hash with GetTypeHash(Key), found by argument-dependent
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
#include <bit>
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

namespace UE::Core::Private
{
/**
 * Slots that never move: page P holds 8 << P slots, so slot I lives in page
 * bit_width(I + 8) - 4. Pages are kept until the storage is released.
 */
template <typename ElementType>
class TStableSlotPages
{
public:
	static constexpr int32 FirstPageBits = 3;
	static constexpr int32 MaxPages = 32 - FirstPageBits;

	TStableSlotPages() = default;
	TStableSlotPages(const TStableSlotPages& Other) { CopyFrom(Other); }
	TStableSlotPages& operator=(const TStableSlotPages& Other)
	{
		if (this != &Other)
		{
			Release();
			CopyFrom(Other);
		}
		return *this;
	}
	TStableSlotPages(TStableSlotPages&& Other) noexcept { TakeFrom(Other); }
	TStableSlotPages& operator=(TStableSlotPages&& Other) noexcept
	{
		if (this != &Other)
		{
			Release();
			TakeFrom(Other);
		}
		return *this;
	}
	~TStableSlotPages() { Release(); }

	[[nodiscard]] int32 Num() const { return NumSlots; }

	[[nodiscard]] std::optional<ElementType>& operator[](int32 Index)
	{
		const uint32 Biased = uint32(Index) + (1u << FirstPageBits);
		const int32 Page = int32(std::bit_width(Biased)) - 1 - FirstPageBits;
		return Pages[Page][Biased - (1u << (Page + FirstPageBits))];
	}
	[[nodiscard]] const std::optional<ElementType>& operator[](int32 Index) const
	{
		return const_cast<TStableSlotPages&>(*this)[Index];
	}

	/** Appends an empty slot and returns its number. */
	int32 AddSlot()
	{
		const int32 Index = NumSlots;
		const uint32 Biased = uint32(Index) + (1u << FirstPageBits);
		const int32 Page = int32(std::bit_width(Biased)) - 1 - FirstPageBits;
		if (Pages[Page] == nullptr)
		{
			Pages[Page] = new std::optional<ElementType>[SIZE_T(1) << (Page + FirstPageBits)];
		}
		++NumSlots;
		return Index;
	}

	/** Empties every slot past NewNum and forgets them; the pages stay. */
	void Truncate(int32 NewNum)
	{
		for (int32 Index = NewNum; Index < NumSlots; ++Index)
		{
			(*this)[Index].reset();
		}
		NumSlots = std::min(NumSlots, NewNum);
	}

	/** Forgets every slot and gives the pages back. */
	void Release()
	{
		for (int32 Page = 0; Page < MaxPages; ++Page)
		{
			delete[] Pages[Page];
			Pages[Page] = nullptr;
		}
		NumSlots = 0;
	}

private:
	void CopyFrom(const TStableSlotPages& Other)
	{
		for (int32 Index = 0; Index < Other.NumSlots; ++Index)
		{
			(*this)[AddSlot()] = Other[Index];
		}
	}
	void TakeFrom(TStableSlotPages& Other)
	{
		std::copy(std::begin(Other.Pages), std::end(Other.Pages), std::begin(Pages));
		std::fill(std::begin(Other.Pages), std::end(Other.Pages), nullptr);
		NumSlots = Other.NumSlots;
		Other.NumSlots = 0;
	}

	std::optional<ElementType>* Pages[MaxPages] = {};
	int32 NumSlots = 0;
};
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
	struct FLink
	{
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
			return Index < Set->Slots.Num();
		}
		[[nodiscard]] bool operator!() const { return !static_cast<bool>(*this); }

		[[nodiscard]] ItElementType& operator*() const
		{
			CheckUnchanged();
			return *Set->Slots[Index];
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
			const int32 SlotCount = Set->Slots.Num();
			while (Index < SlotCount && !Set->Slots[Index].has_value())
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
			Links = Other.Links;
			Buckets = Other.Buckets;
			BucketShift = Other.BucketShift;
			FreeHead = Other.FreeHead;
			NumElements = Other.NumElements;
			++ModCount;
		}
		return *this;
	}

	TSet(TSet&& Other) noexcept
		: Slots(MoveTemp(Other.Slots)), Links(MoveTemp(Other.Links)), Buckets(MoveTemp(Other.Buckets)),
		  BucketShift(Other.BucketShift), FreeHead(Other.FreeHead), NumElements(Other.NumElements)
	{
		Other.ForgetAll();
	}
	TSet& operator=(TSet&& Other) noexcept
	{
		if (this != &Other)
		{
			Slots = MoveTemp(Other.Slots);
			Links = MoveTemp(Other.Links);
			Buckets = MoveTemp(Other.Buckets);
			BucketShift = Other.BucketShift;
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
	[[nodiscard]] int32 GetMaxIndex() const { return Slots.Num(); }
	[[nodiscard]] bool IsValidId(FSetElementId Id) const
	{
		const int32 Index = Id.AsInteger();
		return Index >= 0 && Index < GetMaxIndex() && Slots[Index].has_value();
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
				Slots[Existing].emplace(MoveTemp(Element));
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
		return Index != INDEX_NONE ? &*Slots[Index] : nullptr;
	}
	[[nodiscard]] const ElementType* Find(const KeyType& Key) const
	{
		const int32 Index = FindSlot(Key, KeyFuncs::GetKeyHash(Key));
		return Index != INDEX_NONE ? &*Slots[Index] : nullptr;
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
		return Index != INDEX_NONE ? &*Slots[Index] : nullptr;
	}
	template <typename ComparableKey>
	[[nodiscard]] const ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const
	{
		const int32 Index = FindSlot(Key, KeyHash);
		return Index != INDEX_NONE ? &*Slots[Index] : nullptr;
	}

	/** The element in a valid slot. */
	[[nodiscard]] ElementType& operator[](FSetElementId Id)
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		return *Slots[Id.AsInteger()];
	}
	[[nodiscard]] const ElementType& operator[](FSetElementId Id) const
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		return *Slots[Id.AsInteger()];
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
		Slots.Release();
		Links.clear();
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
		AssignBuckets(BucketCountFor(ExpectedNumElements));
	}

	/** Removes every element and slot (the free list too), keeping the index's memory. */
	void Reset()
	{
		Slots.Truncate(0);
		Links.clear();
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
		std::fill(Buckets.begin(), Buckets.end(), FBucket());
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
		int32 NewCount = Slots.Num();
		while (NewCount > 0 && !Slots[NewCount - 1].has_value())
		{
			--NewCount;
		}
		int32* Link = &FreeHead;
		while (*Link != INDEX_NONE)
		{
			if (*Link >= NewCount)
			{
				*Link = Links[*Link].Next;
			}
			else
			{
				Link = &Links[*Link].Next;
			}
		}
		Slots.Truncate(NewCount);
		Links.resize(NewCount);
	}

	/** Renumbers the elements into slots 0..Num()-1, keeping their order; the free list is emptied. */
	void CompactStable()
	{
		if (Slots.Num() == NumElements)
		{
			return;
		}
		int32 Kept = 0;
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			if (Slots[Index].has_value())
			{
				if (Kept != Index)
				{
					Slots[Kept].emplace(MoveTemp(*Slots[Index]));
					Slots[Index].reset();
					Links[Kept].Hash = Links[Index].Hash;
				}
				++Kept;
			}
		}
		Slots.Truncate(Kept);
		Links.resize(Kept);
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
		// The head's hash sits in the bucket, so a hit at the head reads no link.
		const FBucket& Bucket = Buckets[BucketOf(Hash)];
		if (Bucket.Head == INDEX_NONE)
		{
			return INDEX_NONE;
		}
		if (Bucket.HeadHash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[Bucket.Head]), Key))
		{
			return Bucket.Head;
		}
		for (int32 Index = Links[Bucket.Head].Next; Index != INDEX_NONE; Index = Links[Index].Next)
		{
			if (Links[Index].Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[Index]), Key))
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
		for (int32 Index = Buckets[BucketOf(Hash)].Head; Index != INDEX_NONE; Index = Links[Index].Next)
		{
			if (Links[Index].Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[Index]), Key))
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

	ElementType& ElementAt(int32 Index) { return *Slots[Index]; }
	const ElementType& ElementAt(int32 Index) const { return *Slots[Index]; }

	int32 AddNewSlot(ElementType&& Element, uint32 Hash)
	{
		if (static_cast<SIZE_T>(NumElements) + 1 > Buckets.size())
		{
			Rehash(BucketCountFor(NumElements + 1));
		}
		int32 Index = FreeHead;
		if (Index != INDEX_NONE)
		{
			FreeHead = Links[Index].Next;
		}
		else
		{
			Index = Slots.AddSlot();
			Links.emplace_back();
		}
		Slots[Index].emplace(MoveTemp(Element));
		Links[Index].Hash = Hash;
		LinkIntoBucket(Index);
		++NumElements;
		++ModCount;
		return Index;
	}

	void RemoveSlot(int32 Index)
	{
		FBucket& Bucket = Buckets[BucketOf(Links[Index].Hash)];
		if (Bucket.Head == Index)
		{
			Bucket.Head = Links[Index].Next;
			Bucket.HeadHash = Bucket.Head != INDEX_NONE ? Links[Bucket.Head].Hash : 0;
		}
		else
		{
			int32* Link = &Links[Bucket.Head].Next;
			while (*Link != Index)
			{
				Link = &Links[*Link].Next;
			}
			*Link = Links[Index].Next;
		}
		Slots[Index].reset();
		Links[Index].Next = FreeHead;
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
		return std::max<SIZE_T>(8, std::bit_ceil(static_cast<SIZE_T>(NumWanted)));
	}

	/** The bucket of a hash: the top bits of its product with 2^64 / phi, so every bit of the hash counts. */
	SIZE_T BucketOf(uint32 Hash) const
	{
		return static_cast<SIZE_T>((static_cast<uint64>(Hash) * 0x9E3779B97F4A7C15ull) >> BucketShift);
	}

	void AssignBuckets(SIZE_T Count)
	{
		Buckets.assign(Count, FBucket());
		BucketShift = Count > 1 ? 64 - std::countr_zero(Count) : 63;
	}

	void LinkIntoBucket(int32 Index)
	{
		FBucket& Bucket = Buckets[BucketOf(Links[Index].Hash)];
		Links[Index].Next = Bucket.Head;
		Bucket.Head = Index;
		Bucket.HeadHash = Links[Index].Hash;
	}

	void Rehash(SIZE_T NewBucketCount)
	{
		AssignBuckets(NewBucketCount);
		if (NewBucketCount == 0)
		{
			return;
		}
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			if (Slots[Index].has_value())
			{
				LinkIntoBucket(Index);
			}
		}
	}

	TArray<ElementType> MoveElementsOut()
	{
		TArray<ElementType> Elements;
		Elements.Reserve(NumElements);
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			if (Slots[Index].has_value())
			{
				Elements.Add(MoveTemp(*Slots[Index]));
			}
		}
		Empty(NumElements);
		return Elements;
	}

	void ForgetAll()
	{
		Slots.Release();
		Links.clear();
		Buckets.clear();
		BucketShift = 63;
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
	}

	UE::Core::Private::TStableSlotPages<ElementType> Slots;
	/** One per slot: its stored hash and its chain or free-list link. */
	std::vector<FLink> Links;
	/** The first slot of a hash chain and that slot's hash. */
	struct FBucket
	{
		int32 Head = INDEX_NONE;
		uint32 HeadHash = 0;
	};
	/** One per chain; the count is zero or a power of two. */
	std::vector<FBucket> Buckets;
	/** 64 minus log2 of the bucket count. */
	int32 BucketShift = 63;
	int32 FreeHead = INDEX_NONE;
	int32 NumElements = 0;
	/** Bumped by every insertion of a new slot and every removal; iterators compare it. */
	uint32 ModCount = 0;
};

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
// the whole set is sorted or compacted. Each slot holds just its element (a
// free slot holds the free-list link instead), and a bit per slot marks the
// live ones, so iteration skips free runs a word at a time. An
// open-addressed index of (hash, slot) entries finds a key with one probe run
// that compares stored hashes before keys and never allocates (see
// SetHashIndex.h). Keys hash with GetTypeHash(Key), found by argument-dependent
// lookup, and compare with ==. Ranged for-loops and iterators stop the program
// when elements are added or removed during the walk (other than through the
// iterator's own RemoveCurrent). Allocator policies are accepted and ignored.
#pragma once

#include "Algo/IntroSort.h"
#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/SetHashIndex.h"
#include "Containers/SetSlotPages.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Less.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <new>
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
	/**
	 * Live slot: an element. Free slot: the number of the next free slot. The
	 * index holds each element's hash, so the slot is no larger than the element.
	 */
	struct FSlot
	{
		alignas(ElementType) alignas(int32) unsigned char Bytes[std::max(sizeof(ElementType), sizeof(int32))];
	};

	template <bool bConst>
	class TBaseIterator
	{
	public:
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		TBaseIterator(SetType& InSet, int32 StartIndex) : Set(&InSet), ExpectedModCount(InSet.ModCount)
		{
			SeekLiveSlotFrom(StartIndex);
		}

		TBaseIterator& operator++()
		{
			CheckUnchanged();
			if (LaterLiveBits != 0)
			{
				Index = WordFirst + std::countr_zero(LaterLiveBits);
				LaterLiveBits &= LaterLiveBits - 1;
				EnterPageIfLeft();
			}
			else
			{
				SeekLiveSlotFrom(int32(WordFirst) + 64);
			}
			return *this;
		}

		[[nodiscard]] explicit operator bool() const
		{
			CheckUnchanged();
			return Index < SIZE_T(Set->Slots.Num());
		}
		[[nodiscard]] bool operator!() const { return !static_cast<bool>(*this); }

		[[nodiscard]] ItElementType& operator*() const
		{
			CheckUnchanged();
			return ElementIn(PageSlots[Index - PageFirst]);
		}
		[[nodiscard]] ItElementType* operator->() const { return &**this; }

		[[nodiscard]] FSetElementId GetId() const { return FSetElementId::FromInteger(int32(Index)); }

		friend bool operator==(const TBaseIterator& A, const TBaseIterator& B)
		{
			A.CheckUnchanged();
			return A.Set == B.Set && A.Index == B.Index;
		}

	protected:
		void CheckUnchanged() const { UE::Core::Private::CheckContainerUnchanged(Set->ModCount == ExpectedModCount); }

		void SeekLiveSlotFrom(int32 From)
		{
			Index = SIZE_T(Set->FirstLiveSlotFrom(From));
			WordFirst = Index & ~SIZE_T(63);
			LaterLiveBits = 0;
			if (Index < SIZE_T(Set->Slots.Num()))
			{
				LaterLiveBits = Set->LiveBits[Index / 64] & (~uint64(1) << (Index % 64));
				EnterPageIfLeft();
			}
		}

		/** Walks only go forward, so the page needs looking up only when Index passes its end. */
		void EnterPageIfLeft()
		{
			if (Index >= PageEnd)
			{
				int32 First = 0;
				int32 End = 0;
				PageSlots = Set->Slots.PageHolding(int32(Index), First, End);
				PageFirst = SIZE_T(First);
				PageEnd = SIZE_T(End);
			}
		}

		SetType* Set;
		/** The slot the iterator is on, kept wide so stepping needs no sign extension. */
		SIZE_T Index = 0;
		/** The first slot of Index's word of live bits. */
		SIZE_T WordFirst = 0;
		/**
		 * The live bits of Index's word above Index. Only the current element
		 * can be removed during a walk, so they stay true until the next word.
		 */
		uint64 LaterLiveBits = 0;
		uint32 ExpectedModCount;
		/** The page of Index, holding slots PageFirst to PageEnd - 1. */
		std::conditional_t<bConst, const FSlot, FSlot>* PageSlots = nullptr;
		SIZE_T PageFirst = 0;
		SIZE_T PageEnd = 0;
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
			this->Set->RemoveSlot(int32(this->Index));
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

	TSet(const TSet& Other) { CopySlotsFrom(Other); }
	TSet& operator=(const TSet& Other)
	{
		if (this != &Other)
		{
			DestroyElements();
			Slots.Release();
			CopySlotsFrom(Other);
			++ModCount;
		}
		return *this;
	}

	TSet(TSet&& Other) noexcept { TakeSlotsFrom(Other); }
	TSet& operator=(TSet&& Other) noexcept
	{
		if (this != &Other)
		{
			DestroyElements();
			TakeSlotsFrom(Other);
			++ModCount;
		}
		return *this;
	}

	~TSet() { DestroyElements(); }

	// Size

	[[nodiscard]] int32 Num() const { return NumElements; }
	[[nodiscard]] bool IsEmpty() const { return NumElements == 0; }
	/** One past the highest slot in use or free. */
	[[nodiscard]] int32 GetMaxIndex() const { return Slots.Num(); }
	[[nodiscard]] bool IsValidId(FSetElementId Id) const
	{
		const int32 Index = Id.AsInteger();
		return Index >= 0 && Index < GetMaxIndex() && IsLive(Index);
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
		if (HashIndex.NeedsToGrowFor(NumElements + 1))
		{
			HashIndex.Resize(NumElements + 1);
		}
		// One probe run both looks for an equal element and finds the vacancy for a new one.
		SIZE_T Vacancy = 0;
		if constexpr (KeyFuncs::bAllowDuplicateKeys)
		{
			Vacancy = HashIndex.VacancyFor(Hash);
		}
		else
		{
			const int32 Existing = HashIndex.Find(Hash, MatcherOf(KeyFuncs::GetSetKey(Element)), Vacancy);
			if (Existing != INDEX_NONE)
			{
				ElementAt(Existing).~ElementType();
				new (Slots[Existing].Bytes) ElementType(MoveTemp(Element));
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
		return FSetElementId::FromInteger(AddNewSlot(MoveTemp(Element), Hash, Vacancy));
	}

	/**
	 * The slot of the element matching Key, or of a new one MakeElement()
	 * builds when none does; one probe run serves both. bIsAlreadyInSetPtr
	 * (may be null) tells whether one was found. For sets of unique keys.
	 */
	template <typename MakeElementFn>
	FSetElementId FindOrAddBy(const KeyType& Key, MakeElementFn&& MakeElement, bool* bIsAlreadyInSetPtr = nullptr)
	{
		static_assert(!KeyFuncs::bAllowDuplicateKeys, "a key may match many elements");
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		if (HashIndex.NeedsToGrowFor(NumElements + 1))
		{
			HashIndex.Resize(NumElements + 1);
		}
		SIZE_T Vacancy = 0;
		const int32 Existing = HashIndex.Find(Hash, MatcherOf(Key), Vacancy);
		if (bIsAlreadyInSetPtr != nullptr)
		{
			*bIsAlreadyInSetPtr = Existing != INDEX_NONE;
		}
		if (Existing != INDEX_NONE)
		{
			return FSetElementId::FromInteger(Existing);
		}
		return FSetElementId::FromInteger(AddNewSlot(MakeElement(), Hash, Vacancy));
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
	[[nodiscard]] ElementType* Find(const KeyType& Key) { return FindByHash(KeyFuncs::GetKeyHash(Key), Key); }
	[[nodiscard]] const ElementType* Find(const KeyType& Key) const
	{
		return FindByHash(KeyFuncs::GetKeyHash(Key), Key);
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
		return Index != INDEX_NONE ? &ElementAt(Index) : nullptr;
	}
	template <typename ComparableKey>
	[[nodiscard]] const ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const
	{
		const int32 Index = FindSlot(Key, KeyHash);
		return Index != INDEX_NONE ? &ElementAt(Index) : nullptr;
	}

	/** The element in a valid slot. */
	[[nodiscard]] ElementType& operator[](FSetElementId Id)
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		return ElementAt(Id.AsInteger());
	}
	[[nodiscard]] const ElementType& operator[](FSetElementId Id) const
	{
		checkf(IsValidId(Id), "Set element id is not valid");
		return ElementAt(Id.AsInteger());
	}

	// Removing

	/** Removes the elements matching Key and returns how many there were. */
	int32 Remove(const KeyType& Key)
	{
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		int32 Removed = 0;
		for (int32 Index = FindSlot(Key, Hash); Index != INDEX_NONE; Index = FindSlot(Key, Hash))
		{
			RemoveSlot(Index, Hash);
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
		DestroyElements();
		Slots.Release();
		ForgetSlots();
		HashIndex.Reset(ExpectedNumElements);
	}

	/** Removes every element and slot (the free list too), keeping the index's memory. */
	void Reset()
	{
		DestroyElements();
		Slots.Truncate(0);
		ForgetSlots();
		HashIndex.Clear();
	}

	/** Sizes the hash index, the slots and their live bits for Number elements, so that adding them allocates nothing. */
	void Reserve(int32 Number)
	{
		if (!HashIndex.HasRoomFor(Number))
		{
			HashIndex.Resize(Number);
		}
		Slots.Reserve(Number);
		LiveBits.reserve(SIZE_T(std::max(Number, 0) + 63) / 64);
	}

	/** Drops free slots at the end; no element changes slot and the other free slots keep their reuse order. */
	void Shrink()
	{
		int32 NewCount = Slots.Num();
		while (NewCount > 0 && !IsLive(NewCount - 1))
		{
			--NewCount;
		}
		int32 LastKept = INDEX_NONE;
		for (int32 Free = FreeHead; Free != INDEX_NONE; Free = NextFreeAfter(Free))
		{
			if (Free < NewCount)
			{
				LinkFreeSlot(LastKept, Free);
				LastKept = Free;
			}
		}
		LinkFreeSlot(LastKept, INDEX_NONE);
		TruncateSlots(NewCount);
	}

	/** Renumbers the elements into slots 0..Num()-1, keeping their order; the free list is emptied. */
	void CompactStable()
	{
		if (Slots.Num() == NumElements)
		{
			return;
		}
		RenumberIndexForCompaction();
		int32 Kept = 0;
		for (int32 Index = FirstLiveSlotFrom(0); Index < Slots.Num(); Index = FirstLiveSlotFrom(Index + 1))
		{
			if (Kept != Index)
			{
				new (Slots[Kept].Bytes) ElementType(MoveTemp(ElementAt(Index)));
				ElementAt(Index).~ElementType();
			}
			++Kept;
		}
		std::fill(LiveBits.begin(), LiveBits.end(), 0);
		for (int32 Index = 0; Index < Kept; ++Index)
		{
			MarkLive(Index);
		}
		TruncateSlots(Kept);
		FreeHead = INDEX_NONE;
		++ModCount;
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
		return HashIndex.Find(Hash, MatcherOf(Key));
	}

	/** Tells whether a slot's element matches Key. */
	template <typename ComparableKey>
	auto MatcherOf(const ComparableKey& Key) const
	{
		return [this, &Key](int32 Index) { return KeyFuncs::Matches(KeyFuncs::GetSetKey(ElementAt(Index)), Key); };
	}

	/** Calls Visitor(SlotIndex) for every element matching Key, in ascending slot order. */
	template <typename ComparableKey, typename VisitorType>
	void ForEachMatching(const ComparableKey& Key, VisitorType&& Visitor) const
	{
		TArray<int32> Matches;
		HashIndex.ForEachWithHash(KeyFuncs::GetKeyHash(Key),
								  [this, &Key, &Matches](int32 Index)
								  {
									  if (KeyFuncs::Matches(KeyFuncs::GetSetKey(ElementAt(Index)), Key))
									  {
										  Matches.Add(Index);
									  }
								  });
		Matches.Sort();
		for (const int32 Index : Matches)
		{
			Visitor(Index);
		}
	}

	ElementType& ElementAt(int32 Index) { return ElementIn(Slots[Index]); }
	const ElementType& ElementAt(int32 Index) const { return ElementIn(Slots[Index]); }

	/** Puts a new element in the most recently freed slot, or a new one, and its entry in Vacancy. */
	int32 AddNewSlot(ElementType&& Element, uint32 Hash, SIZE_T Vacancy)
	{
		int32 Index = FreeHead;
		if (Index != INDEX_NONE)
		{
			FreeHead = NextFreeAfter(Index);
		}
		else
		{
			Index = AppendSlot();
		}
		new (Slots[Index].Bytes) ElementType(MoveTemp(Element));
		MarkLive(Index);
		HashIndex.InsertAt(Vacancy, Hash, Index);
		++NumElements;
		++ModCount;
		return Index;
	}

	void RemoveSlot(int32 Index) { RemoveSlot(Index, KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(ElementAt(Index)))); }

	/** Removes the element in Index, whose key hashes to Hash. */
	void RemoveSlot(int32 Index, uint32 Hash)
	{
		HashIndex.Remove(Hash, Index);
		ElementAt(Index).~ElementType();
		LiveBits[Index / 64] &= ~(uint64(1) << (Index % 64));
		SetNextFree(Index, FreeHead);
		FreeHead = Index;
		--NumElements;
		++ModCount;
	}

private:
	static ElementType& ElementIn(FSlot& Slot) { return *std::launder(reinterpret_cast<ElementType*>(Slot.Bytes)); }
	static const ElementType& ElementIn(const FSlot& Slot)
	{
		return *std::launder(reinterpret_cast<const ElementType*>(Slot.Bytes));
	}

	[[nodiscard]] bool IsLive(int32 Index) const { return (LiveBits[Index / 64] >> (Index % 64)) & 1; }
	void MarkLive(int32 Index) { LiveBits[Index / 64] |= uint64(1) << (Index % 64); }

	/** The first live slot at or after Index, or GetMaxIndex() when there is none. */
	[[nodiscard]] int32 FirstLiveSlotFrom(int32 Index) const
	{
		if (Index >= Slots.Num())
		{
			return Slots.Num();
		}
		SIZE_T Word = SIZE_T(Index) / 64;
		uint64 Bits = LiveBits[Word] & (~uint64(0) << (Index % 64));
		while (Bits == 0)
		{
			if (++Word == LiveBits.size())
			{
				return Slots.Num();
			}
			Bits = LiveBits[Word];
		}
		return int32(Word * 64) + std::countr_zero(Bits);
	}

	/** Gives each index entry the slot its element takes when the live slots are packed in order. */
	void RenumberIndexForCompaction()
	{
		std::vector<int32> LiveBeforeWord(LiveBits.size());
		int32 Count = 0;
		for (SIZE_T Word = 0; Word < LiveBits.size(); ++Word)
		{
			LiveBeforeWord[Word] = Count;
			Count += std::popcount(LiveBits[Word]);
		}
		HashIndex.RenumberSlots(
			[this, &LiveBeforeWord](int32 Index)
			{
				const uint64 BitsBelow = LiveBits[Index / 64] & ((uint64(1) << (Index % 64)) - 1);
				return LiveBeforeWord[Index / 64] + std::popcount(BitsBelow);
			});
	}

	int32 NextFreeAfter(int32 Index) const
	{
		int32 Next = INDEX_NONE;
		std::memcpy(&Next, Slots[Index].Bytes, sizeof(Next));
		return Next;
	}
	void SetNextFree(int32 Index, int32 Next) { std::memcpy(Slots[Index].Bytes, &Next, sizeof(Next)); }

	/** Makes Next follow Previous in the free list, or head it when Previous is INDEX_NONE. */
	void LinkFreeSlot(int32 Previous, int32 Next)
	{
		if (Previous == INDEX_NONE)
		{
			FreeHead = Next;
		}
		else
		{
			SetNextFree(Previous, Next);
		}
	}

	int32 AppendSlot()
	{
		if (Slots.Num() % 64 == 0)
		{
			LiveBits.push_back(0);
		}
		return Slots.AddSlot();
	}

	/** Forgets the slots from NewCount on, which must all be free. */
	void TruncateSlots(int32 NewCount)
	{
		Slots.Truncate(NewCount);
		LiveBits.resize((SIZE_T(NewCount) + 63) / 64);
	}

	void DestroyElements()
	{
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			for (int32 Index = FirstLiveSlotFrom(0); Index < Slots.Num(); Index = FirstLiveSlotFrom(Index + 1))
			{
				ElementAt(Index).~ElementType();
			}
		}
	}

	/** Clears the bookkeeping of slots whose elements are gone. */
	void ForgetSlots()
	{
		LiveBits.clear();
		FreeHead = INDEX_NONE;
		NumElements = 0;
		++ModCount;
	}

	void CopySlotsFrom(const TSet& Other)
	{
		for (int32 Index = 0; Index < Other.Slots.Num(); ++Index)
		{
			Slots.AddSlot();
			if (Other.IsLive(Index))
			{
				new (Slots[Index].Bytes) ElementType(Other.ElementAt(Index));
			}
			else
			{
				SetNextFree(Index, Other.NextFreeAfter(Index));
			}
		}
		LiveBits = Other.LiveBits;
		HashIndex = Other.HashIndex;
		FreeHead = Other.FreeHead;
		NumElements = Other.NumElements;
	}

	void TakeSlotsFrom(TSet& Other)
	{
		Slots = MoveTemp(Other.Slots);
		LiveBits = MoveTemp(Other.LiveBits);
		HashIndex = MoveTemp(Other.HashIndex);
		FreeHead = Other.FreeHead;
		NumElements = Other.NumElements;
		Other.LiveBits.clear();
		Other.HashIndex.Reset(0);
		Other.ForgetSlots();
	}

	TArray<ElementType> MoveElementsOut()
	{
		TArray<ElementType> Elements;
		Elements.Reserve(NumElements);
		for (ElementType& Element : *this)
		{
			Elements.Add(MoveTemp(Element));
		}
		Empty(NumElements);
		return Elements;
	}

	UE::Core::Private::TSetSlotPages<FSlot> Slots;
	/** One bit per slot, set while the slot holds an element; bits past the last slot are clear. */
	std::vector<uint64> LiveBits;
	UE::Core::Private::FSetHashIndex HashIndex;
	int32 FreeHead = INDEX_NONE;
	int32 NumElements = 0;
	/** Bumped by every insertion of a new slot and every removal; iterators compare it. */
	uint32 ModCount = 0;
};

// TMap and TMultiMap: key/value maps over TSet's slot model (see Set.h): a new
// key takes the most recently freed slot or a new one after the last;
// iteration is in ascending slot order; Add on an existing key replaces the
// pair in its own slot; Empty and Reset forget every slot. Elements are
// TPair<Key, Value> with members Key and Value. Value references stay valid
// until their own pair is removed or replaced, or the map is sorted or
// compacted. Lookups are O(1) and never allocate. Keys hash with GetTypeHash
// and compare with ==; the allocator and key-function template parameters are
// accepted for signature compatibility and ignored.
#pragma once

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Tuple.h"
#include "Templates/UnrealTemplate.h"

#include <initializer_list>

/** Key functions of a map: a pair is found by its Key, hashed and compared as a set compares its keys. */
template <typename InKeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapKeyFuncs : DefaultKeyFuncs<InKeyType, bInAllowDuplicateKeys>
{
	using KeyType = InKeyType;
	using ElementType = TPair<KeyType, ValueType>;

	static const KeyType& GetSetKey(const ElementType& Element) { return Element.Key; }
};

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs : TDefaultMapKeyFuncs<KeyType, ValueType, bInAllowDuplicateKeys>
{
};

/** What TMap and TMultiMap share. */
template <typename InKeyType, typename InValueType, bool bAllowDuplicateKeys>
class TMapBase
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;
	using KeyConstPointerType = const KeyType*;

protected:
	using KeyFuncs = TDefaultMapKeyFuncs<KeyType, ValueType, bAllowDuplicateKeys>;
	using ElementSetType = TSet<ElementType, KeyFuncs>;

	/** Exposes the set's slot-level helpers to the maps. */
	class FPairSet : public ElementSetType
	{
	public:
		using ElementSetType::ElementAt;
		using ElementSetType::FindSlot;
		using ElementSetType::ForEachMatching;
		using ElementSetType::RemoveSlot;
	};

	template <typename SetIteratorType, typename PairType>
	class TBaseIterator : public SetIteratorType
	{
	public:
		using SetIteratorType::SetIteratorType;
		explicit TBaseIterator(const SetIteratorType& Iterator) : SetIteratorType(Iterator) {}

		[[nodiscard]] decltype(auto) Key() const { return (SetIteratorType::operator*().Key); }
		[[nodiscard]] decltype(auto) Value() const { return (SetIteratorType::operator*().Value); }
	};

public:
	/** Walks the pairs in slot order; It.Key(), It.Value(), It->Key; stops the program if the map changes under it. */
	using TConstIterator = TBaseIterator<typename ElementSetType::TConstIterator, const ElementType>;

	/** Like TConstIterator, plus RemoveCurrent() (++ then moves to the next pair). */
	using TIterator = TBaseIterator<typename ElementSetType::TIterator, ElementType>;

	TMapBase() = default;

	// Size

	[[nodiscard]] int32 Num() const { return Pairs.Num(); }
	[[nodiscard]] bool IsEmpty() const { return Pairs.IsEmpty(); }

	/** Removes every pair and slot (the free list too), sizing the index for ExpectedNumElements. */
	void Empty(int32 ExpectedNumElements = 0) { Pairs.Empty(ExpectedNumElements); }
	/** Removes every pair and slot (the free list too), keeping the index's memory. */
	void Reset() { Pairs.Reset(); }
	void Reserve(int32 Number) { Pairs.Reserve(Number); }
	void Shrink() { Pairs.Shrink(); }
	void Compact() { Pairs.Compact(); }
	void CompactStable() { Pairs.CompactStable(); }

	// Finding

	/** The value for Key, or null. The pointer stays valid until that pair is removed or replaced. */
	[[nodiscard]] ValueType* Find(const KeyType& Key)
	{
		const int32 Index = Pairs.FindSlot(Key, KeyFuncs::GetKeyHash(Key));
		return Index != INDEX_NONE ? &Pairs.ElementAt(Index).Value : nullptr;
	}
	[[nodiscard]] const ValueType* Find(const KeyType& Key) const
	{
		const int32 Index = Pairs.FindSlot(Key, KeyFuncs::GetKeyHash(Key));
		return Index != INDEX_NONE ? &Pairs.ElementAt(Index).Value : nullptr;
	}

	[[nodiscard]] bool Contains(const KeyType& Key) const { return Pairs.Contains(Key); }

	/** The value for Key, found with a caller-computed hash (see TSet::FindByHash), or null. */
	template <typename ComparableKey>
	[[nodiscard]] ValueType* FindByHash(uint32 KeyHash, const ComparableKey& Key)
	{
		const int32 Index = Pairs.FindSlot(Key, KeyHash);
		return Index != INDEX_NONE ? &Pairs.ElementAt(Index).Value : nullptr;
	}
	template <typename ComparableKey>
	[[nodiscard]] const ValueType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const
	{
		const int32 Index = Pairs.FindSlot(Key, KeyHash);
		return Index != INDEX_NONE ? &Pairs.ElementAt(Index).Value : nullptr;
	}

	/** A copy of the value for Key, or a value-initialised one when Key is absent. */
	[[nodiscard]] ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* const Value = Find(Key);
		return Value != nullptr ? *Value : ValueType();
	}

	/** The value for a key that must be present. */
	[[nodiscard]] ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* const Value = Find(Key);
		checkf(Value != nullptr, "Key is not in the map");
		return *Value;
	}
	[[nodiscard]] const ValueType& FindChecked(const KeyType& Key) const
	{
		const ValueType* const Value = Find(Key);
		checkf(Value != nullptr, "Key is not in the map");
		return *Value;
	}

	/** The key of the first pair (in slot order) whose value equals Value, or null. Linear. */
	[[nodiscard]] const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : Pairs)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	// Key and value lists (copies, in slot order)

	/** Empties OutArray, then fills it with the keys. */
	void GenerateKeyArray(TArray<KeyType>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Key);
		}
	}

	/** Empties OutArray, then fills it with the values. */
	void GenerateValueArray(TArray<ValueType>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Value);
		}
	}

	/** Replaces OutKeys with the distinct keys and returns how many there are. */
	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		TSet<KeyType> Seen;
		for (const ElementType& Pair : Pairs)
		{
			if (!Seen.Contains(Pair.Key))
			{
				Seen.Add(Pair.Key);
				OutKeys.Add(Pair.Key);
			}
		}
		return OutKeys.Num();
	}
	int32 GetKeys(TSet<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : Pairs)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}

	// Sorting (pairs are renumbered into slots 0..Num()-1 in the new order)

	template <typename PredicateType>
	void KeySort(const PredicateType& Predicate)
	{
		Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	template <typename PredicateType>
	void ValueSort(const PredicateType& Predicate)
	{
		Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
	}
	template <typename PredicateType>
	void KeyStableSort(const PredicateType& Predicate)
	{
		Pairs.StableSort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	template <typename PredicateType>
	void ValueStableSort(const PredicateType& Predicate)
	{
		Pairs.StableSort([&Predicate](const ElementType& A, const ElementType& B)
						 { return Predicate(A.Value, B.Value); });
	}

	/** Whether both maps hold the same pairs, whatever their slots. */
	[[nodiscard]] bool OrderIndependentCompareEqual(const TMapBase& Other) const
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const ElementType& Pair : Pairs)
		{
			const ValueType* const OtherValue = Other.Find(Pair.Key);
			if (OtherValue == nullptr || !(*OtherValue == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration

	[[nodiscard]] TIterator CreateIterator() { return TIterator(Pairs.CreateIterator()); }
	[[nodiscard]] TConstIterator CreateConstIterator() const { return TConstIterator(Pairs.CreateConstIterator()); }

	[[nodiscard]] auto begin() { return Pairs.begin(); }
	[[nodiscard]] auto end() { return Pairs.end(); }
	[[nodiscard]] auto begin() const { return Pairs.begin(); }
	[[nodiscard]] auto end() const { return Pairs.end(); }

protected:
	template <typename KeyArg, typename ValueArg>
	ValueType& EmplacePair(KeyArg&& Key, ValueArg&& Value)
	{
		const FSetElementId Id = Pairs.Emplace(ElementType(Forward<KeyArg>(Key), Forward<ValueArg>(Value)));
		return Pairs.ElementAt(Id.AsInteger()).Value;
	}

	FPairSet Pairs;
};

/**
 * A map with unique keys. Add on an existing key replaces its pair (key and
 * value) in the pair's own slot.
 */
template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
		  typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, false>>
class TMap : public TMapBase<InKeyType, InValueType, false>
{
	using Super = TMapBase<InKeyType, InValueType, false>;

public:
	using typename Super::ElementType;
	using typename Super::KeyType;
	using typename Super::ValueType;

	TMap() = default;
	TMap(std::initializer_list<ElementType> List)
	{
		for (const ElementType& Pair : List)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	/** Sets Key's value and returns a reference to it (valid until the pair is removed or replaced). */
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return this->EmplacePair(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return this->EmplacePair(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return this->EmplacePair(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return this->EmplacePair(MoveTemp(Key), MoveTemp(Value)); }
	/** Sets Key's value to a value-initialised one. */
	ValueType& Add(const KeyType& Key) { return this->EmplacePair(Key, ValueType()); }
	ValueType& Add(KeyType&& Key) { return this->EmplacePair(MoveTemp(Key), ValueType()); }
	ValueType& Add(const ElementType& Pair) { return this->EmplacePair(Pair.Key, Pair.Value); }
	ValueType& Add(ElementType&& Pair) { return this->EmplacePair(MoveTemp(Pair.Key), MoveTemp(Pair.Value)); }

	template <typename KeyArg, typename ValueArg>
	ValueType& Emplace(KeyArg&& Key, ValueArg&& Value)
	{
		return this->EmplacePair(Forward<KeyArg>(Key), Forward<ValueArg>(Value));
	}
	template <typename KeyArg>
	ValueType& Emplace(KeyArg&& Key)
	{
		return this->EmplacePair(Forward<KeyArg>(Key), ValueType());
	}

	/** The value for Key, adding a value-initialised one when Key is absent. */
	ValueType& FindOrAdd(const KeyType& Key)
	{
		return FindOrAddPair(Key, [&Key]() { return ElementType(Key, ValueType()); });
	}
	ValueType& FindOrAdd(KeyType&& Key)
	{
		return FindOrAddPair(Key, [&Key]() { return ElementType(MoveTemp(Key), ValueType()); });
	}
	/** The value for Key, adding Value when Key is absent. */
	template <typename ValueArg>
	ValueType& FindOrAdd(const KeyType& Key, ValueArg&& Value)
	{
		return FindOrAddPair(Key, [&Key, &Value]() { return ElementType(Key, Forward<ValueArg>(Value)); });
	}
	/** Removes Key's pair; returns 1 when it was present, else 0. Its slot becomes the next one reused. */
	int32 Remove(const KeyType& Key) { return this->Pairs.Remove(Key); }

	/** Moves Key's value into OutRemovedValue and removes the pair; false (and OutRemovedValue untouched) when absent.
	 */
	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutRemovedValue)
	{
		const int32 Index = this->Pairs.FindSlot(Key, Super::KeyFuncs::GetKeyHash(Key));
		if (Index == INDEX_NONE)
		{
			return false;
		}
		OutRemovedValue = MoveTemp(this->Pairs.ElementAt(Index).Value);
		this->Pairs.RemoveSlot(Index);
		return true;
	}

	/** Removes the pair of a key that must be present and returns its value. */
	ValueType FindAndRemoveChecked(const KeyType& Key)
	{
		const int32 Index = this->Pairs.FindSlot(Key, Super::KeyFuncs::GetKeyHash(Key));
		checkf(Index != INDEX_NONE, "Key is not in the map");
		ValueType Result = MoveTemp(this->Pairs.ElementAt(Index).Value);
		this->Pairs.RemoveSlot(Index);
		return Result;
	}

	/** Adds or replaces every pair of Other, in Other's order. */
	void Append(const TMap& Other)
	{
		for (const ElementType& Pair : Other)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	/** The value of a key that must be present. */
	[[nodiscard]] ValueType& operator[](const KeyType& Key) { return this->FindChecked(Key); }
	[[nodiscard]] const ValueType& operator[](const KeyType& Key) const { return this->FindChecked(Key); }

	/** Copies of the pairs for which Predicate(Pair) is true, in slot order. */
	template <typename PredicateType>
	[[nodiscard]] TMap FilterByPredicate(PredicateType Predicate) const
	{
		TMap Result;
		for (const ElementType& Pair : *this)
		{
			if (Predicate(Pair))
			{
				Result.Add(Pair.Key, Pair.Value);
			}
		}
		return Result;
	}

private:
	template <typename MakePairFn>
	ValueType& FindOrAddPair(const KeyType& Key, MakePairFn&& MakePair)
	{
		const FSetElementId Id = this->Pairs.FindOrAddBy(Key, Forward<MakePairFn>(MakePair));
		return this->Pairs[Id].Value;
	}
};

/** A map that allows several pairs with the same key; each Add takes a new slot. */
template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
		  typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, true>>
class TMultiMap : public TMapBase<InKeyType, InValueType, true>
{
	using Super = TMapBase<InKeyType, InValueType, true>;

public:
	using typename Super::ElementType;
	using typename Super::KeyType;
	using typename Super::ValueType;

	TMultiMap() = default;

	/** Adds a pair (even when Key is present) and returns its value. */
	template <typename KeyArg, typename ValueArg>
	ValueType& Add(KeyArg&& Key, ValueArg&& Value)
	{
		return this->EmplacePair(Forward<KeyArg>(Key), Forward<ValueArg>(Value));
	}
	template <typename KeyArg, typename ValueArg>
	ValueType& Emplace(KeyArg&& Key, ValueArg&& Value)
	{
		return this->EmplacePair(Forward<KeyArg>(Key), Forward<ValueArg>(Value));
	}

	/** Adds the pair unless an equal (key, value) pair exists; returns the value in the map. */
	ValueType& AddUnique(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* const Existing = FindPair(Key, Value))
		{
			return *Existing;
		}
		return this->EmplacePair(Key, Value);
	}

	/**
	 * Appends the values stored under Key to OutValues (which is not emptied
	 * first) in slot order, whatever bMaintainOrder says.
	 */
	void MultiFind(const KeyType& Key, TArray<ValueType>& OutValues, bool bMaintainOrder = false) const
	{
		this->Pairs.ForEachMatching(Key, [this, &OutValues](int32 Index)
									{ OutValues.Add(this->Pairs.ElementAt(Index).Value); });
	}

	/** Appends pointers to the values stored under Key, in slot order. */
	void MultiFindPointer(const KeyType& Key, TArray<const ValueType*>& OutValues, bool bMaintainOrder = false) const
	{
		this->Pairs.ForEachMatching(Key, [this, &OutValues](int32 Index)
									{ OutValues.Add(&this->Pairs.ElementAt(Index).Value); });
	}
	void MultiFindPointer(const KeyType& Key, TArray<ValueType*>& OutValues, bool bMaintainOrder = false)
	{
		this->Pairs.ForEachMatching(Key, [this, &OutValues](int32 Index)
									{ OutValues.Add(&this->Pairs.ElementAt(Index).Value); });
	}

	/** The value of the pair (Key, Value), or null. */
	[[nodiscard]] ValueType* FindPair(const KeyType& Key, const ValueType& Value)
	{
		ValueType* Result = nullptr;
		this->Pairs.ForEachMatching(Key,
									[this, &Value, &Result](int32 Index)
									{
										ValueType& Candidate = this->Pairs.ElementAt(Index).Value;
										if (Result == nullptr && Candidate == Value)
										{
											Result = &Candidate;
										}
									});
		return Result;
	}

	/** How many pairs have Key. */
	[[nodiscard]] int32 Num(const KeyType& Key) const
	{
		int32 Count = 0;
		this->Pairs.ForEachMatching(Key, [&Count](int32) { ++Count; });
		return Count;
	}
	using Super::Num;

	/** Removes every pair with Key and returns how many there were. */
	int32 Remove(const KeyType& Key) { return this->Pairs.Remove(Key); }

	/** Removes every pair equal to (Key, Value) and returns how many there were. */
	int32 Remove(const KeyType& Key, const ValueType& Value)
	{
		TArray<int32> Doomed;
		this->Pairs.ForEachMatching(Key,
									[this, &Value, &Doomed](int32 Index)
									{
										if (this->Pairs.ElementAt(Index).Value == Value)
										{
											Doomed.Add(Index);
										}
									});
		for (const int32 Index : Doomed)
		{
			this->Pairs.RemoveSlot(Index);
		}
		return Doomed.Num();
	}

	/** Removes the first pair (in slot order) equal to (Key, Value); returns 1 or 0. */
	int32 RemoveSingle(const KeyType& Key, const ValueType& Value)
	{
		int32 Found = INDEX_NONE;
		this->Pairs.ForEachMatching(Key,
									[this, &Value, &Found](int32 Index)
									{
										if (Found == INDEX_NONE && this->Pairs.ElementAt(Index).Value == Value)
										{
											Found = Index;
										}
									});
		if (Found == INDEX_NONE)
		{
			return 0;
		}
		this->Pairs.RemoveSlot(Found);
		return 1;
	}
};

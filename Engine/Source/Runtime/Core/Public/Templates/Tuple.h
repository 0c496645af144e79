// TTuple and TPair. A two-element tuple is the key/value pair of TMap and names
// its members Key and Value; other sizes hold a std::tuple and are read with
// Get<Index>(). Both support structured bindings.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

// Primary form for every element count except two, which the specialization below takes over with
// plain Key and Value members. Both forms offer the same indexed Get, ApplyBefore, equality and
// ordering, so generic code need not know which one it has. GetTypeHash and the free get overloads
// rely only on that member Get, and the std::tuple_size and std::tuple_element specializations at
// the end let the language unpack either form.
template <typename... Types>
struct TTuple
{
	TTuple() = default;

	// The size test above zero leaves the empty tuple to the default constructor.
	template <typename... ArgTypes>
	requires(sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) > 0 &&
			 (std::is_constructible_v<Types, ArgTypes&&> && ...)) explicit TTuple(ArgTypes&&... Args)
		: Storage(Forward<ArgTypes>(Args)...)
	{
	}

	template <std::size_t Index>
	decltype(auto) Get() &
	{
		return std::get<Index>(Storage);
	}
	template <std::size_t Index>
	decltype(auto) Get() const&
	{
		return std::get<Index>(Storage);
	}
	template <std::size_t Index>
	decltype(auto) Get() &&
	{
		// The cast makes std::get yield an rvalue, so the element can be moved out of an expiring
		// tuple.
		return std::get<Index>(MoveTemp(Storage));
	}

	/** Calls Func with the elements as arguments. */
	template <typename FuncType>
	decltype(auto) ApplyBefore(FuncType&& Func) const
	{
		return std::apply(Forward<FuncType>(Func), Storage);
	}

	friend bool operator==(const TTuple& A, const TTuple& B) { return A.Storage == B.Storage; }
	friend bool operator<(const TTuple& A, const TTuple& B) { return A.Storage < B.Storage; }

private:
	std::tuple<Types...> Storage;
};

template <typename KeyType, typename ValueType>
struct TTuple<KeyType, ValueType>
{
	// The braces value-initialize, so a default-constructed pair of integers holds 0 and 0 rather
	// than indeterminate values.
	KeyType Key{};
	ValueType Value{};

	TTuple() = default;

	template <typename KeyArgType, typename ValueArgType>
	requires(std::is_constructible_v<KeyType, KeyArgType&&>&& std::is_constructible_v<ValueType, ValueArgType&&>)
		TTuple(KeyArgType&& InKey, ValueArgType&& InValue)
		: Key(Forward<KeyArgType>(InKey)), Value(Forward<ValueArgType>(InValue))
	{
	}

	/** Converts from a pair of other, convertible types. */
	template <typename OtherKeyType, typename OtherValueType>
	requires(!std::is_same_v<TTuple<OtherKeyType, OtherValueType>, TTuple> &&
			 std::is_constructible_v<KeyType, const OtherKeyType&> &&
			 std::is_constructible_v<ValueType, const OtherValueType&>)
		TTuple(const TTuple<OtherKeyType, OtherValueType>& Other)
		: Key(Other.Key), Value(Other.Value)
	{
	}

	template <std::size_t Index>
	auto& Get() &
	{
		return ElementOf<Index>(*this);
	}
	template <std::size_t Index>
	const auto& Get() const&
	{
		return ElementOf<Index>(*this);
	}
	template <std::size_t Index>
	auto&& Get() &&
	{
		// Inside this overload *this is still an lvalue, so the call picks the & overload instead
		// of recursing; MoveTemp then makes the result movable.
		return MoveTemp(this->template Get<Index>());
	}

	template <typename FuncType>
	decltype(auto) ApplyBefore(FuncType&& Func) const
	{
		return Forward<FuncType>(Func)(Key, Value);
	}

	friend bool operator==(const TTuple& A, const TTuple& B) { return A.Key == B.Key && A.Value == B.Value; }
	friend bool operator<(const TTuple& A, const TTuple& B)
	{
		// Uses only operator< on the elements. (1, 5) < (1, 7) fails the first test, finds neither
		// key smaller, and is decided by 5 < 7; (2, 0) < (1, 5) is false because B's key is
		// smaller.
		return A.Key < B.Key || (!(B.Key < A.Key) && A.Value < B.Value);
	}

private:
	// Key (Index 0) or Value (Index 1) of Pair, const when Pair is.
	template <std::size_t Index, typename PairType>
	static auto& ElementOf(PairType& Pair)
	{
		static_assert(Index < 2, "Pair index out of range");
		// The untaken branch must be discarded at compile time, as Key and Value may differ in
		// type and auto& can deduce only one.
		if constexpr (Index == 0)
		{
			return Pair.Key;
		}
		else
		{
			return Pair.Value;
		}
	}
};

template <typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

// Decay makes the tuple store values, not references: MakeTuple("abc", 1) holds a const char* and
// an int.
template <typename... Types>
[[nodiscard]] TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

/** Combines the element hashes in order. */
template <typename... Types>
[[nodiscard]] uint32 GetTypeHash(const TTuple<Types...>& Tuple)
{
	uint32 Hash = 0;
	// The comma fold runs left to right, feeding each result into the next HashCombine. A single
	// element with hash H therefore gives HashCombine(0, H), not H, and an empty tuple gives 0.
	[&]<std::size_t... Indices>(std::index_sequence<Indices...>)
	{
		((Hash = HashCombine(Hash, GetTypeHash(Tuple.template Get<Indices>()))), ...);
	}
	(std::index_sequence_for<Types...>());
	return Hash;
}

// Structured bindings: auto& [Key, Value] = Pair;
template <std::size_t Index, typename... Types>
decltype(auto) get(TTuple<Types...>& Tuple)
{
	return Tuple.template Get<Index>();
}
template <std::size_t Index, typename... Types>
decltype(auto) get(const TTuple<Types...>& Tuple)
{
	return Tuple.template Get<Index>();
}
template <std::size_t Index, typename... Types>
decltype(auto) get(TTuple<Types...>&& Tuple)
{
	// Tuple is an lvalue by name, so without MoveTemp the & overload of Get would be chosen.
	return MoveTemp(Tuple).template Get<Index>();
}

// With this specialization structured bindings go through get<Index>() instead of binding data
// members directly, which the private Storage would prevent.
template <typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template <std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>>
{
	using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};

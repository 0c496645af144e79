// Parameter blocks of reflected functions.
//
// A function's parameters travel as one block of memory: each parameter's
// decayed type in order, each at the next offset aligned for it, the return
// value last. The same layout is computed for a member-function pointer (when
// the function is registered), for a dynamic delegate's signature and for a
// script event's call, so all three agree without a code generator.
#pragma once

#include "CoreTypes.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace UE::CoreUObject::Private
{
template <typename T>
using TParamStorage = std::remove_cv_t<std::remove_reference_t<T>>;

template <typename... Ts>
struct TParamLayout
{
	static constexpr int32 Num = int32(sizeof...(Ts));

	static constexpr std::array<int32, sizeof...(Ts)> ComputeOffsets()
	{
		std::array<int32, sizeof...(Ts)> Result{};
		int32 Offset = 0;
		int32 Index = 0;
		((Offset = (Offset + int32(alignof(Ts)) - 1) / int32(alignof(Ts)) * int32(alignof(Ts)),
		  Result[std::size_t(Index++)] = Offset, Offset += int32(sizeof(Ts))),
		 ...);
		return Result;
	}
	static constexpr int32 ComputeSize()
	{
		int32 Offset = 0;
		((Offset = (Offset + int32(alignof(Ts)) - 1) / int32(alignof(Ts)) * int32(alignof(Ts)),
		  Offset += int32(sizeof(Ts))),
		 ...);
		return Offset;
	}
	static constexpr int32 ComputeAlignment()
	{
		int32 Alignment = 1;
		((Alignment = Alignment < int32(alignof(Ts)) ? int32(alignof(Ts)) : Alignment), ...);
		return Alignment;
	}

	static constexpr std::array<int32, sizeof...(Ts)> Offsets = ComputeOffsets();
	static constexpr int32 Size = ComputeSize();
	static constexpr int32 Alignment = ComputeAlignment();
};

// A parameter block owning its values (constructed from the call's
// arguments, destroyed with the block).
template <typename... Ts>
class TParamBlock
{
public:
	using Layout = TParamLayout<Ts...>;

	// Copies each argument in; slots without an argument (the return value)
	// are value-initialised.
	template <typename... ArgTypes>
	explicit TParamBlock(ArgTypes&&... Args)
	{
		Construct(std::index_sequence_for<Ts...>{}, std::forward<ArgTypes>(Args)...);
	}
	~TParamBlock() { Destroy(std::index_sequence_for<Ts...>{}); }
	TParamBlock(const TParamBlock&) = delete;
	TParamBlock& operator=(const TParamBlock&) = delete;

	void* GetData() { return Storage; }

	template <std::size_t Index>
	auto& Get()
	{
		using T = std::tuple_element_t<Index, std::tuple<Ts...>>;
		return *std::launder(reinterpret_cast<T*>(Storage + Layout::Offsets[Index]));
	}

private:
	template <std::size_t... Indices, typename... ArgTypes>
	void Construct(std::index_sequence<Indices...>, ArgTypes&&... Args)
	{
		(ConstructOne<Indices>(std::forward<ArgTypes>(Args)...), ...);
	}
	template <std::size_t Index, typename... ArgTypes>
	void ConstructOne(ArgTypes&&... Args)
	{
		using T = std::tuple_element_t<Index, std::tuple<Ts...>>;
		void* const Where = Storage + Layout::Offsets[Index];
		if constexpr (Index < sizeof...(ArgTypes))
		{
			new (Where) T(std::get<Index>(std::forward_as_tuple(std::forward<ArgTypes>(Args)...)));
		}
		else
		{
			new (Where) T();
		}
	}
	template <std::size_t... Indices>
	void Destroy(std::index_sequence<Indices...>)
	{
		(std::destroy_at(&Get<Indices>()), ...);
	}

	alignas(Layout::Alignment) uint8 Storage[Layout::Size > 0 ? Layout::Size : 1];
};

// A parameter block borrowed for one call from a per-thread pool, for calls
// made every frame: the arguments are assigned into slots that kept their
// buffers from an earlier call, so a string or an array argument is copied
// without allocating. When the call ends each slot is emptied (a Reset() where
// the type has one, which keeps the buffer; a value-initialised value
// otherwise), so the pool holds on to nothing of the arguments. A nested call
// borrows a block of its own.
template <typename... Ts>
class TPooledParamBlock
{
public:
	template <typename... ArgTypes>
	explicit TPooledParamBlock(ArgTypes&&... Args)
	{
		std::vector<std::unique_ptr<TParamBlock<Ts...>>>& Pool = GetPool();
		if (Pool.empty())
		{
			Block = std::make_unique<TParamBlock<Ts...>>();
		}
		else
		{
			Block = std::move(Pool.back());
			Pool.pop_back();
		}
		Assign(std::index_sequence_for<ArgTypes...>{}, std::forward<ArgTypes>(Args)...);
	}
	~TPooledParamBlock()
	{
		Empty(std::index_sequence_for<Ts...>{});
		GetPool().push_back(std::move(Block));
	}
	TPooledParamBlock(const TPooledParamBlock&) = delete;
	TPooledParamBlock& operator=(const TPooledParamBlock&) = delete;

	void* GetData() { return Block->GetData(); }

private:
	static std::vector<std::unique_ptr<TParamBlock<Ts...>>>& GetPool()
	{
		thread_local std::vector<std::unique_ptr<TParamBlock<Ts...>>> Pool;
		return Pool;
	}
	template <std::size_t... Indices, typename... ArgTypes>
	void Assign(std::index_sequence<Indices...>, ArgTypes&&... Args)
	{
		((Block->template Get<Indices>() = std::forward<ArgTypes>(Args)), ...);
	}
	template <std::size_t... Indices>
	void Empty(std::index_sequence<Indices...>)
	{
		(EmptySlot(Block->template Get<Indices>()), ...);
	}
	template <typename T>
	static void EmptySlot(T& Slot)
	{
		if constexpr (requires { Slot.Reset(); })
		{
			Slot.Reset();
		}
		else
		{
			Slot = T();
		}
	}

	std::unique_ptr<TParamBlock<Ts...>> Block;
};

// The block a broadcast builds: a pooled one when a parameter may own memory
// and every one can be value-initialised and assigned, an owning one otherwise.
template <typename... Ts>
using TBroadcastParamBlock =
	std::conditional_t<(... || !std::is_trivially_destructible_v<Ts>) &&
						   (... && (std::is_default_constructible_v<Ts> && std::is_copy_assignable_v<Ts>)),
					   TPooledParamBlock<Ts...>, TParamBlock<Ts...>>;

// How a broadcast takes an argument: scalars and references as they are,
// other values by const reference, so that passing one copies it only once,
// into the block.
template <typename T>
using TBroadcastArg = std::conditional_t<std::is_reference_v<T> || std::is_scalar_v<T>, T, const T&>;

// Calls a callable with references to the block's slots as arguments.
template <typename... Ts, typename Callable, std::size_t... Indices>
decltype(auto) ApplyParams([[maybe_unused]] uint8* Parms, Callable&& Call, std::index_sequence<Indices...>)
{
	using Layout = TParamLayout<Ts...>;
	return Call(*std::launder(reinterpret_cast<Ts*>(Parms + Layout::Offsets[Indices]))...);
}
} // namespace UE::CoreUObject::Private

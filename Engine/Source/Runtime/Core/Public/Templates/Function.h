// Callable wrappers with the engine's names:
//  - TFunction<R(Args...)>: an owning, copyable callable (over std::function);
//  - TUniqueFunction<R(Args...)>: an owning, move-only callable, so it can hold
//    lambdas that capture move-only state;
//  - TFunctionRef<R(Args...)>: a non-owning reference to a callable, for
//    parameters; it must not outlive the callable it was made from.
// Calling an empty TFunction or TUniqueFunction is a programmer error (check).
// A TUniqueFunction holds a small callable in place (see its InlineSize);
// TFunction has what the standard library does.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

template <typename FuncType>
class TFunctionRef;
template <typename FuncType>
class TFunction;
template <typename FuncType>
class TUniqueFunction;

namespace UE::Core::Private
{
template <typename T>
struct TIsFunctionWrapper : std::false_type
{
};
template <typename F>
struct TIsFunctionWrapper<TFunctionRef<F>> : std::true_type
{
};
template <typename F>
struct TIsFunctionWrapper<TFunction<F>> : std::true_type
{
};
template <typename F>
struct TIsFunctionWrapper<TUniqueFunction<F>> : std::true_type
{
};

template <typename CallableType, typename Ret, typename... ParamTypes>
concept CCallableAs = std::is_invocable_r_v<Ret, CallableType&, ParamTypes...>;

inline void CheckCallableIsSet(bool bIsSet)
{
	checkf(bIsSet, "Attempting to call an unbound TFunction!");
}
} // namespace UE::Core::Private

/** A non-owning reference to any callable with this signature. Cheap to copy; never empty. */
template <typename Ret, typename... ParamTypes>
class TFunctionRef<Ret(ParamTypes...)>
{
public:
	template <typename CallableType>
	requires(!std::is_same_v<std::decay_t<CallableType>, TFunctionRef> &&
			 UE::Core::Private::CCallableAs<std::remove_reference_t<CallableType>, Ret, ParamTypes...>)
		TFunctionRef(CallableType&& Callable)
		: Object(const_cast<void*>(static_cast<const void*>(std::addressof(Callable)))),
		  Invoker(&Invoke<std::remove_reference_t<CallableType>>)
	{
	}

	TFunctionRef(const TFunctionRef&) = default;
	TFunctionRef& operator=(const TFunctionRef&) = delete;

	Ret operator()(ParamTypes... Params) const { return Invoker(Object, Forward<ParamTypes>(Params)...); }

private:
	template <typename CallableType>
	static Ret Invoke(void* Callable, ParamTypes... Params)
	{
		return static_cast<Ret>(std::invoke(*static_cast<CallableType*>(Callable), Forward<ParamTypes>(Params)...));
	}

	void* Object;
	Ret (*Invoker)(void*, ParamTypes...);
};

/** An owning, copyable callable; empty by default. */
template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}

	template <typename CallableType>
	requires(!std::is_same_v<std::decay_t<CallableType>, TFunction> &&
			 !UE::Core::Private::TIsFunctionWrapper<std::decay_t<CallableType>>::value &&
			 UE::Core::Private::CCallableAs<std::decay_t<CallableType>, Ret, ParamTypes...>)
		TFunction(CallableType&& Callable)
		: Storage(Forward<CallableType>(Callable))
	{
		if constexpr (std::is_pointer_v<std::decay_t<CallableType>>)
		{
			if (Callable == nullptr)
			{
				Storage = nullptr;
			}
		}
	}

	TFunction& operator=(std::nullptr_t)
	{
		Storage = nullptr;
		return *this;
	}

	/** Whether a callable is held. */
	[[nodiscard]] bool IsSet() const { return static_cast<bool>(Storage); }
	[[nodiscard]] explicit operator bool() const { return IsSet(); }
	void Reset() { Storage = nullptr; }

	Ret operator()(ParamTypes... Params) const
	{
		UE::Core::Private::CheckCallableIsSet(IsSet());
		return Storage(Forward<ParamTypes>(Params)...);
	}

	friend bool operator==(const TFunction& Function, std::nullptr_t) { return !Function.IsSet(); }

private:
	std::function<Ret(ParamTypes...)> Storage;
};

/**
 * An owning, move-only callable; empty by default. Accepts move-only lambdas.
 * A callable of up to InlineSize bytes (its vtable pointer included) that
 * moves without throwing is held in place, so making one, as a task or a
 * completion capturing a pointer or two, asks nothing of the heap; a larger
 * one is held on the heap. Moving one held in place moves the callable, so a
 * callable must not be moved while it runs (queues move a task out, then run it).
 */
template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
public:
	static constexpr SIZE_T InlineSize = 8 * sizeof(void*);

	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}

	template <typename CallableType>
	requires(!std::is_same_v<std::decay_t<CallableType>, TUniqueFunction> &&
			 !std::is_same_v<std::decay_t<CallableType>, TFunctionRef<Ret(ParamTypes...)>> &&
			 UE::Core::Private::CCallableAs<std::decay_t<CallableType>, Ret, ParamTypes...>)
		TUniqueFunction(CallableType&& Callable)
	{
		using StoredType = std::decay_t<CallableType>;
		if constexpr (std::is_pointer_v<StoredType> || std::is_member_pointer_v<StoredType>)
		{
			if (Callable == nullptr)
			{
				return;
			}
		}
		else if constexpr (std::is_same_v<StoredType, TFunction<Ret(ParamTypes...)>>)
		{
			if (!Callable.IsSet())
			{
				return;
			}
		}
		if constexpr (FitsInline<StoredType>)
		{
			Held = ::new (static_cast<void*>(Inline)) TCallable<StoredType>(Forward<CallableType>(Callable));
		}
		else
		{
			Held = new TCallable<StoredType>(Forward<CallableType>(Callable));
		}
	}

	TUniqueFunction(TUniqueFunction&& Other) noexcept { TakeFrom(Other); }
	TUniqueFunction& operator=(TUniqueFunction&& Other) noexcept
	{
		if (this != &Other)
		{
			Reset();
			TakeFrom(Other);
		}
		return *this;
	}
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;
	~TUniqueFunction() { Reset(); }

	TUniqueFunction& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	[[nodiscard]] bool IsSet() const { return Held != nullptr; }
	[[nodiscard]] explicit operator bool() const { return IsSet(); }
	void Reset()
	{
		if (Held == nullptr)
		{
			return;
		}
		if (IsHeldInline())
		{
			Held->~ICallable();
		}
		else
		{
			delete Held;
		}
		Held = nullptr;
	}

	Ret operator()(ParamTypes... Params) const
	{
		UE::Core::Private::CheckCallableIsSet(IsSet());
		return Held->Call(Forward<ParamTypes>(Params)...);
	}

	friend bool operator==(const TUniqueFunction& Function, std::nullptr_t) { return !Function.IsSet(); }

private:
	struct ICallable
	{
		virtual ~ICallable() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
		/** Moves the callable into Buffer (InlineSize bytes); the source is left to be destroyed. */
		virtual ICallable* MoveInto(void* Buffer) noexcept = 0;
	};

	template <typename CallableType>
	struct TCallable final : ICallable
	{
		template <typename ArgType>
		explicit TCallable(ArgType&& Arg) : Callable(Forward<ArgType>(Arg))
		{
		}

		Ret Call(ParamTypes... Params) override
		{
			return static_cast<Ret>(std::invoke(Callable, Forward<ParamTypes>(Params)...));
		}

		ICallable* MoveInto(void* Buffer) noexcept override
		{
			if constexpr (std::is_nothrow_move_constructible_v<CallableType>)
			{
				return ::new (Buffer) TCallable(MoveTemp(Callable));
			}
			else
			{
				// Never held in place, so never moved.
				return nullptr;
			}
		}

		CallableType Callable;
	};

	template <typename StoredType>
	static constexpr bool FitsInline = sizeof(TCallable<StoredType>) <= InlineSize &&
									   alignof(TCallable<StoredType>) <= alignof(std::max_align_t) &&
									   std::is_nothrow_move_constructible_v<StoredType>;

	bool IsHeldInline() const { return static_cast<const void*>(Held) == static_cast<const void*>(Inline); }

	void TakeFrom(TUniqueFunction& Other) noexcept
	{
		if (Other.Held == nullptr)
		{
			return;
		}
		if (Other.IsHeldInline())
		{
			Held = Other.Held->MoveInto(Inline);
			Other.Held->~ICallable();
		}
		else
		{
			Held = Other.Held;
		}
		Other.Held = nullptr;
	}

	alignas(std::max_align_t) unsigned char Inline[InlineSize];
	ICallable* Held = nullptr;
};

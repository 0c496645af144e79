// Callable wrappers with the engine's names:
//  - TFunction<R(Args...)>: an owning, copyable callable (over std::function);
//  - TUniqueFunction<R(Args...)>: an owning, move-only callable, so it can hold
//    lambdas that capture move-only state;
//  - TFunctionRef<R(Args...)>: a non-owning reference to a callable, for
//    parameters; it must not outlive the callable it was made from.
// Calling an empty TFunction or TUniqueFunction is a programmer error (check).
// There is no small-buffer tuning beyond what the standard library does.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <functional>
#include <memory>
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

/** An owning, move-only callable; empty by default. Accepts move-only lambdas. */
template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
public:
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
		Storage = std::make_unique<TCallable<StoredType>>(Forward<CallableType>(Callable));
	}

	TUniqueFunction(TUniqueFunction&&) noexcept = default;
	TUniqueFunction& operator=(TUniqueFunction&&) noexcept = default;
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	TUniqueFunction& operator=(std::nullptr_t)
	{
		Storage.reset();
		return *this;
	}

	[[nodiscard]] bool IsSet() const { return Storage != nullptr; }
	[[nodiscard]] explicit operator bool() const { return IsSet(); }
	void Reset() { Storage.reset(); }

	Ret operator()(ParamTypes... Params) const
	{
		UE::Core::Private::CheckCallableIsSet(IsSet());
		return Storage->Call(Forward<ParamTypes>(Params)...);
	}

	friend bool operator==(const TUniqueFunction& Function, std::nullptr_t) { return !Function.IsSet(); }

private:
	struct ICallable
	{
		virtual ~ICallable() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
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

		CallableType Callable;
	};

	std::unique_ptr<ICallable> Storage;
};

// Native delegates: TDelegate<R(Params...)> holds at most one binding and
// TMulticastDelegate<void(Params...)> holds a list of them. Both are copyable
// values (copies hold copies of the bindings, with the same handles).
//
// Bindings: a lambda or other functor (BindLambda), a raw object and method
// (BindRaw; the caller keeps the object alive), a free function (BindStatic),
// a shared-pointer object (BindSP; weak through TWeakPtr), and an object of a
// class whose lifetime a higher module tracks (BindUObject, BindWeakLambda;
// weak through TDelegateObjectLiveness below). Extra payload arguments given
// at bind time are passed after the call's own arguments. A weak binding whose
// object is gone reports IsBound() false and does not run.
//
// Broadcast calls the bindings in reverse order of addition over a snapshot
// of the list: bindings removed during the broadcast (by any handler) are not
// called once removed, bindings added during it are not called until the next
// broadcast, and the delegate itself may be destroyed by a handler. Dynamic
// (script) delegates and function-name bindings live in CoreUObject.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <atomic>
#include <functional>
#include <new>
#include <tuple>
#include <type_traits>

/**
 * Weak reference to an object of a class whose lifetime Core cannot observe.
 * Core leaves the primary template undefined; the module that owns such a
 * class hierarchy provides a (constrained partial) specialisation, for
 * example CoreUObject for every class derived from UObject:
 *
 *     template <typename T> requires std::is_base_of_v<UObject, T>
 *     struct TDelegateObjectLiveness<T> { ... };
 *
 * A specialisation must be copyable and provide:
 *   explicit TDelegateObjectLiveness(T* Object);  // Object is not null; keeps no strong reference
 *   bool IsAlive() const;                          // whether Object still exists and may be called
 *   T* Get() const;                                // Object while alive, null afterwards
 * BindUObject, CreateUObject, AddUObject, BindWeakLambda, CreateWeakLambda and
 * AddWeakLambda accept only classes for which a specialisation is visible.
 * T is never const here (const objects are bound through their non-const type).
 */
template <typename T>
struct TDelegateObjectLiveness;

namespace UE::Core::Private
{
template <typename T>
concept CHasDelegateObjectLiveness = requires(T* Object, const TDelegateObjectLiveness<T>& Liveness)
{
	TDelegateObjectLiveness<T>(Object);
	{
		Liveness.IsAlive()
		} -> std::convertible_to<bool>;
	{
		Liveness.Get()
		} -> std::convertible_to<T*>;
};

/**
 * Memory of delegate bindings: blocks of a few sizes kept per thread once
 * freed, so binding, copying and freeing delegates costs no allocation once
 * warm. Larger bindings come from the heap.
 */
CORE_API void* AllocateDelegateBinding(SIZE_T Size);
CORE_API void FreeDelegateBinding(void* Memory, SIZE_T Size);

/**
 * One binding: how to call it, an optional liveness test and the bound
 * object's address (for RemoveAll), with the callable right after (see
 * TDelegateBindingOf). A delegate owns its binding; a call in progress holds
 * a reference, so the handler may rebind or unbind the delegate it runs from.
 */
template <typename RetValType, typename... ParamTypes>
struct TDelegateBinding
{
	/** Calls a binding that is safe to execute. */
	RetValType (*Invoke)(TDelegateBinding& Binding, ParamTypes... Params) = nullptr;
	/**
	 * Calls the binding when it is safe to execute and returns whether it ran;
	 * a weak binding looks its object up once for both. Null for delegates
	 * with a result.
	 */
	bool (*InvokeIfSafe)(TDelegateBinding& Binding, ParamTypes... Params) = nullptr;
	/**
	 * Calls the binding when it is safe to execute, with nothing to return,
	 * so the call of the bound function ends it (a multicast broadcast makes
	 * this one call per binding). Null for delegates with a result.
	 */
	void (*RunIfSafe)(TDelegateBinding& Binding, ParamTypes... Params) = nullptr;
	/** Null for bindings that never die (lambdas, raw objects, free functions). */
	bool (*IsAlive)(const TDelegateBinding& Binding) = nullptr;
	TDelegateBinding* (*Clone)(const TDelegateBinding& Binding) = nullptr;
	void (*Destroy)(TDelegateBinding* Binding) = nullptr;
	const void* Object = nullptr;
	FDelegateHandle Handle;
	std::atomic<uint32> References{1};

	bool IsSafeToExecute() const { return IsAlive == nullptr || IsAlive(*this); }
	void AddReference() { References.fetch_add(1, std::memory_order_relaxed); }
	void Release()
	{
		if (References.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			Destroy(this);
		}
	}
};

/**
 * A binding's callable and, for weak bindings, how to pin its object: a
 * functor returning the object held for the length of a call (a pointer or a
 * shared pointer, null once the object is gone), which the callable gets
 * before the call's arguments; nullptr for bindings that never die.
 */
template <typename RetValType, typename CallableType, typename PinType, typename... ParamTypes>
struct TDelegateBindingOf final : TDelegateBinding<RetValType, ParamTypes...>
{
	using FBase = TDelegateBinding<RetValType, ParamTypes...>;
	static constexpr bool bNeverDies = std::is_same_v<PinType, std::nullptr_t>;

	TDelegateBindingOf(CallableType&& InCallable, PinType&& InPin, const void* InObject)
		: Callable(MoveTemp(InCallable)), Pin(MoveTemp(InPin))
	{
		this->Invoke = &InvokeCallable;
		if constexpr (std::is_void_v<RetValType>)
		{
			this->InvokeIfSafe = &InvokeCallableIfSafe;
			this->RunIfSafe = &RunCallableIfSafe;
		}
		if constexpr (!bNeverDies)
		{
			this->IsAlive = &TestAlive;
		}
		this->Clone = &CloneBinding;
		this->Destroy = &DestroyBinding;
		this->Object = InObject;
	}
	TDelegateBindingOf(const TDelegateBindingOf& Other) : FBase(), Callable(Other.Callable), Pin(Other.Pin)
	{
		this->Invoke = Other.Invoke;
		this->InvokeIfSafe = Other.InvokeIfSafe;
		this->RunIfSafe = Other.RunIfSafe;
		this->IsAlive = Other.IsAlive;
		this->Clone = Other.Clone;
		this->Destroy = Other.Destroy;
		this->Object = Other.Object;
		this->Handle = Other.Handle;
	}

	static FBase* Make(CallableType&& InCallable, PinType&& InPin, const void* InObject)
	{
		return new (AllocateDelegateBinding(sizeof(TDelegateBindingOf)))
			TDelegateBindingOf(MoveTemp(InCallable), MoveTemp(InPin), InObject);
	}

	static RetValType InvokeCallable(FBase& Binding, ParamTypes... Params)
	{
		TDelegateBindingOf& Self = static_cast<TDelegateBindingOf&>(Binding);
		if constexpr (bNeverDies)
		{
			return static_cast<RetValType>(std::invoke(Self.Callable, Forward<ParamTypes>(Params)...));
		}
		else
		{
			const auto Pinned = Self.Pin();
			return static_cast<RetValType>(std::invoke(Self.Callable, Pinned, Forward<ParamTypes>(Params)...));
		}
	}
	static bool InvokeCallableIfSafe(FBase& Binding, ParamTypes... Params)
	{
		TDelegateBindingOf& Self = static_cast<TDelegateBindingOf&>(Binding);
		if constexpr (bNeverDies)
		{
			std::invoke(Self.Callable, Forward<ParamTypes>(Params)...);
		}
		else
		{
			const auto Pinned = Self.Pin();
			if (!Pinned)
			{
				return false;
			}
			std::invoke(Self.Callable, Pinned, Forward<ParamTypes>(Params)...);
		}
		return true;
	}
	static void RunCallableIfSafe(FBase& Binding, ParamTypes... Params)
	{
		TDelegateBindingOf& Self = static_cast<TDelegateBindingOf&>(Binding);
		if constexpr (bNeverDies)
		{
			std::invoke(Self.Callable, Forward<ParamTypes>(Params)...);
		}
		else if (const auto Pinned = Self.Pin())
		{
			std::invoke(Self.Callable, Pinned, Forward<ParamTypes>(Params)...);
		}
	}
	static bool TestAlive(const FBase& Binding)
	{
		return static_cast<bool>(static_cast<const TDelegateBindingOf&>(Binding).Pin());
	}
	static FBase* CloneBinding(const FBase& Binding)
	{
		return new (AllocateDelegateBinding(sizeof(TDelegateBindingOf)))
			TDelegateBindingOf(static_cast<const TDelegateBindingOf&>(Binding));
	}
	static void DestroyBinding(FBase* Binding)
	{
		static_cast<TDelegateBindingOf*>(Binding)->~TDelegateBindingOf();
		FreeDelegateBinding(Binding, sizeof(TDelegateBindingOf));
	}

	CallableType Callable;
	[[no_unique_address]] PinType Pin;
};

inline void CheckDelegateBound(bool bBound)
{
	checkf(bBound, "Executing a delegate that is not bound (or whose object is gone)");
}
} // namespace UE::Core::Private

template <typename FuncType>
class TDelegate;
template <typename FuncType>
class TMulticastDelegate;

/** A single-cast delegate: unbound by default, at most one binding. */
template <typename InRetValType, typename... ParamTypes>
class TDelegate<InRetValType(ParamTypes...)>
{
public:
	using FBinding = UE::Core::Private::TDelegateBinding<InRetValType, ParamTypes...>;

	using RetValType = InRetValType;

	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	// Factories (each returns a newly bound delegate)

	/** Binds a functor (usually a lambda); Vars are appended to each call's arguments. */
	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindLambda(Forward<FunctorType>(Functor), MoveTemp(Vars)...);
		return Result;
	}

	/** Binds a free or static function. */
	template <typename FunctionType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(FunctionType Function, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindStatic(Function, MoveTemp(Vars)...);
		return Result;
	}

	/** Binds a method of an object the caller keeps alive for as long as the delegate may run. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindRaw(Object, Method, MoveTemp(Vars)...);
		return Result;
	}

	/** Binds a method of a shared object, weakly: the delegate does not keep it alive. */
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& Object, MethodType Method,
											VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindSP(Object, Method, MoveTemp(Vars)...);
		return Result;
	}
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& Object, MethodType Method,
											VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindSP(Object, Method, MoveTemp(Vars)...);
		return Result;
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindSP(Object, Method, MoveTemp(Vars)...);
		return Result;
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateThreadSafeSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return CreateSP(Object, Method, MoveTemp(Vars)...);
	}

	/** Binds a method of a tracked object (see TDelegateObjectLiveness), weakly. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindUObject(Object, Method, MoveTemp(Vars)...);
		return Result;
	}

	/** Binds a functor that runs only while the tracked Object lives. */
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes... Vars)
	{
		TDelegate Result;
		Result.BindWeakLambda(Object, Forward<FunctorType>(Functor), MoveTemp(Vars)...);
		return Result;
	}

	// Binding (replaces any previous binding)

	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		Bind(MakeCall(Forward<FunctorType>(Functor), MoveTemp(Vars)...), nullptr, nullptr);
	}

	template <typename FunctionType, typename... VarTypes>
	void BindStatic(FunctionType Function, VarTypes... Vars)
	{
		checkf(Function != nullptr, "Binding a null function to a delegate");
		Bind(MakeCall(Function, MoveTemp(Vars)...), nullptr, nullptr);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindRaw(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		checkf(Object != nullptr, "Binding a delegate to a null object");
		Bind(MakeCall([Object, Method](auto&&... Args) -> decltype(auto)
					  { return std::invoke(Method, Object, Forward<decltype(Args)>(Args)...); },
					  MoveTemp(Vars)...),
			 nullptr, Object);
	}

	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		BindWeakShared(TWeakPtr<UserClass, Mode>(Object), &Object.Get(), Method, MoveTemp(Vars)...);
	}
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	void BindSP(const TSharedPtr<UserClass, Mode>& Object, MethodType Method, VarTypes... Vars)
	{
		checkf(Object.IsValid(), "Binding a delegate to a null shared pointer");
		BindWeakShared(TWeakPtr<UserClass, Mode>(Object), Object.Get(), Method, MoveTemp(Vars)...);
	}
	/** Object must derive from TSharedFromThis and already be owned by a shared pointer. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		checkf(Object != nullptr, "Binding a delegate to a null object");
		BindSP(StaticCastSharedRef<UserClass>(Object->AsShared()), Method, MoveTemp(Vars)...);
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindThreadSafeSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		BindSP(Object, Method, MoveTemp(Vars)...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindUObject(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		using MutableClass = std::remove_const_t<UserClass>;
		static_assert(
			UE::Core::Private::CHasDelegateObjectLiveness<MutableClass>,
			"BindUObject needs a TDelegateObjectLiveness specialisation for this class (include its module's header)");
		checkf(Object != nullptr, "Binding a delegate to a null object");
		const TDelegateObjectLiveness<MutableClass> Liveness(const_cast<MutableClass*>(Object));
		Bind(MakePinnedCall<MutableClass*>(
				 [Method](MutableClass* Pinned, auto&&... Args) -> decltype(auto)
				 { return std::invoke(Method, static_cast<UserClass*>(Pinned), Forward<decltype(Args)>(Args)...); },
				 MoveTemp(Vars)...),
			 [Liveness]() { return Liveness.Get(); }, Object);
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes... Vars)
	{
		using MutableClass = std::remove_const_t<UserClass>;
		static_assert(UE::Core::Private::CHasDelegateObjectLiveness<MutableClass>,
					  "BindWeakLambda needs a TDelegateObjectLiveness specialisation for this class (include its "
					  "module's header)");
		checkf(Object != nullptr, "Binding a delegate to a null object");
		const TDelegateObjectLiveness<MutableClass> Liveness(const_cast<MutableClass*>(Object));
		Bind(MakePinnedCall<MutableClass*>(
				 [Functor = std::decay_t<FunctorType>(Forward<FunctorType>(Functor))](
					 MutableClass*, auto&&... Args) mutable -> decltype(auto)
				 { return std::invoke(Functor, Forward<decltype(Args)>(Args)...); },
				 MoveTemp(Vars)...),
			 [Liveness]() { return Liveness.Get(); }, Object);
	}

	/** Removes the binding. */
	void Unbind() { Reset(nullptr); }

	// State

	/** Whether a binding is held and, for weak bindings, its object is still alive. */
	[[nodiscard]] bool IsBound() const { return Binding != nullptr && Binding->IsSafeToExecute(); }

	/** Whether the binding's object (raw, shared or tracked) is Object. */
	[[nodiscard]] bool IsBoundToObject(const void* Object) const
	{
		return Binding != nullptr && Object != nullptr && Binding->Object == Object;
	}

	/** The handle of the current binding (invalid when unbound); copies share it. */
	[[nodiscard]] FDelegateHandle GetHandle() const { return Binding != nullptr ? Binding->Handle : FDelegateHandle(); }

	/** Asks for the binding's memory ahead of a call soon to come, so that calls in a row need not wait on it each. */
	void PrefetchBinding() const { __builtin_prefetch(Binding); }

	// Calling

	/** Calls the binding, which must be bound (see IsBound). */
	RetValType Execute(ParamTypes... Params) const
	{
		UE::Core::Private::CheckDelegateBound(IsBound());
		// Held for the call, so a handler may rebind or unbind this delegate.
		const FRunningCall Running(*Binding);
		return Running.Binding.Invoke(Running.Binding, Forward<ParamTypes>(Params)...);
	}

	/** Calls the binding when bound; returns whether it ran. Only for delegates without a result. */
	bool ExecuteIfBound(ParamTypes... Params) const requires std::is_void_v<RetValType>
	{
		if (Binding == nullptr)
		{
			return false;
		}
		const FRunningCall Running(*Binding);
		return Running.Binding.InvokeIfSafe(Running.Binding, Forward<ParamTypes>(Params)...);
	}

	// A copy gets its own copy of the binding (functor state included).
	TDelegate(const TDelegate& Other)
		: Binding(Other.Binding != nullptr ? Other.Binding->Clone(*Other.Binding) : nullptr)
	{
	}
	TDelegate& operator=(const TDelegate& Other)
	{
		if (this != &Other)
		{
			Reset(Other.Binding != nullptr ? Other.Binding->Clone(*Other.Binding) : nullptr);
		}
		return *this;
	}
	TDelegate(TDelegate&& Other) noexcept : Binding(Other.Binding) { Other.Binding = nullptr; }
	TDelegate& operator=(TDelegate&& Other) noexcept
	{
		if (this != &Other)
		{
			FBinding* const Taken = Other.Binding;
			Other.Binding = nullptr;
			Reset(Taken);
		}
		return *this;
	}
	~TDelegate() { Reset(nullptr); }

private:
	template <typename>
	friend class TMulticastDelegate;

	/** The callable a binding stores: Callable itself, or with the payload appended to each call's arguments. */
	template <typename CallableType, typename... VarTypes>
	static auto MakeCall(CallableType&& Callable, VarTypes... Vars)
	{
		if constexpr (sizeof...(VarTypes) == 0)
		{
			return std::decay_t<CallableType>(Forward<CallableType>(Callable));
		}
		else
		{
			return [Callable = std::decay_t<CallableType>(Forward<CallableType>(Callable)),
					Payload = std::make_tuple(MoveTemp(Vars)...)](ParamTypes... Params) mutable -> RetValType
			{
				return std::apply(
					[&](auto&... Extra) -> RetValType {
						return static_cast<RetValType>(std::invoke(Callable, Forward<ParamTypes>(Params)..., Extra...));
					},
					Payload);
			};
		}
	}

	/** As MakeCall, for a callable that takes a pinned object of type PinnedType before the call's arguments. */
	template <typename PinnedType, typename CallableType, typename... VarTypes>
	static auto MakePinnedCall(CallableType&& Callable, VarTypes... Vars)
	{
		if constexpr (sizeof...(VarTypes) == 0)
		{
			return std::decay_t<CallableType>(Forward<CallableType>(Callable));
		}
		else
		{
			return [Callable = std::decay_t<CallableType>(Forward<CallableType>(Callable)),
					Payload = std::make_tuple(MoveTemp(Vars)...)](PinnedType Pinned,
																  ParamTypes... Params) mutable -> RetValType
			{
				return std::apply(
					[&](auto&... Extra) -> RetValType {
						return static_cast<RetValType>(
							std::invoke(Callable, Pinned, Forward<ParamTypes>(Params)..., Extra...));
					},
					Payload);
			};
		}
	}

	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	void BindWeakShared(TWeakPtr<UserClass, Mode> Weak, const void* Object, MethodType Method, VarTypes... Vars)
	{
		// The pin holds the object for the length of the call.
		Bind(MakePinnedCall<const TSharedPtr<UserClass, Mode>&>(
				 [Method](const TSharedPtr<UserClass, Mode>& Pinned, auto&&... Args) -> decltype(auto)
				 { return std::invoke(Method, Pinned.Get(), Forward<decltype(Args)>(Args)...); },
				 MoveTemp(Vars)...),
			 [Weak]() { return Weak.Pin(); }, Object);
	}

	template <typename CallType, typename PinType>
	void Bind(CallType&& Call, PinType&& Pin, const void* Object)
	{
		using FBindingOf = UE::Core::Private::TDelegateBindingOf<RetValType, std::decay_t<CallType>,
																 std::decay_t<PinType>, ParamTypes...>;
		std::decay_t<CallType> StoredCall(Forward<CallType>(Call));
		std::decay_t<PinType> StoredPin(Forward<PinType>(Pin));
		FBinding* const NewBinding = FBindingOf::Make(MoveTemp(StoredCall), MoveTemp(StoredPin), Object);
		NewBinding->Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
		Reset(NewBinding);
	}

	/** Takes NewBinding (may be null) in place of the current one, which is let go last. */
	void Reset(FBinding* NewBinding)
	{
		FBinding* const Old = Binding;
		Binding = NewBinding;
		if (Old != nullptr)
		{
			Old->Release();
		}
	}

	/** A reference to a binding for the length of one call. */
	struct FRunningCall
	{
		explicit FRunningCall(FBinding& InBinding) : Binding(InBinding) { Binding.AddReference(); }
		~FRunningCall() { Binding.Release(); }
		FRunningCall(const FRunningCall&) = delete;
		FRunningCall& operator=(const FRunningCall&) = delete;

		FBinding& Binding;
	};

	/** Owned by this delegate alone (one reference); calls in progress hold more. */
	FBinding* Binding = nullptr;
};

/** A multicast delegate: a list of bindings called together by Broadcast. */
template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...)>;
	using FBinding = typename FDelegate::FBinding;

	TMulticastDelegate() = default;

	TMulticastDelegate(const TMulticastDelegate& Other) { CopyEntries(Other); }
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			ReleaseEntries();
			CopyEntries(Other);
		}
		return *this;
	}
	TMulticastDelegate(TMulticastDelegate&& Other) noexcept { TakeEntries(Other); }
	TMulticastDelegate& operator=(TMulticastDelegate&& Other) noexcept
	{
		if (this != &Other)
		{
			ReleaseEntries();
			TakeEntries(Other);
		}
		return *this;
	}
	~TMulticastDelegate() { ReleaseEntries(); }

	/** Adds a copy of a bound delegate and returns its handle (invalid, and nothing added, when unbound). */
	FDelegateHandle Add(const FDelegate& Delegate)
	{
		if (Delegate.Binding == nullptr)
		{
			return FDelegateHandle();
		}
		RemoveDeadEntries();
		Entries.Add(FEntry{Delegate.Binding->RunIfSafe, Delegate, Delegate.GetHandle()});
		return Delegate.GetHandle();
	}

	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& Functor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateLambda(Forward<FunctorType>(Functor), MoveTemp(Vars)...));
	}
	template <typename FunctionType, typename... VarTypes>
	FDelegateHandle AddStatic(FunctionType Function, VarTypes... Vars)
	{
		return Add(FDelegate::CreateStatic(Function, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddRaw(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return Add(FDelegate::CreateRaw(Object, Method, MoveTemp(Vars)...));
	}
	template <typename ObjectType, typename MethodType, typename... VarTypes>
	FDelegateHandle AddSP(const ObjectType& Object, MethodType Method, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(Object, Method, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return Add(FDelegate::CreateSP(Object, Method, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddThreadSafeSP(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return AddSP(Object, Method, MoveTemp(Vars)...);
	}
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddUObject(UserClass* Object, MethodType Method, VarTypes... Vars)
	{
		return Add(FDelegate::CreateUObject(Object, Method, MoveTemp(Vars)...));
	}
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes... Vars)
	{
		return Add(FDelegate::CreateWeakLambda(Object, Forward<FunctorType>(Functor), MoveTemp(Vars)...));
	}

	/** Removes the binding with Handle; returns whether there was one. */
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			if (!Entries[Index].IsRemoved() && Entries[Index].Handle == Handle)
			{
				Entries[Index].MarkRemoved();
				bHasRemovedEntries = true;
				DropRemovedEntries();
				return true;
			}
		}
		return false;
	}

	/** Removes every binding to Object (raw, shared or tracked); returns how many. */
	int32 RemoveAll(const void* Object)
	{
		if (Object == nullptr)
		{
			return 0;
		}
		return MarkRemoved([Object](const FEntry& Entry) { return Entry.Delegate.IsBoundToObject(Object); });
	}

	/** Removes every binding. */
	void Clear()
	{
		MarkRemoved([](const FEntry&) { return true; });
	}

	/** Whether any binding would run (weak bindings whose object is gone do not count). */
	[[nodiscard]] bool IsBound() const
	{
		return Entries.ContainsByPredicate([](const FEntry& Entry)
										   { return !Entry.IsRemoved() && Entry.Delegate.IsBound(); });
	}

	[[nodiscard]] bool IsBoundToObject(const void* Object) const
	{
		return Entries.ContainsByPredicate([Object](const FEntry& Entry)
										   { return !Entry.IsRemoved() && Entry.Delegate.IsBoundToObject(Object); });
	}

	/** Calls every live binding, most recently added first (see the header comment for changes during the call). */
	FORCEINLINE void Broadcast(ParamTypes... Params) const
	{
		// The list is walked in place: while a broadcast runs, removals only
		// mark their entries and additions go after the walked range (an
		// entry may move when the list grows, so it is found again by index
		// each time; its binding does not move), and a delegate that lets go
		// of its list (destroyed or assigned by a handler) hands it to the
		// outermost broadcast, which finishes the walk. A walked list never
		// shrinks, and every entry holds a binding. Nothing is copied or
		// allocated. Inline, with the rare endings out of line, so a
		// broadcast costs little more than its calls.
		const FEntryList* const OwnList = &Entries;
		FBroadcastFrame Frame{ActiveBroadcast, OwnList};
		ActiveBroadcast = &Frame;
		const int32 Num = Entries.Num();
		if (Num == 1)
		{
			// The usual case, without the loop's bookkeeping.
			Entries.GetData()[0].RunIfNotRemoved(Params...);
		}
		else
		{
			for (int32 Index = Num - 1; Index >= 0; --Index)
			{
				Frame.List->GetData()[Index].RunIfNotRemoved(Params...);
			}
		}
		if (Frame.List != OwnList) [[unlikely]]
		{
			// This delegate may be gone: only the frame is touched.
			EndOrphanedBroadcast(Frame);
			return;
		}
		ActiveBroadcast = Frame.Outer;
		// Dropped by the outermost broadcast (see DropRemovedEntries).
		if (bHasRemovedEntries) [[unlikely]]
		{
			DropRemovedEntries();
		}
	}

private:
	struct FEntry
	{
		/** The binding's RunIfSafe, kept here so a broadcast reads one entry per call; null once removed. */
		void (*RunIfSafe)(FBinding& Binding, ParamTypes... Params);
		FDelegate Delegate;
		FDelegateHandle Handle;

		bool IsRemoved() const { return RunIfSafe == nullptr; }
		FORCEINLINE void RunIfNotRemoved(ParamTypes&... Params) const
		{
			if (!IsRemoved())
			{
				RunIfSafe(*Delegate.Binding, Params...);
			}
		}
		/** A broadcast in progress skips the entry from then on. */
		void MarkRemoved() { RunIfSafe = nullptr; }
	};
	using FEntryList = TArray<FEntry>;

	/**
	 * One broadcast in progress, innermost first through Outer. Trivially
	 * destructible, so an ordinary broadcast ends without a clean-up pass.
	 */
	struct FBroadcastFrame
	{
		FBroadcastFrame* Outer = nullptr;
		/** The list walked: the delegate's own until it lets go of it. */
		const FEntryList* List = nullptr;
	};

	/**
	 * Ends a broadcast whose delegate let go of the list during the walk:
	 * the list was made for the frames walking it then, and the outermost
	 * of them frees it.
	 */
	static FORCENOINLINE void EndOrphanedBroadcast(const FBroadcastFrame& Frame)
	{
		if (Frame.Outer == nullptr)
		{
			delete Frame.List;
		}
	}

	void CopyEntries(const TMulticastDelegate& Other)
	{
		for (const FEntry& Entry : Other.Entries)
		{
			if (!Entry.IsRemoved())
			{
				Entries.Add(Entry);
			}
		}
	}

	/** Takes Other's list; one Other is walking is copied instead, so its walk goes on. */
	void TakeEntries(TMulticastDelegate& Other)
	{
		if (Other.ActiveBroadcast != nullptr)
		{
			CopyEntries(Other);
			return;
		}
		Entries = MoveTemp(Other.Entries);
		bHasRemovedEntries = Other.bHasRemovedEntries;
		Other.Entries.Empty();
		Other.bHasRemovedEntries = false;
	}

	/**
	 * Lets go of the list. Broadcasts walking it keep it: the outermost one
	 * owns it from then on. Walking another list than the delegate's own
	 * tells them this delegate may be gone. Every frame that ActiveBroadcast
	 * reaches walks the delegate's own list: broadcasts begun after a release
	 * start a new chain.
	 */
	void ReleaseEntries()
	{
		bHasRemovedEntries = false;
		if (ActiveBroadcast == nullptr)
		{
			Entries.Empty();
			return;
		}
		const FEntryList* const Orphans = new FEntryList(MoveTemp(Entries));
		Entries.Empty();
		for (FBroadcastFrame* Frame = ActiveBroadcast; Frame != nullptr; Frame = Frame->Outer)
		{
			Frame->List = Orphans;
		}
		ActiveBroadcast = nullptr;
	}

	template <typename PredicateType>
	int32 MarkRemoved(PredicateType&& Predicate)
	{
		int32 Count = 0;
		for (FEntry& Entry : Entries)
		{
			if (!Entry.IsRemoved() && Predicate(Entry))
			{
				Entry.MarkRemoved();
				bHasRemovedEntries = true;
				++Count;
			}
		}
		DropRemovedEntries();
		return Count;
	}

	/** Drops marked entries, unless a broadcast is walking the list (its end does it). */
	FORCENOINLINE void DropRemovedEntries() const
	{
		if (ActiveBroadcast == nullptr && bHasRemovedEntries)
		{
			Entries.RemoveAll([](const FEntry& Entry) { return Entry.IsRemoved(); });
			bHasRemovedEntries = false;
		}
	}

	/** Drops weak bindings whose object is gone, so the list does not grow without bound. */
	void RemoveDeadEntries()
	{
		MarkRemoved([](const FEntry& Entry) { return !Entry.Delegate.IsBound(); });
	}

	mutable FEntryList Entries;
	/** The innermost broadcast walking Entries, or null. */
	mutable FBroadcastFrame* ActiveBroadcast = nullptr;
	/** Whether Entries holds marked entries still to be dropped. */
	mutable bool bHasRemovedEntries = false;
};

#include "Delegates/DelegateCombinations.h"

/** The engine's older spellings of the two delegate templates. */
template <typename RetValType, typename... ParamTypes>
using TBaseDelegate = TDelegate<RetValType(ParamTypes...)>;
template <typename RetValType, typename... ParamTypes>
using TBaseMulticastDelegate = TMulticastDelegate<RetValType(ParamTypes...)>;

DECLARE_DELEGATE(FSimpleDelegate)
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate)

// Dynamic (script) delegates: bindings by object and function name.
//
// Models the engine's FScriptDelegate and FMulticastScriptDelegate and the
// DECLARE_DYNAMIC_DELEGATE* / DECLARE_DYNAMIC_MULTICAST_DELEGATE* macros
// (0 to 8 parameters, declared as type/name pairs). A binding keeps a weak
// reference to the object and the name of a reflected function; the function
// is found on the object's class when it is bound (an object's class never
// changes, and a binding whose object is gone never runs, so the answer holds
// for the binding's life) and run through ProcessEvent, so a script override
// of the handler is honoured. A binding whose object is gone is skipped.
// Broadcast runs over the invocation list as it was when it started, in
// binding order, so handlers may add, remove or destroy during it: the list is
// walked in place and copied only when it changes while a broadcast walks it.
// Broadcasts and changes happen on the game thread.
// Leaves out: delegate signature UFunctions and text export of bindings.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_SCRIPTDELEGATES
#endif

#include "CoreMinimal.h"
#include "UObject/FunctionParams.h"
#include "UObject/WeakObjectPtr.h"

class UObject;
class UFunction;
struct FUObjectItem;

class COREUOBJECT_API FScriptDelegate
{
public:
	void BindUFunction(UObject* InObject, const FName& InFunctionName);
	void Unbind() { *this = FScriptDelegate(); }
	void Clear() { Unbind(); }

	// True when the object is alive and has a function of that name.
	bool IsBound() const;
	bool IsBoundToObject(const void* InObject) const;
	UObject* GetUObject() const { return Object.Get(); }
	UObject* GetUObjectEvenIfUnreachable() const { return Object.Get(true); }
	FName GetFunctionName() const { return FunctionName; }
	// True when it was bound and its object is gone.
	bool IsCompactable() const { return FunctionName.IsNone() || !Object.Get(true); }

	// Runs the bound function with Parms; false when not bound. ExpectedSize
	// guards against a handler whose parameters differ from the signature's.
	bool ProcessDelegate(void* Parms, int32 ExpectedParmsSize) const;

	friend bool operator==(const FScriptDelegate& A, const FScriptDelegate& B)
	{
		return A.Object == B.Object && A.FunctionName == B.FunctionName;
	}

private:
	friend class FMulticastScriptDelegate;

	// ProcessDelegate's body; inline, so a broadcast runs it without a call per binding.
	inline bool Run(void* Parms, int32 ExpectedParmsSize) const;

	FWeakObjectPtr Object;
	FName FunctionName;
	// FunctionName found on the object's class when bound; null when it has none.
	UFunction* Function = nullptr;
	// The object's slot in the object array, found when bound (null without a
	// function): slots never move, so a call checks its serial number directly.
	const FUObjectItem* ObjectSlot = nullptr;
	// The function's native thunk and its storage when the object's class is
	// native and keeps UObject's ProcessEvent (a call on an instance without
	// overrides of its own runs it), else null; and the parameter block size.
	void (*DirectThunk)(UObject* Object, void* Parms, const void* Storage) = nullptr;
	const void* ThunkStorage = nullptr;
	int32 ParmsSize = 0;
};

class COREUOBJECT_API FMulticastScriptDelegate
{
public:
	FMulticastScriptDelegate() = default;
	FMulticastScriptDelegate(const FMulticastScriptDelegate& Other) : InvocationList(Other.InvocationList) {}
	FMulticastScriptDelegate(FMulticastScriptDelegate&& Other) noexcept;
	FMulticastScriptDelegate& operator=(const FMulticastScriptDelegate& Other);
	FMulticastScriptDelegate& operator=(FMulticastScriptDelegate&& Other) noexcept;
	~FMulticastScriptDelegate();

	// Adds a binding even when the same one is there (it then runs twice).
	void Add(const FScriptDelegate& Delegate);
	// Adds a binding unless the same one is there.
	void AddUnique(const FScriptDelegate& Delegate);
	// Removes the first binding to that object and function.
	void Remove(const UObject* InObject, FName InFunctionName);
	void Remove(const FScriptDelegate& Delegate)
	{
		Remove(Delegate.GetUObjectEvenIfUnreachable(), Delegate.GetFunctionName());
	}
	// Removes every binding to that object.
	void RemoveAll(const UObject* InObject);
	void Clear();
	bool Contains(const UObject* InObject, FName InFunctionName) const;
	bool Contains(const FScriptDelegate& Delegate) const
	{
		return Contains(Delegate.GetUObjectEvenIfUnreachable(), Delegate.GetFunctionName());
	}
	// True when any binding's object is alive.
	bool IsBound() const;
	int32 GetNumBindings() const { return InvocationList.Num(); }
	TArray<UObject*> GetAllObjects() const;

	// Runs every binding of the list as it is now, in order; dead objects are skipped.
	void ProcessMulticastDelegate(void* Parms, int32 ExpectedParmsSize) const;

	friend bool operator==(const FMulticastScriptDelegate& A, const FMulticastScriptDelegate& B)
	{
		return A.InvocationList == B.InvocationList;
	}

private:
	struct FBroadcastFrame;

	// ProcessMulticastDelegate for lists of other lengths than one.
	FORCENOINLINE void ProcessInvocationList(void* Parms, int32 ExpectedParmsSize) const;
	void CompactInvocationList() const;
	// Removes the bindings Predicate picks (detaching broadcasts only when there are any).
	template <typename PredicateType>
	void RemoveBindings(PredicateType&& Predicate) const
	{
		if (InvocationList.ContainsByPredicate(Predicate))
		{
			DetachBroadcasts();
			InvocationList.RemoveAll(Predicate);
		}
	}
	// Before the list changes: broadcasts walking it keep it, and this
	// delegate goes on with a copy (or with nothing when bKeepCopy is false).
	void DetachBroadcasts(bool bKeepCopy = true) const;

	mutable TArray<FScriptDelegate> InvocationList;
	// The innermost broadcast of this delegate in progress, or null.
	mutable FBroadcastFrame* ActiveBroadcast = nullptr;
};

namespace UE::CoreUObject::Private
{
// "&UMyClass::OnThing" -> "OnThing": the function name AddDynamic binds.
COREUOBJECT_API FName GetFunctionNameFromMemberText(const TCHAR* Text);
} // namespace UE::CoreUObject::Private

// Typed single-cast dynamic delegate (the DECLARE_DYNAMIC_DELEGATE* types derive from it).
template <typename Signature>
class TDynamicDelegate;

template <typename RetType, typename... ParamTypes>
class TDynamicDelegate<RetType(ParamTypes...)> : public FScriptDelegate
{
public:
	using FSignature = RetType(ParamTypes...);
	static constexpr bool bIsMulticast = false;

	using FScriptDelegate::FScriptDelegate;

	template <typename UserClass>
	void Internal_BindDynamic(UserClass* InObject, void*, const TCHAR* FunctionText)
	{
		BindUFunction(reinterpret_cast<UObject*>(InObject),
					  UE::CoreUObject::Private::GetFunctionNameFromMemberText(FunctionText));
	}

	// Runs the bound function; returns its result, or a value-initialised one when unbound.
	RetType Execute(ParamTypes... Params) const
	{
		using namespace UE::CoreUObject::Private;
		if constexpr (std::is_void_v<RetType>)
		{
			TParamBlock<TParamStorage<ParamTypes>...> Block(Params...);
			ProcessDelegate(Block.GetData(), TParamLayout<TParamStorage<ParamTypes>...>::Size);
			CopyOutParams(Block, std::index_sequence_for<ParamTypes...>{}, Params...);
		}
		else
		{
			TParamBlock<TParamStorage<ParamTypes>..., TParamStorage<RetType>> Block(Params...);
			ProcessDelegate(Block.GetData(), TParamLayout<TParamStorage<ParamTypes>..., TParamStorage<RetType>>::Size);
			CopyOutParams(Block, std::index_sequence_for<ParamTypes...>{}, Params...);
			return Block.template Get<sizeof...(ParamTypes)>();
		}
	}
	// As Execute when bound; returns whether it ran.
	bool ExecuteIfBound(ParamTypes... Params) const requires std::is_void_v<RetType>
	{
		if (!IsBound())
		{
			return false;
		}
		Execute(Params...);
		return true;
	}

private:
	template <typename BlockType, std::size_t... Indices, typename... ArgTypes>
	static void CopyOutParams(BlockType& Block, std::index_sequence<Indices...>, ArgTypes&... Args)
	{
		(CopyOutParam<ParamTypes>(Block.template Get<Indices>(), Args), ...);
	}
	template <typename ParamType, typename StorageType, typename ArgType>
	static void CopyOutParam(StorageType& Stored, ArgType& Arg)
	{
		if constexpr (std::is_lvalue_reference_v<ParamType> && !std::is_const_v<std::remove_reference_t<ParamType>>)
		{
			Arg = Stored;
		}
	}
};

// Typed multicast dynamic delegate (the DECLARE_DYNAMIC_MULTICAST_DELEGATE* types derive from it).
template <typename... ParamTypes>
class TDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
	using FSignature = void(ParamTypes...);
	static constexpr bool bIsMulticast = true;

	template <typename UserClass>
	void Internal_AddDynamic(UserClass* InObject, void*, const TCHAR* FunctionText)
	{
		FScriptDelegate Binding;
		Binding.BindUFunction(reinterpret_cast<UObject*>(InObject),
							  UE::CoreUObject::Private::GetFunctionNameFromMemberText(FunctionText));
		Add(Binding);
	}
	template <typename UserClass>
	void Internal_AddUniqueDynamic(UserClass* InObject, void*, const TCHAR* FunctionText)
	{
		FScriptDelegate Binding;
		Binding.BindUFunction(reinterpret_cast<UObject*>(InObject),
							  UE::CoreUObject::Private::GetFunctionNameFromMemberText(FunctionText));
		AddUnique(Binding);
	}
	template <typename UserClass>
	void Internal_RemoveDynamic(UserClass* InObject, void*, const TCHAR* FunctionText)
	{
		Remove(reinterpret_cast<const UObject*>(InObject),
			   UE::CoreUObject::Private::GetFunctionNameFromMemberText(FunctionText));
	}
	template <typename UserClass>
	bool Internal_IsAlreadyBound(UserClass* InObject, void*, const TCHAR* FunctionText) const
	{
		return Contains(reinterpret_cast<const UObject*>(InObject),
						UE::CoreUObject::Private::GetFunctionNameFromMemberText(FunctionText));
	}

	void Broadcast(UE::CoreUObject::Private::TBroadcastArg<ParamTypes>... Params) const
	{
		using namespace UE::CoreUObject::Private;
		TBroadcastParamBlock<TParamStorage<ParamTypes>...> Block(Params...);
		ProcessMulticastDelegate(Block.GetData(), TParamLayout<TParamStorage<ParamTypes>...>::Size);
	}
};

// Binding macros: the function name is taken from the member-pointer text.
#define BindDynamic(UserObject, FuncName) Internal_BindDynamic(UserObject, nullptr, TEXT(#FuncName))
#define AddDynamic(UserObject, FuncName) Internal_AddDynamic(UserObject, nullptr, TEXT(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName) Internal_AddUniqueDynamic(UserObject, nullptr, TEXT(#FuncName))
#define RemoveDynamic(UserObject, FuncName) Internal_RemoveDynamic(UserObject, nullptr, TEXT(#FuncName))
#define IsAlreadyBound(UserObject, FuncName) Internal_IsAlreadyBound(UserObject, nullptr, TEXT(#FuncName))

// The delegate type's name and parameter names, for its reflected signature
// ("FOnThingDelegate" -> "OnThingDelegate__DelegateSignature").
#define WH_DYNAMIC_DELEGATE_EXPAND(...) __VA_ARGS__
#define WH_DYNAMIC_DELEGATE_CLASS(Name, Base, ...)                                                                     \
	class Name : public WH_DYNAMIC_DELEGATE_EXPAND Base                                                                \
	{                                                                                                                  \
	public:                                                                                                            \
		static const TCHAR* StaticDelegateName() { return TEXT(#Name); }                                               \
		static TArray<const TCHAR*> StaticParamNames() { return TArray<const TCHAR*>{__VA_ARGS__}; }                   \
	}

// Parameters are given as type/name pairs.
#define DECLARE_DYNAMIC_DELEGATE(Name) WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void()>))
#define DECLARE_DYNAMIC_DELEGATE_OneParam(Name, T1, N1)                                                                \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1)>), TEXT(#N1))
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(Name, T1, N1, T2, N2)                                                       \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2)>), TEXT(#N1), TEXT(#N2))
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3)                                             \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2, T3)>), TEXT(#N1), TEXT(#N2), TEXT(#N3))
#define DECLARE_DYNAMIC_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4)                                      \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2, T3, T4)>), TEXT(#N1), TEXT(#N2), TEXT(#N3),         \
							  TEXT(#N4))
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)                              \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2, T3, T4, T5)>), TEXT(#N1), TEXT(#N2), TEXT(#N3),     \
							  TEXT(#N4), TEXT(#N5))
#define DECLARE_DYNAMIC_DELEGATE_SixParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)                       \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2, T3, T4, T5, T6)>), TEXT(#N1), TEXT(#N2), TEXT(#N3), \
							  TEXT(#N4), TEXT(#N5), TEXT(#N6))
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7)             \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2, T3, T4, T5, T6, T7)>), TEXT(#N1), TEXT(#N2),        \
							  TEXT(#N3), TEXT(#N4), TEXT(#N5), TEXT(#N6), TEXT(#N7))
#define DECLARE_DYNAMIC_DELEGATE_EightParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8)     \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8)>), TEXT(#N1), TEXT(#N2),    \
							  TEXT(#N3), TEXT(#N4), TEXT(#N5), TEXT(#N6), TEXT(#N7), TEXT(#N8))
#define DECLARE_DYNAMIC_DELEGATE_RetVal(R, Name) WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<R()>))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(R, Name, T1, N1)                                                      \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<R(T1)>), TEXT(#N1))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(R, Name, T1, N1, T2, N2)                                             \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<R(T1, T2)>), TEXT(#N1), TEXT(#N2))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(R, Name, T1, N1, T2, N2, T3, N3)                                   \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<R(T1, T2, T3)>), TEXT(#N1), TEXT(#N2), TEXT(#N3))
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(R, Name, T1, N1, T2, N2, T3, N3, T4, N4)                            \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicDelegate<R(T1, T2, T3, T4)>), TEXT(#N1), TEXT(#N2), TEXT(#N3), TEXT(#N4))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<>))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1)                                                      \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1>), TEXT(#N1))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, N1, T2, N2)                                             \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2>), TEXT(#N1), TEXT(#N2))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(Name, T1, N1, T2, N2, T3, N3)                                   \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2, T3>), TEXT(#N1), TEXT(#N2), TEXT(#N3))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(Name, T1, N1, T2, N2, T3, N3, T4, N4)                            \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2, T3, T4>), TEXT(#N1), TEXT(#N2), TEXT(#N3),      \
							  TEXT(#N4))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)                    \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2, T3, T4, T5>), TEXT(#N1), TEXT(#N2), TEXT(#N3),  \
							  TEXT(#N4), TEXT(#N5))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)             \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6>), TEXT(#N1), TEXT(#N2),         \
							  TEXT(#N3), TEXT(#N4), TEXT(#N5), TEXT(#N6))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7)   \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6, T7>), TEXT(#N1), TEXT(#N2),     \
							  TEXT(#N3), TEXT(#N4), TEXT(#N5), TEXT(#N6), TEXT(#N7))
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(Name, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7,   \
													   T8, N8)                                                         \
	WH_DYNAMIC_DELEGATE_CLASS(Name, (TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6, T7, T8>), TEXT(#N1), TEXT(#N2), \
							  TEXT(#N3), TEXT(#N4), TEXT(#N5), TEXT(#N6), TEXT(#N7), TEXT(#N8))

#ifdef WH_COREUOBJECT_ENTRY_SCRIPTDELEGATES
#include "CoreUObject.h"
#endif

// Script events: how native code raises a BlueprintNativeEvent or a
// BlueprintImplementableEvent so that script classes can override it.
//
// An event X is overridden by name, per instance or per class (the most
// derived script class that has a handler wins; an instance handler beats
// every class handler). In the event's thunk, in the .cpp, with the name
// made once (a name built from text on every call costs a table lookup):
//
//     int32 UFoo::GetScore(int32 Level)            // BlueprintNativeEvent
//     {
//         static const FName NAME_GetScore(TEXT("GetScore"));
//         return ProcessNativeEvent(this, NAME_GetScore, &UFoo::GetScore_Implementation, Level);
//     }
//     bool UFoo::ReadNamedData(FName Key, int32& Out)  // BlueprintImplementableEvent
//     {
//         static const FName NAME_ReadNamedData(TEXT("ReadNamedData"));
//         return ProcessImplementableEvent<bool, FName, int32&>(this, NAME_ReadNamedData, false, Key, Out);
//     }
//
// A native object without instance handlers is answered without a search.
//
// Without an override a native event calls X_Implementation; an
// implementable one returns the preset value given and leaves out
// parameters untouched. Calling X_Implementation directly bypasses
// overrides. Handlers receive the parameter block (see FunctionParams.h);
// register them with the typed helpers of CoreUObjectTestHooks.h.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_SCRIPTMACROS
#endif

#include "UObject/Class.h"
#include "UObject/FunctionParams.h"

// A script override: runs with the object and the event's parameter block.
using FScriptEventHandler = TFunction<void(UObject* Self, void* Parms)>;

// The handlers of one class or instance, by event name.
struct FScriptEventOverrides
{
	struct FEntry
	{
		FScriptEventHandler Handler;
		// Size of the parameter block the handler was written for.
		int32 ParmsSize = 0;
	};
	TMap<FName, FEntry> Handlers;
};

namespace UE::CoreUObject::Private
{
// The search of FindScriptEventOverride for an object that may have overrides.
COREUOBJECT_API const FScriptEventOverrides::FEntry* SearchScriptEventOverride(const UObject* Object, FName EventName,
																			   int32 ParmsSize);

// The override of EventName for Object (instance first, then its class and
// parents), or null. ParmsSize must match the handler's or it is refused
// with an error. Only script classes hold overrides, and a native class has
// no script class above it: a native object without its own handlers has
// none, and is answered here, inline, without a search.
inline const FScriptEventOverrides::FEntry* FindScriptEventOverride(const UObject* Object, FName EventName,
																	int32 ParmsSize)
{
	if (Object == nullptr || !Object->MayHaveScriptEventOverrides())
	{
		return nullptr;
	}
	return SearchScriptEventOverride(Object, EventName, ParmsSize);
}

template <typename... ParamTypes, std::size_t... Indices, typename BlockType, typename... ArgTypes>
void CopyOutEventParams(BlockType& Block, std::index_sequence<Indices...>, ArgTypes&... Args)
{
	(
		[&]
		{
			if constexpr (std::is_lvalue_reference_v<ParamTypes> &&
						  !std::is_const_v<std::remove_reference_t<ParamTypes>>)
			{
				Args = Block.template Get<Indices>();
			}
		}(),
		...);
}

template <typename RetType, typename... ParamTypes, typename... ArgTypes>
RetType RunEvent(UObject* Self, FName EventName, const FScriptEventOverrides::FEntry& Override, ArgTypes&&... Args)
{
	if constexpr (std::is_void_v<RetType>)
	{
		TParamBlock<TParamStorage<ParamTypes>...> Block(Args...);
		Override.Handler(Self, Block.GetData());
		CopyOutEventParams<ParamTypes...>(Block, std::index_sequence_for<ParamTypes...>{}, Args...);
	}
	else
	{
		TParamBlock<TParamStorage<ParamTypes>..., TParamStorage<RetType>> Block(Args...);
		Override.Handler(Self, Block.GetData());
		CopyOutEventParams<ParamTypes...>(Block, std::index_sequence_for<ParamTypes...>{}, Args...);
		return MoveTemp(Block.template Get<sizeof...(ParamTypes)>());
	}
}

template <typename RetType, typename... ParamTypes>
constexpr int32 EventParmsSize()
{
	if constexpr (std::is_void_v<RetType>)
	{
		return TParamLayout<TParamStorage<ParamTypes>...>::Size;
	}
	else
	{
		return TParamLayout<TParamStorage<ParamTypes>..., TParamStorage<RetType>>::Size;
	}
}
} // namespace UE::CoreUObject::Private

// Raises a BlueprintNativeEvent: the script override when there is one, else
// the native implementation.
template <typename TClass, typename TOwner, typename RetType, typename... ParamTypes, typename... ArgTypes>
RetType ProcessNativeEvent(TClass* Self, FName EventName, RetType (TOwner::*Implementation)(ParamTypes...),
						   ArgTypes&&... Args)
{
	using namespace UE::CoreUObject::Private;
	if (const FScriptEventOverrides::FEntry* const Override =
			FindScriptEventOverride(Self, EventName, EventParmsSize<RetType, ParamTypes...>()))
	{
		return RunEvent<RetType, ParamTypes...>(Self, EventName, *Override, Forward<ArgTypes>(Args)...);
	}
	return (static_cast<TOwner*>(Self)->*Implementation)(Forward<ArgTypes>(Args)...);
}

template <typename TClass, typename TOwner, typename RetType, typename... ParamTypes, typename... ArgTypes>
RetType ProcessNativeEvent(const TClass* Self, FName EventName, RetType (TOwner::*Implementation)(ParamTypes...) const,
						   ArgTypes&&... Args)
{
	using namespace UE::CoreUObject::Private;
	UObject* const Mutable = const_cast<TClass*>(Self);
	if (const FScriptEventOverrides::FEntry* const Override =
			FindScriptEventOverride(Mutable, EventName, EventParmsSize<RetType, ParamTypes...>()))
	{
		return RunEvent<RetType, ParamTypes...>(Mutable, EventName, *Override, Forward<ArgTypes>(Args)...);
	}
	return (static_cast<const TOwner*>(Self)->*Implementation)(Forward<ArgTypes>(Args)...);
}

// Raises a BlueprintImplementableEvent declared as RetType(ParamTypes...):
// the script override's result, or Preset (and out parameters untouched)
// without one.
template <typename RetType, typename... ParamTypes, typename PresetType, typename... ArgTypes>
requires(!std::is_void_v<RetType>) RetType
	ProcessImplementableEvent(const UObject* Self, FName EventName, PresetType&& Preset, ArgTypes&&... Args)
{
	using namespace UE::CoreUObject::Private;
	UObject* const Mutable = const_cast<UObject*>(Self);
	if (const FScriptEventOverrides::FEntry* const Override =
			FindScriptEventOverride(Mutable, EventName, EventParmsSize<RetType, ParamTypes...>()))
	{
		return RunEvent<RetType, ParamTypes...>(Mutable, EventName, *Override, Forward<ArgTypes>(Args)...);
	}
	return RetType(Forward<PresetType>(Preset));
}

// The void form: ProcessImplementableEvent<void, FName, bool&>(this, TEXT("X"), Key, bOut).
template <typename RetType, typename... ParamTypes, typename... ArgTypes>
requires std::is_void_v<RetType>
void ProcessImplementableEvent(const UObject* Self, FName EventName, ArgTypes&&... Args)
{
	using namespace UE::CoreUObject::Private;
	UObject* const Mutable = const_cast<UObject*>(Self);
	if (const FScriptEventOverrides::FEntry* const Override =
			FindScriptEventOverride(Mutable, EventName, EventParmsSize<void, ParamTypes...>()))
	{
		RunEvent<void, ParamTypes...>(Mutable, EventName, *Override, Forward<ArgTypes>(Args)...);
	}
}

// True when Object (its instance or class) has a script override of EventName.
COREUOBJECT_API bool HasScriptEventOverride(const UObject* Object, FName EventName);

#ifdef WH_COREUOBJECT_ENTRY_SCRIPTMACROS
#include "CoreUObject.h"
#endif

// Test and content hooks of the object system: script classes, script-event
// overrides and the reflection registration report.
//
// A script class stands in for content: a class named "<Name>_C" made at
// run time over a native parent. Its objects are instances of the parent's
// C++ type whose GetClass() is the script class; its default object starts
// as a copy of the parent's and is then adjusted by the defaults function;
// its event overrides are found by name before the native implementation.
// A script class is an ordinary object: it is collected when nothing
// references it (its instances do), so root it to keep it across
// CollectGarbage.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_COREUOBJECTTESTHOOKS
#endif

#include "UObject/Class.h"
#include "UObject/FunctionParams.h"
#include "UObject/ScriptMacros.h"

// Declares a script class Name (which must end in "_C") deriving from Parent
// inside package PackageName (created when missing). Defaults, if given,
// runs on the new default object after the parent's values were copied in.
// Returns null (and logs) when the name is taken or malformed or Parent null.
COREUOBJECT_API UClass* DeclareScriptClass(const TCHAR* Name, UClass* Parent,
										   TFunction<void(UObject* DefaultObject)> Defaults = nullptr,
										   const TCHAR* PackageName = TEXT("/Game/Scripts"));

// Registers (replacing) the raw override of EventName on a script class or on
// one object. ParmsSize is the size of the block the handler expects.
COREUOBJECT_API void SetScriptEventOverride(UClass* ScriptClass, FName EventName, FScriptEventHandler Handler,
											int32 ParmsSize);
COREUOBJECT_API void SetInstanceEventOverride(UObject* Object, FName EventName, FScriptEventHandler Handler,
											  int32 ParmsSize);
COREUOBJECT_API void ClearInstanceEventOverrides(UObject* Object);

namespace UE::CoreUObject::Private
{
template <typename T>
struct TLambdaTraits : TLambdaTraits<decltype(&T::operator())>
{
};
template <typename C, typename R, typename SelfType, typename... ParamTypes>
struct TLambdaTraits<R (C::*)(SelfType, ParamTypes...) const>
{
	using RetType = R;
	using Self = SelfType;
};
template <typename C, typename R, typename SelfType, typename... ParamTypes>
struct TLambdaTraits<R (C::*)(SelfType, ParamTypes...)> : TLambdaTraits<R (C::*)(SelfType, ParamTypes...) const>
{
};

template <typename R, typename SelfType, typename... ParamTypes, typename Lambda>
FScriptEventHandler MakeTypedHandler(Lambda&& Body, int32& OutParmsSize, R (Lambda::*)(SelfType, ParamTypes...) const)
{
	OutParmsSize = EventParmsSize<R, ParamTypes...>();
	return [Body = Forward<Lambda>(Body)](UObject* Self, void* Parms)
	{
		uint8* const Bytes = static_cast<uint8*>(Parms);
		using SelfPointer = std::remove_reference_t<SelfType>;
		if constexpr (std::is_void_v<R>)
		{
			ApplyParams<TParamStorage<ParamTypes>...>(
				Bytes, [&](TParamStorage<ParamTypes>&... Args) { Body(static_cast<SelfPointer>(Self), Args...); },
				std::index_sequence_for<ParamTypes...>{});
		}
		else
		{
			using Layout = TParamLayout<TParamStorage<ParamTypes>..., TParamStorage<R>>;
			auto* const Return = reinterpret_cast<TParamStorage<R>*>(Bytes + Layout::Offsets[sizeof...(ParamTypes)]);
			*Return = ApplyParams<TParamStorage<ParamTypes>...>(
				Bytes,
				[&](TParamStorage<ParamTypes>&... Args) -> TParamStorage<R>
				{ return Body(static_cast<SelfPointer>(Self), Args...); },
				std::index_sequence_for<ParamTypes...>{});
		}
	};
}

// A typed override lambda (see OverrideScriptEvent) as a handler;
// OutParmsSize receives the size of the event's parameter block.
template <typename Lambda>
FScriptEventHandler MakeEventOverrideHandler(Lambda&& Body, int32& OutParmsSize)
{
	using Decayed = std::decay_t<Lambda>;
	return MakeTypedHandler(Decayed(Forward<Lambda>(Body)), OutParmsSize, &Decayed::operator());
}
} // namespace UE::CoreUObject::Private

// Typed overrides: Body is a lambda `Ret(USelf* Self, Params...)` with the
// event's parameters (out parameters as non-const references), e.g.
//     OverrideScriptEvent(Class, TEXT("GetScore"), [](UFoo* Self, int32 Level) { return Level * 2; });
template <typename Lambda>
void OverrideScriptEvent(UClass* ScriptClass, FName EventName, Lambda&& Body)
{
	int32 ParmsSize = 0;
	FScriptEventHandler Handler = UE::CoreUObject::Private::MakeEventOverrideHandler(Forward<Lambda>(Body), ParmsSize);
	SetScriptEventOverride(ScriptClass, EventName, MoveTemp(Handler), ParmsSize);
}

template <typename Lambda>
void OverrideInstanceEvent(UObject* Object, FName EventName, Lambda&& Body)
{
	int32 ParmsSize = 0;
	FScriptEventHandler Handler = UE::CoreUObject::Private::MakeEventOverrideHandler(Forward<Lambda>(Body), ParmsSize);
	SetInstanceEventOverride(Object, EventName, MoveTemp(Handler), ParmsSize);
}

// Every error reported while registering types ("UFoo::Bar: ..."), in order.
COREUOBJECT_API const TArray<FString>& GetReflectionRegistrationErrors();

// Every registered class gets a default object, and every reflected
// property of every class can be exported from the default object and
// imported back into a new object with an identical value. Returns one line
// per failure ("UFoo::Bar: ..."), empty when all hold. Objects it makes are
// left pending kill for the next CollectGarbage.
COREUOBJECT_API TArray<FString> CheckReflectionRoundTrip();

// Registers one type now (as ProcessNewlyLoadedUObjects does) and returns the
// errors it produced; for tests of deliberately faulty registrations.
COREUOBJECT_API TArray<FString> RegisterTypeForTest(UStruct* Type);

#ifdef WH_COREUOBJECT_ENTRY_COREUOBJECTTESTHOOKS
#include "CoreUObject.h"
#endif

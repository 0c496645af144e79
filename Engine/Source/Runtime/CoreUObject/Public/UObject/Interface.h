// UInterface / IInterface pairs and their Execute_ dispatch.
//
// Models the engine's interfaces: the UInterface half is the reflected class
// (CLASS_Interface) that classes list with Builder.Interface<I>(); the
// IInterface half is the C++ base with the events. An interface event is
// called through a static Execute_ function that prefers a script override
// on the object (see ScriptMacros.h) and falls back to the native
// implementation when the object's class implements the interface natively:
//
//     class IKW_Usable
//     {
//         DECLARE_IINTERFACE(IKW_Usable, UKW_Usable)
//         virtual void Use_Implementation(AActor* User) {}
//         static void Execute_Use(UObject* Object, AActor* User)
//         {
//             ExecuteInterfaceEvent<IKW_Usable>(Object, TEXT("Use"), &IKW_Usable::Use_Implementation, User);
//         }
//     };
//
// Leaves out: script-only interface implementations without an override
// table entry (they are no-ops), interface properties' text export.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_INTERFACE
#endif

#include "UObject/Object.h"
#include "UObject/ScriptMacros.h"
#include "UObject/ScriptInterface.h"

class COREUOBJECT_API UInterface : public UObject
{
	DECLARE_UCLASS(UInterface, UObject)
};

class COREUOBJECT_API IInterface
{
public:
	using UClassType = UInterface;
	virtual ~IInterface() = default;
};

// In the UInterface half: DECLARE_UINTERFACE(UKW_Usable, UInterface), then
// IMPLEMENT_UCLASS(UKW_Usable, "/Script/Pkg") { Builder.ClassFlags(CLASS_Interface | CLASS_Abstract); }
#define DECLARE_UINTERFACE(TClass, TSuperClass) DECLARE_UCLASS(TClass, TSuperClass)

// In the IInterface half.
#define DECLARE_IINTERFACE(TInterface, TUClass)                                                                        \
public:                                                                                                                \
	using UClassType = TUClass;                                                                                        \
	using ThisClass = TInterface;                                                                                      \
                                                                                                                       \
public:

// True when Object's class (or a parent) lists the interface, natively or as a script class.
COREUOBJECT_API bool ObjectImplementsInterface(const UObject* Object, const UClass* InterfaceClass);

template <typename IInterfaceType>
bool Implements(const UObject* Object)
{
	return ObjectImplementsInterface(Object, IInterfaceType::UClassType::StaticClass());
}

// The body of an Execute_ function: the script override when Object has
// one, else the native implementation when its class implements the
// interface natively, else a value-initialised result.
template <typename IInterfaceType, typename TOwner, typename RetType, typename... ParamTypes, typename... ArgTypes>
RetType ExecuteInterfaceEvent(UObject* Object, FName EventName, RetType (TOwner::*Implementation)(ParamTypes...),
							  ArgTypes&&... Args)
{
	using namespace UE::CoreUObject::Private;
	if (Object == nullptr)
	{
		if constexpr (!std::is_void_v<RetType>)
		{
			return RetType();
		}
		else
		{
			return;
		}
	}
	if (const FScriptEventOverrides::FEntry* const Override =
			FindScriptEventOverride(Object, EventName, EventParmsSize<RetType, ParamTypes...>()))
	{
		return RunEvent<RetType, ParamTypes...>(Object, EventName, *Override, Forward<ArgTypes>(Args)...);
	}
	if (void* const Native = GetNativeInterfaceAddress(Object, IInterfaceType::UClassType::StaticClass()))
	{
		return (static_cast<TOwner*>(static_cast<IInterfaceType*>(Native))->*Implementation)(
			Forward<ArgTypes>(Args)...);
	}
	if constexpr (!std::is_void_v<RetType>)
	{
		return RetType();
	}
}

#ifdef WH_COREUOBJECT_ENTRY_INTERFACE
#include "CoreUObject.h"
#endif

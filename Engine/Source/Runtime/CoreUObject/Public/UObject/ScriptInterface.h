// FScriptInterface / TScriptInterface<I>: an object together with its
// interface part.
//
// Models the engine's script interface: the object pointer (which the
// collector follows) plus the address of the native interface, which is null
// when only a script class implements it (calls then go through the
// interface's Execute_ functions).
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_SCRIPTINTERFACE
#endif

#include "CoreMinimal.h"

class UObject;

class FScriptInterface
{
public:
	FScriptInterface() = default;
	FScriptInterface(UObject* InObject, void* InInterface) : ObjectPointer(InObject), InterfacePointer(InInterface) {}

	UObject* GetObject() const { return ObjectPointer; }
	UObject*& GetObjectRef() { return ObjectPointer; }
	void* GetInterface() const { return ObjectPointer != nullptr ? InterfacePointer : nullptr; }
	void SetObject(UObject* InObject)
	{
		ObjectPointer = InObject;
		if (InObject == nullptr)
		{
			InterfacePointer = nullptr;
		}
	}
	void SetInterface(void* InInterface) { InterfacePointer = InInterface; }
	explicit operator bool() const { return ObjectPointer != nullptr; }

	friend bool operator==(const FScriptInterface& A, const FScriptInterface& B)
	{
		return A.ObjectPointer == B.ObjectPointer && A.InterfacePointer == B.InterfacePointer;
	}
	friend uint32 GetTypeHash(const FScriptInterface& S)
	{
		return GetTypeHash(static_cast<const void*>(S.ObjectPointer));
	}

private:
	UObject* ObjectPointer = nullptr;
	void* InterfacePointer = nullptr;
};

namespace UE::CoreUObject::Private
{
// The native interface address of Object for the interface class, or null.
COREUOBJECT_API void* GetNativeInterfaceAddress(UObject* Object, const class UClass* InterfaceClass);
} // namespace UE::CoreUObject::Private

// InterfaceType is the IInterface half (IKW_Interactable); its UClassType is the UInterface half.
template <typename InterfaceType>
class TScriptInterface : public FScriptInterface
{
public:
	TScriptInterface() = default;
	TScriptInterface(std::nullptr_t) {}
	// Any object: the interface address is filled in when the object's class implements it natively.
	template <typename UObjectType>
	TScriptInterface(UObjectType* Object)
	{
		*this = Object;
	}

	template <typename UObjectType>
	TScriptInterface& operator=(UObjectType* Object)
	{
		UObject* const AsObject = reinterpret_cast<UObject*>(Object);
		SetObject(AsObject);
		SetInterface(AsObject != nullptr ? UE::CoreUObject::Private::GetNativeInterfaceAddress(
											   AsObject, InterfaceType::UClassType::StaticClass())
										 : nullptr);
		return *this;
	}

	InterfaceType* operator->() const { return static_cast<InterfaceType*>(GetInterface()); }
	InterfaceType& operator*() const { return *static_cast<InterfaceType*>(GetInterface()); }
};

#ifdef WH_COREUOBJECT_ENTRY_SCRIPTINTERFACE
#include "CoreUObject.h"
#endif

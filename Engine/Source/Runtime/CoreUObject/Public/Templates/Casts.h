// Cast<T> and CastChecked<T> for objects and interfaces.
//
// Models the engine's casts: Cast<T>(Object) is the object as a T when its
// class is T or derives from it, else null; for an interface type
// (IInterface half) it is the native interface part when the object's class
// implements it natively, else null.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_CASTS
#endif

#include "UObject/Class.h"

#include <type_traits>

namespace UE::CoreUObject::Private
{
template <typename T>
concept CInterfaceType = requires
{
	typename T::UClassType;
}
&&!std::is_base_of_v<UObject, T>;
} // namespace UE::CoreUObject::Private

template <typename To, typename From>
To* Cast(From* Source)
{
	if constexpr (UE::CoreUObject::Private::CInterfaceType<To>)
	{
		UObject* const Object = const_cast<UObject*>(static_cast<const UObject*>(Source));
		return Object != nullptr ? static_cast<To*>(UE::CoreUObject::Private::GetNativeInterfaceAddress(
									   Object, To::UClassType::StaticClass()))
								 : nullptr;
	}
	else
	{
		const UObject* const Object = static_cast<const UObject*>(Source);
		return Object != nullptr && Object->IsA(To::StaticClass()) ? static_cast<To*>(const_cast<UObject*>(Object))
																   : nullptr;
	}
}

template <typename To, typename From>
const To* Cast(const From* Source)
{
	return Cast<To>(const_cast<From*>(Source));
}

// As Cast, for an object that must be a T: stops the program otherwise (a
// null Source is allowed and gives null).
template <typename To, typename From>
To* CastChecked(From* Source)
{
	if (Source == nullptr)
	{
		return nullptr;
	}
	To* const Result = Cast<To>(Source);
	checkf(Result != nullptr, "CastChecked to a class the object is not");
	return Result;
}

template <typename To, typename From>
const To* CastChecked(const From* Source)
{
	return CastChecked<To>(const_cast<From*>(Source));
}

// The object as a T when its class is exactly T, else null.
template <typename T>
T* ExactCast(UObject* Object)
{
	return Object != nullptr && Object->GetClass() == T::StaticClass() ? static_cast<T*>(Object) : nullptr;
}

#ifdef WH_COREUOBJECT_ENTRY_CASTS
#include "CoreUObject.h"
#endif

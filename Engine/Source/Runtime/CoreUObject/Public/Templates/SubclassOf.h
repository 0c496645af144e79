// TSubclassOf<T>: a UClass pointer restricted to T and its subclasses.
//
// Models the engine's TSubclassOf: assigning a class that does not derive
// from T gives null when read back through Get. Same layout as a UClass*.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_SUBCLASSOF
#endif

#include "UObject/Class.h"

template <typename T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* InClass) : Class(InClass) {}
	template <typename U>
	requires std::is_convertible_v<U*, T*> TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get()) {}

	TSubclassOf& operator=(UClass* InClass)
	{
		Class = InClass;
		return *this;
	}

	// The class when it derives from T, else null.
	UClass* Get() const { return Class != nullptr && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	// The class default object as a T, or null.
	T* GetDefaultObject() const
	{
		UClass* const Valid = Get();
		return Valid != nullptr ? static_cast<T*>(Valid->GetDefaultObject()) : nullptr;
	}

	friend bool operator==(const TSubclassOf& A, const TSubclassOf& B) { return A.Class == B.Class; }
	friend bool operator==(const TSubclassOf& A, const UClass* B) { return A.Class == B; }
	friend uint32 GetTypeHash(const TSubclassOf& S) { return GetTypeHash(static_cast<const void*>(S.Class)); }

private:
	UClass* Class = nullptr;
};

#ifdef WH_COREUOBJECT_ENTRY_SUBCLASSOF
#include "CoreUObject.h"
#endif

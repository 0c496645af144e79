// TSoftObjectPtr / TSoftClassPtr: soft references with a cached weak pointer.
//
// Models the engine's soft pointers: a path that resolves to the object when
// it is in memory (Get never loads) and loads it on LoadSynchronous. Leaves
// out: async streaming handles (use the asset manager stand-ins).
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_SOFTOBJECTPTR
#endif

#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

class UClass;

struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	FSoftObjectPtr(const UObject* Object);

	// The object if it is in memory (the cached pointer, or a fresh lookup).
	UObject* Get() const;
	UObject* LoadSynchronous() const;
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	bool IsNull() const { return Path.IsNull(); }
	// True when the object is in memory.
	bool IsValid() const { return Get() != nullptr; }
	// True when set but not in memory.
	bool IsPending() const { return !IsNull() && Get() == nullptr; }
	void Reset()
	{
		Path.Reset();
		Cached.Reset();
	}

	friend bool operator==(const FSoftObjectPtr& A, const FSoftObjectPtr& B) { return A.Path == B.Path; }
	friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
	FSoftObjectPath Path;
	mutable FWeakObjectPtr Cached;
};

template <typename T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	TSoftObjectPtr(const FSoftObjectPath& Path) : Ptr(Path) {}
	TSoftObjectPtr(const T* Object) : Ptr(reinterpret_cast<const UObject*>(Object)) {}

	T* Get() const { return reinterpret_cast<T*>(CheckedClass(Ptr.Get())); }
	T* operator->() const { return Get(); }
	T* LoadSynchronous() const { return reinterpret_cast<T*>(CheckedClass(Ptr.LoadSynchronous())); }
	bool IsNull() const { return Ptr.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsPending() const { return Ptr.IsPending(); }
	explicit operator bool() const { return IsValid(); }
	void Reset() { Ptr.Reset(); }

	const FSoftObjectPath& ToSoftObjectPath() const { return Ptr.ToSoftObjectPath(); }
	FString ToString() const { return ToSoftObjectPath().ToString(); }
	FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }

	friend bool operator==(const TSoftObjectPtr& A, const TSoftObjectPtr& B) { return A.Ptr == B.Ptr; }
	friend uint32 GetTypeHash(const TSoftObjectPtr& P) { return GetTypeHash(P.Ptr); }

private:
	// The object when it is a T, else null (checked where T is complete).
	static UObject* CheckedClass(UObject* Object);

	FSoftObjectPtr Ptr;
};

template <typename T>
class TSoftClassPtr
{
public:
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	TSoftClassPtr(const FSoftObjectPath& Path) : Ptr(Path) {}
	TSoftClassPtr(const UClass* Class) : Ptr(reinterpret_cast<const UObject*>(Class)) {}

	UClass* Get() const { return CheckedClass(Ptr.Get()); }
	UClass* LoadSynchronous() const { return CheckedClass(Ptr.LoadSynchronous()); }
	bool IsNull() const { return Ptr.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsPending() const { return Ptr.IsPending(); }
	explicit operator bool() const { return IsValid(); }
	void Reset() { Ptr.Reset(); }

	const FSoftObjectPath& ToSoftObjectPath() const { return Ptr.ToSoftObjectPath(); }
	FString ToString() const { return ToSoftObjectPath().ToString(); }
	FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }

	friend bool operator==(const TSoftClassPtr& A, const TSoftClassPtr& B) { return A.Ptr == B.Ptr; }
	friend uint32 GetTypeHash(const TSoftClassPtr& P) { return GetTypeHash(P.Ptr); }

private:
	// The class when Object is a class deriving from T, else null.
	static UClass* CheckedClass(UObject* Object);

	FSoftObjectPtr Ptr;
};

namespace UE::CoreUObject::Private
{
COREUOBJECT_API bool IsObjectOfClass(const UObject* Object, const UClass* Class);
COREUOBJECT_API UClass* AsClassDerivedFrom(UObject* Object, const UClass* Base);
} // namespace UE::CoreUObject::Private

template <typename T>
UObject* TSoftObjectPtr<T>::CheckedClass(UObject* Object)
{
	return UE::CoreUObject::Private::IsObjectOfClass(Object, T::StaticClass()) ? Object : nullptr;
}

template <typename T>
UClass* TSoftClassPtr<T>::CheckedClass(UObject* Object)
{
	return UE::CoreUObject::Private::AsClassDerivedFrom(Object, T::StaticClass());
}

#ifdef WH_COREUOBJECT_ENTRY_SOFTOBJECTPTR
#include "CoreUObject.h"
#endif

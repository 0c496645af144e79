// TWeakObjectPtr<T>: the typed form of FWeakObjectPtr, and the hook that
// makes native delegates' BindUObject/AddUObject weak.
//
// Same size and layout as FWeakObjectPtr, so reflection treats every
// TWeakObjectPtr<T> as one FWeakObjectProperty. T may be incomplete where the
// pointer is only stored.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_WEAKOBJECTPTRTEMPLATES
#endif

#include "UObject/WeakObjectPtr.h"

#include <type_traits>

template <typename T>
class TWeakObjectPtr
{
public:
	using ElementType = T;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	template <typename U>
	requires std::is_convertible_v<U*, T*> TWeakObjectPtr(U* Object) : WeakPtr(ToObject(static_cast<T*>(Object))) {}
	template <typename U>
	requires std::is_convertible_v<U*, T*> TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : WeakPtr(Other.GetWeakPtr())
	{
	}

	template <typename U>
	requires std::is_convertible_v<U*, T*> TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = ToObject(static_cast<T*>(Object));
		return *this;
	}
	TWeakObjectPtr& operator=(std::nullptr_t)
	{
		WeakPtr.Reset();
		return *this;
	}

	T* Get(bool bEvenIfPendingKill = false) const { return reinterpret_cast<T*>(WeakPtr.Get(bEvenIfPendingKill)); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const
	{
		return WeakPtr.IsValid(bEvenIfPendingKill, bThreadsafeTest);
	}
	explicit operator bool() const { return IsValid(); }
	bool IsStale(bool bIncludingIfPendingKill = true) const { return WeakPtr.IsStale(bIncludingIfPendingKill); }
	bool IsExplicitlyNull() const { return WeakPtr.IsExplicitlyNull(); }
	void Reset() { WeakPtr.Reset(); }

	const FWeakObjectPtr& GetWeakPtr() const { return WeakPtr; }

	friend bool operator==(const TWeakObjectPtr& A, const TWeakObjectPtr& B) { return A.WeakPtr == B.WeakPtr; }
	friend bool operator==(const TWeakObjectPtr& A, const T* B) { return A.Get() == B; }
	friend bool operator==(const TWeakObjectPtr& A, std::nullptr_t) { return !A.IsValid(); }
	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.WeakPtr); }

private:
	// Every UObject-derived class has UObject as its first base, so the
	// conversion is an address-preserving reinterpretation; this keeps T
	// usable while only forward-declared.
	static const UObject* ToObject(const T* Object) { return reinterpret_cast<const UObject*>(Object); }

	FWeakObjectPtr WeakPtr;
};

template <typename T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}

#ifdef WH_COREUOBJECT_ENTRY_WEAKOBJECTPTRTEMPLATES
#include "CoreUObject.h"
#endif

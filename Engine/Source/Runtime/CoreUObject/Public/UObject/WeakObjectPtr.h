// FWeakObjectPtr: a reference to an object that does not keep it alive.
//
// Models the engine's weak object pointer: an object-array index plus the
// slot's serial number, so a pointer to a destroyed object (or to a new
// object that reuses the slot) resolves to null. Get and IsValid may be
// called from any thread: the slot's serial number and liveness are read
// atomically, and slots are never moved in memory. Whether the object is
// still alive after the call returns is up to the game thread, as in the
// engine. Leaves out: weak pointers across serialisation.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_WEAKOBJECTPTR
#endif

#include "CoreMinimal.h"

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { operator=(Object); }
	FWeakObjectPtr(std::nullptr_t) {}

	FWeakObjectPtr& operator=(const UObject* Object);

	// The object, or null when it is gone (or pending kill, unless
	// bEvenIfPendingKill).
	UObject* Get(bool bEvenIfPendingKill = false) const;
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const;
	// True when it was set to an object that is now gone.
	bool IsStale(bool bIncludingIfPendingKill = true) const;
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	friend bool operator==(const FWeakObjectPtr& A, const FWeakObjectPtr& B)
	{
		return (A.ObjectIndex == B.ObjectIndex && A.ObjectSerialNumber == B.ObjectSerialNumber) ||
			   (!A.IsValid() && !B.IsValid());
	}
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
	{
		return uint32(Ptr.ObjectIndex) ^ uint32(Ptr.ObjectSerialNumber);
	}

	int32 GetObjectIndex() const { return ObjectIndex; }
	int32 GetSerialNumber() const { return ObjectSerialNumber; }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

#include "UObject/WeakObjectPtrTemplates.h"

#ifdef WH_COREUOBJECT_ENTRY_WEAKOBJECTPTR
#include "CoreUObject.h"
#endif

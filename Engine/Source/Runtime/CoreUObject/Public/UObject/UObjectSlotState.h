// FUObjectSlotState: the part of an object-array slot that says which object
// the slot holds and whether it may still be used.
//
// Models the liveness fields of the engine's FUObjectItem: the object, the
// serial number a weak reference took from the slot (0 while the slot is
// free; a new object in the slot gets a new one) and the internal flags.
// Slots never move, so a reference that keeps the slot's address checks its
// object with two loads and no look-up. Leaves out: the rest of the slot
// (the object system's own bookkeeping), which stays private.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_UOBJECTSLOTSTATE
#endif

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

#include <atomic>

class UObject;

struct COREUOBJECT_API FUObjectSlotState
{
	/** The slot of Object (null when Object is null or holds no slot). */
	static const FUObjectSlotState* Find(const UObject* Object);

	bool HasAnyFlags(EInternalObjectFlags InFlags) const
	{
		return (Flags.load(std::memory_order_acquire) & uint32(InFlags)) != 0;
	}

	/**
	 * The object while the slot still holds the one InSerialNumber was taken
	 * from (and, unless bEvenIfPendingKill, it is neither pending kill nor
	 * unreachable); null otherwise.
	 */
	UObject* GetIfSerial(int32 InSerialNumber, bool bEvenIfPendingKill) const
	{
		return IsLive(InSerialNumber, bEvenIfPendingKill) ? Object.load(std::memory_order_acquire) : nullptr;
	}

	/** Whether GetIfSerial would give the object. */
	bool IsLive(int32 InSerialNumber, bool bEvenIfPendingKill = false) const
	{
		return InSerialNumber != 0 && IsLiveWithSerial(InSerialNumber, bEvenIfPendingKill);
	}

	/** IsLive for a serial number taken from a slot holding an object (never 0), for callers that keep only those. */
	bool IsLiveWithSerial(int32 NonZeroSerialNumber, bool bEvenIfPendingKill = false) const
	{
		if (SerialNumber.load(std::memory_order_acquire) != NonZeroSerialNumber)
		{
			return false;
		}
		return bEvenIfPendingKill ||
			   !HasAnyFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
	}

	std::atomic<UObject*> Object{nullptr};
	std::atomic<int32> SerialNumber{0};
	std::atomic<uint32> Flags{0};
};

#ifdef WH_COREUOBJECT_ENTRY_UOBJECTSLOTSTATE
#include "CoreUObject.h"
#endif

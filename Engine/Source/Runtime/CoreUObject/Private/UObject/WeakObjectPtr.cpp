/*
 * Stores an object as its array index plus that slot's serial number, and resolves the pair
 * through the global object array on each query.
 */
#include "UObject/WeakObjectPtr.h"

#include "ObjectSystem.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	const FUObjectItem* const Item = Object != nullptr ? FUObjectArray::Get().ObjectToItem(Object) : nullptr;
	if (Item == nullptr)
	{
		Reset();
		return *this;
	}
	ObjectIndex = Object->GetUniqueID();
	ObjectSerialNumber = Item->SerialNumber.load(std::memory_order_acquire);
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	return FUObjectArray::Get().ResolveWeak(ObjectIndex, ObjectSerialNumber, bEvenIfPendingKill);
}

bool FWeakObjectPtr::IsValid(bool bEvenIfPendingKill, bool) const
{
	return Get(bEvenIfPendingKill) != nullptr;
}

bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill) const
{
	// A pointer whose index is INDEX_NONE is not stale. The flag is inverted because Get takes the
	// opposite sense: counting pending-kill objects as stale means not resolving them.
	return ObjectIndex != INDEX_NONE && Get(!bIncludingIfPendingKill) == nullptr;
}

/*
 * Maps an object to its global array slot, or null to null.
 */
#include "UObject/UObjectSlotState.h"

#include "ObjectSystem.h"

const FUObjectSlotState* FUObjectSlotState::Find(const UObject* Object)
{
	return Object != nullptr ? FUObjectArray::Get().ObjectToItem(Object) : nullptr;
}

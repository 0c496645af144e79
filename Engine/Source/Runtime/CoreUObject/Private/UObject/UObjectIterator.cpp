/*
 * Walks the global object array by index and stops at the next object that passes the flag,
 * liveness and class filters; the constructor already moves to the first match, and a null Current
 * marks the end.
 */
#include "UObject/UObjectIterator.h"

#include "ObjectSystem.h"

FObjectIterator::FObjectIterator(UClass* InClass, bool, EObjectFlags AdditionalExclusionFlags,
								 bool bInIncludePendingKill)
	: Class(InClass), ExclusionFlags(AdditionalExclusionFlags), bIncludePendingKill(bInIncludePendingKill)
{
	Advance();
}

void FObjectIterator::Advance()
{
	const FUObjectArray& Array = FUObjectArray::Get();
	Current = nullptr;
	while (++Index < Array.GetObjectArrayNum())
	{
		const FUObjectItem* const Item = Array.IndexToItem(Index);
		// A slot can be empty, so the pointer is loaded once and tested before use.
		UObject* const Object = Item->Object.load(std::memory_order_acquire);
		if (Object == nullptr || Object->GetClass() == nullptr || Object->HasAnyFlags(ExclusionFlags))
		{
			continue;
		}
		if (!bIncludePendingKill &&
			Item->HasAnyFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable))
		{
			continue;
		}
		if (Class != nullptr && !Object->IsA(Class))
		{
			continue;
		}
		Current = Object;
		return;
	}
}

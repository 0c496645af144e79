/*
 * Sets or clears the dirty state, counting each call that sets it.
 */
#include "UObject/Package.h"

IMPLEMENT_UCLASS(UPackage, "/Script/CoreUObject") {}

void UPackage::SetDirtyFlag(bool bIsDirty)
{
	bDirty = bIsDirty;
	if (bIsDirty)
	{
		++DirtyCount;
	}
}

// UVisual: the base of everything in a widget tree that owns Slate widgets;
// ReleaseSlateResources lets it drop them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract)
class UMG_API UVisual : public UObject
{
	DECLARE_UCLASS(UVisual, UObject)
public:
	/** Drops the Slate widgets this object made; with bReleaseChildren its children's too. */
	virtual void ReleaseSlateResources(bool bReleaseChildren) {}
};

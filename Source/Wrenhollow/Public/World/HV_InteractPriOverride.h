#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

/** An interaction-priority override that scripts implement and query. */
UINTERFACE(BlueprintType, Config = Engine)
class WRENHOLLOW_API UHV_InteractPriOverride : public UInterface
{
	DECLARE_UINTERFACE(UHV_InteractPriOverride, UInterface)
};

class WRENHOLLOW_API IHV_InteractPriOverride
{
	DECLARE_IINTERFACE(IHV_InteractPriOverride, UHV_InteractPriOverride)
public:
	/** Script event: the priority override; 0 when the object does not implement it. No native code calls it. */
	UFUNCTION(BlueprintImplementableEvent)
	static int32 Execute_GetInteractionPriOverride(UObject* Object);
};

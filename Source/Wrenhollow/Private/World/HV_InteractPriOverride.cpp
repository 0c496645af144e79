/*
 * Asks an object's script for an interaction priority through an interface event.
 */
#include "World/HV_InteractPriOverride.h"

IMPLEMENT_UCLASS(UHV_InteractPriOverride, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract | CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Event<int32()>(TEXT("GetInteractionPriOverride"), FUNC_BlueprintImplementableEvent);
}

int32 IHV_InteractPriOverride::Execute_GetInteractionPriOverride(UObject* Object)
{
	// A null object gives 0 without any script call.
	return Object != nullptr ? ProcessImplementableEvent<int32>(Object, TEXT("GetInteractionPriOverride"), 0) : 0;
}

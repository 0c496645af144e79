/*
 * Registers a Blueprint-implemented event and gives C++ callers a static way to raise it on an
 * object.
 */
#include "Enemy/HV_SpawnerInterface.h"

#include "GameFramework/Actor.h"

IMPLEMENT_UCLASS(UHV_SpawnerInterface, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
	Builder.Event<AActor*(FTimerHandle&, FGuid&)>(TEXT("GetEnemySaveState"),
												  FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent,
												  {TEXT("RespawnTimer"), TEXT("SpawnerGUID")});
}

// The timer and GUID travel by reference. A null Object yields null without raising the event.
AActor* IHV_SpawnerInterface::Execute_GetEnemySaveState(UObject* Object, FTimerHandle& RespawnTimer, FGuid& SpawnerGUID)
{
	return Object != nullptr ? ProcessImplementableEvent<AActor*, FTimerHandle&, FGuid&>(
								   Object, TEXT("GetEnemySaveState"), nullptr, RespawnTimer, SpawnerGUID)
							 : nullptr;
}

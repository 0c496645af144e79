#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Misc/Guid.h"
#include "TimerManager.h"
#include "UObject/Interface.h"

class AActor;

/** What scripts ask a spawner for: its spawned enemy, respawn timer and GUID. Implemented by spawner scripts. */
UINTERFACE(BlueprintType)
class WRENHOLLOW_API UHV_SpawnerInterface : public UInterface
{
	DECLARE_UINTERFACE(UHV_SpawnerInterface, UInterface)
};

class WRENHOLLOW_API IHV_SpawnerInterface
{
	DECLARE_IINTERFACE(IHV_SpawnerInterface, UHV_SpawnerInterface)
public:
	/**
	 * Script event: the spawned enemy, with the spawner's respawn timer and the GUID
	 * that keys the enemy's save state. No native default; native code never calls it.
	 */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent)
	static AActor* Execute_GetEnemySaveState(UObject* Object, FTimerHandle& RespawnTimer, FGuid& SpawnerGUID);
};

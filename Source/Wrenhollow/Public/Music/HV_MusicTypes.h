#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ScriptDelegates.h"

class UHV_MusicAreaData;
class UHV_MusicAreaInstance;

/** A music area instance's counters changed; bIgnoreGrounded asks the music script not to wait for the ground. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMusicAreaUpdated, UHV_MusicAreaInstance*, Area, bool, bIgnoreGrounded);

/**
 * A music area instance's door state as a suspend save keeps it. Counter is
 * always 0 here: no restore reads it.
 */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_MusicAreaInstance_SuspendData
{
	DECLARE_USTRUCT(FHV_MusicAreaInstance_SuspendData)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_MusicAreaData* Data = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Counter = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 DoorCounters = 0;
};

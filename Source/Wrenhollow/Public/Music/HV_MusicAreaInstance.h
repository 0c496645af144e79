#pragma once

#include "CoreMinimal.h"
#include "Music/HV_MusicTypes.h"
#include "UObject/Object.h"

class UHV_MusicAreaData;

/**
 * The run-time state of one music area: how many of its music volumes hold
 * the player (Counter), its door state (DoorCounters, 0 or 1) and the copy
 * of the door state taken at the last safe location. Every counter change
 * is announced through AreaUpdated, which the music script listens to.
 * Made by the music system, one per area, named after the area's data.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_MusicAreaInstance : public UObject
{
	DECLARE_UCLASS(UHV_MusicAreaInstance, UObject)
public:
	/** One more volume holds the player; with bDoorCounter the door state becomes 1 instead. */
	UFUNCTION(BlueprintCallable)
	void IncrementCounter(bool bIgnoreGrounded, bool bDoorCounter);

	/** One volume fewer (or the door state, with bDoorCounter), never below 0. */
	UFUNCTION(BlueprintCallable)
	void DecrementCounter(bool bIgnoreGrounded, bool bDoorCounter);

	/** Counter plus DoorCounters. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	int32 GetTotalCounters() const;

	/** Keeps the door state as the safe location's (no notification). */
	UFUNCTION(BlueprintCallable)
	void CacheSafeLocationData();

	/** Puts the safe location's door state back. */
	UFUNCTION(BlueprintCallable)
	void RestoreSafeLocationData();

	/** Both door states to 0. */
	UFUNCTION(BlueprintCallable)
	void ResetDoorCounters();

	/** {Data, 0, the safe location's door state}. */
	UFUNCTION(BlueprintCallable)
	FHV_MusicAreaInstance_SuspendData GenerateSuspendData();

	/** Takes Data and both door states from SuspendData; Counter stays. */
	UFUNCTION(BlueprintCallable)
	void RestoreFromSuspendData(FHV_MusicAreaInstance_SuspendData SuspendData);

	/** Broadcasts AreaUpdated with this instance. */
	void NotifyUpdated(bool bIgnoreGrounded);

	/** The area; the key of this instance in the music system. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_MusicAreaData* Data = nullptr;

	/** Music volumes of the area holding the player. */
	UPROPERTY(VisibleAnywhere)
	int32 Counter = 0;

	/** The area's door state, used as 0 or 1. */
	UPROPERTY(VisibleAnywhere)
	int32 DoorCounters = 0;

	/** DoorCounters at the last safe location. */
	UPROPERTY(VisibleAnywhere)
	int32 SafeLocationDoorCounters = 0;

	UPROPERTY(BlueprintAssignable)
	FMusicAreaUpdated AreaUpdated;
};

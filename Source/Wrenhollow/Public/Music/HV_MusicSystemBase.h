#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Music/HV_MusicTypes.h"
#include "TimerManager.h"

class UHV_MusicAreaData;
class UHV_MusicAreaInstance;
class USoundCue;

/**
 * The native base of the world's music system, placed in the map as a
 * script subclass (the game mode finds it on first use). It keeps one
 * instance per music area, made on first request, with the counters of the
 * area's volumes and doors and their safe-location and suspend copies, and
 * receives the hold events of music-hold volumes. Choosing and playing the
 * track is the script's: the state below from CurrentHoldStacks on is its
 * own. Invariant: every instance of the map is in the array exactly once,
 * and its Data is its key.
 */
UCLASS(Abstract, Blueprintable)
class WRENHOLLOW_API AHV_MusicSystemBase : public AActor
{
	DECLARE_UCLASS(AHV_MusicSystemBase, AActor)
public:
	/** The game mode's music system; none without a context, a game mode of the game's class or a music system. */
	UFUNCTION(BlueprintCallable)
	static AHV_MusicSystemBase* GetMusicSystemFromGM(UObject* WorldContext);

	/** The instance of Data in the game mode's music system; none without one. */
	UFUNCTION(BlueprintCallable)
	static UHV_MusicAreaInstance* GetMusicAreaInstanceFromData(UObject* WorldContext, UHV_MusicAreaData* Data);

	/** The instance of Data, made on first request (no notification); none for no Data. */
	UFUNCTION(BlueprintCallable)
	UHV_MusicAreaInstance* GetMusicAreaObjectFromData(UHV_MusicAreaData* Data);

	/** Every instance's safe-location door state, in creation order. */
	UFUNCTION(BlueprintCallable)
	TArray<FHV_MusicAreaInstance_SuspendData> GetSafeLocationSuspendState();

	/** Both door states of each element's area from the element (instances made where missing). */
	UFUNCTION(BlueprintCallable)
	void RestoreSuspendState(TArray<FHV_MusicAreaInstance_SuspendData> SuspendData);

	/** Every instance keeps its door state as the safe location's. */
	UFUNCTION(BlueprintCallable)
	void UpdateSafeZoneOnAllInstances();

	/** Every instance takes its safe location's door state back. */
	UFUNCTION(BlueprintCallable)
	void RestoreSafeZoneOnAllInstances();

	/** Every instance's door states to 0. */
	UFUNCTION(BlueprintCallable)
	void ResetDoorCountersOnAllInstances();

	/** A music-hold volume holds the player; IgnoreCues are the tracks the hold leaves alone. */
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void ApplyMusicHold(bool bSkipGroundedCheck, const TSet<USoundCue*>& IgnoreCues);

	/** The player left a music-hold volume. */
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable)
	void RemoveMusicHold(bool bSkipGroundedCheck, const TSet<USoundCue*>& IgnoreCues);

	AHV_MusicSystemBase();
	~AHV_MusicSystemBase() override;

	/** The instance of each music area. */
	UPROPERTY(BlueprintReadWrite)
	TMap<UHV_MusicAreaData*, UHV_MusicAreaInstance*> MusicAreaInstances;

	/** Every instance, in creation order. */
	UPROPERTY(BlueprintReadWrite)
	TArray<UHV_MusicAreaInstance*> AllMusicAreaInstances;

	/** For the script: holds in force. */
	UPROPERTY(BlueprintReadWrite)
	int32 CurrentHoldStacks = 0;

	/** For the script: the track playing. */
	UPROPERTY(BlueprintReadWrite)
	USoundCue* CurrentPlayingTrack = nullptr;

	/** For the script: the track to change to. */
	UPROPERTY(BlueprintReadWrite)
	USoundCue* DesiredTrackToPlay = nullptr;

	/** For the script: a track forced over the areas. */
	UPROPERTY(BlueprintReadWrite)
	USoundCue* CurrentTrackOverride = nullptr;

	/** For the script: the timer of the next track change. */
	UPROPERTY(BlueprintReadWrite)
	FTimerHandle NextTrackTimerHandle;

	/** For the script: the areas holding the player. */
	UPROPERTY(BlueprintReadWrite)
	TSet<UHV_MusicAreaInstance*> ActiveMusicAreaInstances;

	/** For the script: the player stands on the ground. */
	UPROPERTY(BlueprintReadWrite)
	bool bPlayerIsCurrentlyGrounded = true;

	/** For the script: a refresh waits for the player to land. */
	UPROPERTY(BlueprintReadWrite)
	bool bWaitingForPlayerGroundedToRefresh = false;

	/** For the script: an area forced over the others. */
	UPROPERTY(BlueprintReadWrite)
	UHV_MusicAreaData* TemporaryTrackOverride = nullptr;
};

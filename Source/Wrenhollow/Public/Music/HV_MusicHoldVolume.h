#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"

class UHV_MusicAreaData;
class USoundCue;
class AHV_MusicSystemBase;

/**
 * While player 0's pawn is inside, the music holds: entering raises the
 * music system's ApplyMusicHold and leaving its RemoveMusicHold, each with
 * bSkipGroundedCheck and the tracks of the areas the hold leaves alone
 * (IgnoreHoldCues_Cache, rebuilt on construction). Never ticks.
 */
UCLASS()
class WRENHOLLOW_API AHV_MusicHoldVolume : public AVolume
{
	DECLARE_UCLASS(AHV_MusicHoldVolume, AVolume)
public:
	AHV_MusicHoldVolume();
	~AHV_MusicHoldVolume() override;

	void NotifyActorBeginOverlap(AActor* OtherActor) override;
	void NotifyActorEndOverlap(AActor* OtherActor) override;
	void OnConstruction(const FTransform& Transform) override;

	/** Passed with the hold events. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bSkipGroundedCheck = false;

	/** The areas whose tracks the hold names to ignore. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<UHV_MusicAreaData*> IgnoreHoldAreaDatas;

	/** The tracks of IgnoreHoldAreaDatas (a none entry for an area without one). */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite)
	TSet<USoundCue*> IgnoreHoldCues_Cache;

private:
	/** The music system when OtherActor is player 0's pawn. */
	AHV_MusicSystemBase* MusicSystemFor(const AActor* OtherActor);
};

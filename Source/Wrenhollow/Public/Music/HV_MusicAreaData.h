#pragma once

#include "CoreMinimal.h"
#include "Dialogue/HV_DialogueTypes.h"
#include "Engine/DataAsset.h"

class USoundCue;

/**
 * A music area: its priority among areas and its track, with an
 * alternative track played while a save-data condition holds. Primary asset
 * type "HV_MusicArea".
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_MusicAreaData : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_MusicAreaData, UPrimaryDataAsset)
public:
	/**
	 * The track to play: AltMusicTrack while AltTrackCondition holds for the
	 * context's game instance (no game instance: it does not), else
	 * MusicTrack; without an alternative the condition is not evaluated.
	 */
	UFUNCTION(BlueprintCallable)
	USoundCue* GetMusicTrack(UObject* WorldContextObject);

	~UHV_MusicAreaData() override;
	FPrimaryAssetId GetPrimaryAssetId() const override;

	/** For the music script's choice among the areas holding the player. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Priority = 0;

	/** Read through GetMusicTrack. */
	UPROPERTY(EditAnywhere)
	USoundCue* MusicTrack = nullptr;

	UPROPERTY(EditAnywhere)
	USoundCue* AltMusicTrack = nullptr;

	/** When AltMusicTrack replaces MusicTrack. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	S_SaveDataCondition AltTrackCondition;
};

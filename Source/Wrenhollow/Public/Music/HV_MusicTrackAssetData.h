#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetUserData.h"

class USoundCue;

/** A track's display name, attached to its sound cue as asset user data. */
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class WRENHOLLOW_API UHV_MusicTrackAssetData : public UAssetUserData
{
	DECLARE_UCLASS(UHV_MusicTrackAssetData, UAssetUserData)
public:
	/** The cue's track data; none without a cue or without such data on it. */
	UFUNCTION(BlueprintCallable)
	static UHV_MusicTrackAssetData* GetMusicTrackDataFromCue(USoundCue* Cue);

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FText TrackName;
};

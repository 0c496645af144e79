/*
 * Registers an asset user data class that carries a track name, and finds that data on a sound cue
 * for scripts that hold only the cue.
 */
#include "Music/HV_MusicTrackAssetData.h"

#include "Sound/SoundCue.h"

IMPLEMENT_UCLASS(UHV_MusicTrackAssetData, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_EditInlineNew);
	Builder.Function(TEXT("GetMusicTrackDataFromCue"), &UHV_MusicTrackAssetData::GetMusicTrackDataFromCue,
					 FUNC_BlueprintCallable, {TEXT("Cue")});
	Builder.Property(TEXT("TrackName"), &UHV_MusicTrackAssetData::TrackName,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

UHV_MusicTrackAssetData* UHV_MusicTrackAssetData::GetMusicTrackDataFromCue(USoundCue* Cue)
{
	// A null cue and a cue without this user data both end as null.
	return Cue != nullptr
			   ? Cast<UHV_MusicTrackAssetData>(Cue->GetAssetUserDataOfClass(UHV_MusicTrackAssetData::StaticClass()))
			   : nullptr;
}

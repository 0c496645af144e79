/*
 * Describes a music area as a primary asset with a priority, a main track and an optional
 * alternate, and picks between the two tracks by a condition on each request.
 */
#include "Music/HV_MusicAreaData.h"

#include "Core/HV_GameInstanceBase.h"
#include "Dialogue/HV_GameScriptingUtils.h"
#include "Saves/HV_SaveGameUtils.h"
#include "Sound/SoundCue.h"

IMPLEMENT_UCLASS(UHV_MusicAreaData, "/Script/Wrenhollow")
{
	using ThisClass = UHV_MusicAreaData;
	Builder.Function(TEXT("GetMusicTrack"), &ThisClass::GetMusicTrack, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	Builder.Property(TEXT("Priority"), &ThisClass::Priority, CPF_Edit | CPF_BlueprintVisible);
	// Both tracks are editable but not Blueprint visible, so Blueprints get a track through
	// GetMusicTrack, which applies the condition.
	Builder.Property(TEXT("MusicTrack"), &ThisClass::MusicTrack, CPF_Edit);
	Builder.Property(TEXT("AltMusicTrack"), &ThisClass::AltMusicTrack, CPF_Edit);
	Builder.Property(TEXT("AltTrackCondition"), &ThisClass::AltTrackCondition, CPF_Edit | CPF_BlueprintVisible);
}

UHV_MusicAreaData::~UHV_MusicAreaData() = default;

FPrimaryAssetId UHV_MusicAreaData::GetPrimaryAssetId() const
{
	// The type name is HV_MusicArea, which differs from the class name, so lookups by asset type
	// must use this string.
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_MusicArea")), GetFName());
}

USoundCue* UHV_MusicAreaData::GetMusicTrack(UObject* WorldContextObject)
{
	if (AltMusicTrack == nullptr)
	{
		return MusicTrack;
	}
	UHV_GameInstanceBase* const GameInstance = UHV_SaveGameUtils::GetHVGameInstanceBase(WorldContextObject);
	return UHV_GameScriptingUtils::EvaluateSingleCondition(AltTrackCondition, GameInstance) ? AltMusicTrack
																							: MusicTrack;
}

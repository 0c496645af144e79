/*
 * Describes a location as a primary asset: its texts, images, music, level list and teleport
 * target, all editable and Blueprint visible. Its one piece of logic picks the image for the area,
 * using a condition evaluated with the game instance.
 */
#include "Levels/HV_LocationData.h"

#include "Dialogue/HV_GameScriptingUtils.h"
#include "Engine/Texture2D.h"
#include "Levels/HV_LevelList.h"
#include "Music/HV_MusicAreaData.h"
#include "Saves/HV_SaveGameUtils.h"

IMPLEMENT_UENUM(EHV_LocationType, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("HVLT_SavePoint"), EHV_LocationType::HVLT_SavePoint);
	Builder.Entry(TEXT("HVLT_Teleporter"), EHV_LocationType::HVLT_Teleporter);
	Builder.Entry(TEXT("HVLT_SpecialTeleport"), EHV_LocationType::HVLT_SpecialTeleport);
}

IMPLEMENT_UCLASS(UHV_LocationData, "/Script/Wrenhollow")
{
	using ThisClass = UHV_LocationData;
	constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
	Builder.Function(TEXT("GetAreaImage"), &ThisClass::GetAreaImage, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject")});
	Builder.Property(TEXT("Name"), &ThisClass::Name, Editable);
	Builder.Property(TEXT("AreaName"), &ThisClass::AreaName, Editable);
	Builder.Property(TEXT("Description"), &ThisClass::Description, Editable);
	Builder.Property(TEXT("Image"), &ThisClass::Image, Editable);
	Builder.Property(TEXT("AltImage"), &ThisClass::AltImage, Editable);
	Builder.Property(TEXT("AltImageCondition"), &ThisClass::AltImageCondition, Editable);
	Builder.Property(TEXT("AreaMusic"), &ThisClass::AreaMusic, Editable);
	Builder.Property(TEXT("bMusicIsTemp"), &ThisClass::bMusicIsTemp, Editable);
	Builder.Property(TEXT("LocationType"), &ThisClass::LocationType, Editable);
	Builder.Property(TEXT("LevelList"), &ThisClass::LevelList, Editable);
	Builder.Property(TEXT("bLevelListIsFromTriggers"), &ThisClass::bLevelListIsFromTriggers, Editable);
	Builder.Property(TEXT("SortImportKey"), &ThisClass::SortImportKey, Editable);
	Builder.Property(TEXT("Sort"), &ThisClass::Sort, Editable);
	Builder.Property(TEXT("TeleportDestTransform"), &ThisClass::TeleportDestTransform, Editable);
}

UHV_LocationData::~UHV_LocationData() = default;

FPrimaryAssetId UHV_LocationData::GetPrimaryAssetId() const
{
	// The id pairs a fixed type name with the asset's own name, so an asset named Harbor gets
	// HV_LocationData:Harbor. Renaming the asset or changing the string changes the id, and a
	// lookup by the old one then fails.
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_LocationData")), GetFName());
}

UTexture2D* UHV_LocationData::GetAreaImage(UObject* WorldContextObject)
{
	// Without an alternate there is nothing to choose, so the condition isn't evaluated and Image
	// is returned even if it is null.
	if (AltImage == nullptr)
	{
		return Image;
	}
	UHV_GameInstanceBase* const GameInstance = UHV_SaveGameUtils::GetHVGameInstanceBase(WorldContextObject);
	// The choice is made anew on each call and not stored, so a caller that keeps the result must
	// ask again after the condition may have changed.
	return UHV_GameScriptingUtils::EvaluateSingleCondition(AltImageCondition, GameInstance) ? AltImage : Image;
}

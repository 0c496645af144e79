/*
 * Weapon stats asset whose registered fields can be edited in the editor and used from Blueprint.
 * It reports its own primary asset type, so the asset manager lists it apart from the types used
 * by UHV_WeaponStats and UHV_ItemStats.
 */
#include "Items/HV_DaggerStats.h"

#include "Engine/Texture2D.h"

IMPLEMENT_UCLASS(UHV_DaggerStats, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("DamageMult"), &UHV_DaggerStats::DamageMult, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AttackNoise"), &UHV_DaggerStats::AttackNoise, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CooldownTime"), &UHV_DaggerStats::CooldownTime, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Force"), &UHV_DaggerStats::Force, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bDontRequireBelt"), &UHV_DaggerStats::bDontRequireBelt, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DamageTypes"), &UHV_DaggerStats::DamageTypes, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SpeedText"), &UHV_DaggerStats::SpeedText, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("TopSpacing"), &UHV_DaggerStats::TopSpacing, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DamageTypeDisplay"), &UHV_DaggerStats::DamageTypeDisplay, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DistanceField"), &UHV_DaggerStats::DistanceField, CPF_Edit | CPF_BlueprintVisible);
}

FPrimaryAssetId UHV_DaggerStats::GetPrimaryAssetId() const
{
	// The type name is not the class name. An asset called Knife gets the ID
	// HV_ThrowingWeaponStats:Knife, so changing this string or renaming the asset breaks whatever
	// refers to the old ID.
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_ThrowingWeaponStats")), GetFName());
}

/*
 * Weapon stats asset, known by the type HV_WeaponStats and its object name.
 */
#include "Items/HV_WeaponStats.h"

IMPLEMENT_UCLASS(UHV_WeaponStats, "/Script/Wrenhollow") {}

FPrimaryAssetId UHV_WeaponStats::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_WeaponStats")), GetFName());
}

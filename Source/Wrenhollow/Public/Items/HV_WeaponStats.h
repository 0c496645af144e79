#pragma once

#include "CoreMinimal.h"
#include "Items/HV_ItemStats.h"

/**
 * The stats asset of a weapon; primary asset type "HV_WeaponStats". An
 * equipped item whose stats are a weapon's adds nothing to the stats
 * container.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_WeaponStats : public UHV_ItemStats
{
	DECLARE_UCLASS(UHV_WeaponStats, UHV_ItemStats)
public:
	FPrimaryAssetId GetPrimaryAssetId() const override;
};

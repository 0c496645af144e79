#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

/** The numbers of an item, referenced by the item's StatData; primary asset type "HV_Stats". */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_ItemStats : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_ItemStats, UPrimaryDataAsset)
public:
	FPrimaryAssetId GetPrimaryAssetId() const override;

	/** Named stat values of the stats asset. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, float> CustomStats;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float PrimaryResourceGenMult = 1.0f;

	/** Key of the row this asset was imported from. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName DataImportKey;
};

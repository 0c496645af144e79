#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"

class UActorComponent;
class UHV_ItemStats;

/**
 * Everything carried, equipped, sold or granted; primary asset type
 * "HV_Item". The save object counts its ItemTags; the stats container
 * collects its DataTags.
 */
UCLASS(BlueprintType)
class WRENHOLLOW_API UHV_Item : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_Item, UPrimaryDataAsset)
public:
	FPrimaryAssetId GetPrimaryAssetId() const override;

	/** The item's stats asset (weapon or dagger stats for weapons); may be none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UHV_ItemStats* StatData = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Sellable = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 SellValue = 0;

	/** Component class that gives the item its behaviour. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSoftClassPtr<UActorComponent> LogicComponent;

	/** Tags counted by the save object's tag counts and tested by conditions. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FGameplayTagContainer ItemTags;

	/** Named stat values of the item, summed by the stats container. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, float> DataTags;
};

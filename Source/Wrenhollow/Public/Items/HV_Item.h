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
	/**
	 * True when Tag is one of ItemTags or a parent of one of them; false for
	 * the none tag.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	bool HasItemTag(FGameplayTag Tag) const;

	/** The reference's asset path (package and object) as a name, without loading it; none when empty. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FName ConvertSoftItemRefToName(TSoftObjectPtr<UHV_Item> Item);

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

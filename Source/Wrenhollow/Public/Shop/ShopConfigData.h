#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UObject/SoftObjectPtr.h"

class UHV_Item;

/** Stock added to a shop entry once the player reaches a progression level. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_ShopStockUnlock
{
	DECLARE_USTRUCT(FHV_ShopStockUnlock)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 ProgressionLevel = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 AddedStock = 0;

	bool operator==(const FHV_ShopStockUnlock& Other) const = default;
};

/**
 * One stock entry of a shop: its price and stock, what a purchase grants,
 * and when the entry becomes available. How a shop uses it is scripted.
 */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_ShopConfigData
{
	DECLARE_USTRUCT(FHV_ShopConfigData)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Price = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bInfiniteStock = false;

	/** Stock before any restock. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 BaseStock = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSoftObjectPtr<UHV_Item> DisplayItem;

	/** Items and counts given per purchase. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<TSoftObjectPtr<UHV_Item>, int32> ItemsToGrant;

	/** Item that makes the entry available. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSoftObjectPtr<UHV_Item> UnlockItem;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 RequiredProgression = 0;

	/** Named save data entry the entry needs. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName RequiredNSD;

	/** Sort priority in the shop list. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 SortPri = 0;

	/** Extra stock unlocked at progression levels. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FHV_ShopStockUnlock> Restocks;

	/** A purchase sets named save data. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bSetNamedSaveDataWhenPurchased = false;

	/** Field by field; ItemsToGrant compares as a set of pairs, in any order. */
	bool operator==(const FHV_ShopConfigData& Other) const;
};

/** A shop's stock, keyed by the stock entry's name. */
UCLASS(BlueprintType)
class WRENHOLLOW_API UShopConfigData : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UShopConfigData, UPrimaryDataAsset)
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TMap<FName, FHV_ShopConfigData> Stock;
};

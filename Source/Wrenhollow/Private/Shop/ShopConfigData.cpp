/*
 * Describes what a shop sells, as data edited in assets and read by scripts. A config entry holds
 * the price, stock, granted items and unlock conditions of one offer, a stock unlock ties added
 * stock to a progression level, and the asset class exposes the Stock property. Entries can be
 * compared by value.
 */
#include "Shop/ShopConfigData.h"

#include "Items/HV_Item.h"

IMPLEMENT_USTRUCT(FHV_ShopStockUnlock, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("ProgressionLevel"), &FHV_ShopStockUnlock::ProgressionLevel, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AddedStock"), &FHV_ShopStockUnlock::AddedStock, CPF_Edit | CPF_BlueprintVisible);
}

// A field added here also belongs in operator==, or two entries that differ only in that field
// would compare equal.
IMPLEMENT_USTRUCT(FHV_ShopConfigData, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Price"), &FHV_ShopConfigData::Price, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bInfiniteStock"), &FHV_ShopConfigData::bInfiniteStock, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BaseStock"), &FHV_ShopConfigData::BaseStock, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DisplayItem"), &FHV_ShopConfigData::DisplayItem, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ItemsToGrant"), &FHV_ShopConfigData::ItemsToGrant, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("UnlockItem"), &FHV_ShopConfigData::UnlockItem, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RequiredProgression"), &FHV_ShopConfigData::RequiredProgression,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RequiredNSD"), &FHV_ShopConfigData::RequiredNSD, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SortPri"), &FHV_ShopConfigData::SortPri, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Restocks"), &FHV_ShopConfigData::Restocks, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bSetNamedSaveDataWhenPurchased"), &FHV_ShopConfigData::bSetNamedSaveDataWhenPurchased,
					 CPF_Edit | CPF_BlueprintVisible);
}

bool FHV_ShopConfigData::operator==(const FHV_ShopConfigData& Other) const
{
	// Every registered field takes part. ItemsToGrant is a map, which has no == of its own and
	// whose iteration order depends on how it was filled, so its pairs are compared regardless of
	// order: A:1, B:2 equals B:2, A:1.
	return Price == Other.Price && bInfiniteStock == Other.bInfiniteStock && BaseStock == Other.BaseStock &&
		   DisplayItem == Other.DisplayItem && ItemsToGrant.OrderIndependentCompareEqual(Other.ItemsToGrant) &&
		   UnlockItem == Other.UnlockItem && RequiredProgression == Other.RequiredProgression &&
		   RequiredNSD == Other.RequiredNSD && SortPri == Other.SortPri && Restocks == Other.Restocks &&
		   bSetNamedSaveDataWhenPurchased == Other.bSetNamedSaveDataWhenPurchased;
}

IMPLEMENT_UCLASS(UShopConfigData, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("Stock"), &UShopConfigData::Stock, CPF_Edit | CPF_BlueprintVisible);
}

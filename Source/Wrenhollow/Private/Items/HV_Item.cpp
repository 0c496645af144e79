/*
 * Item asset with sale data, tags and a link to its stat data, known to the asset manager by the
 * type HV_Item and its object name.
 */
#include "Items/HV_Item.h"

#include "Components/ActorComponent.h"
#include "Items/HV_ItemStats.h"

IMPLEMENT_UCLASS(UHV_Item, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("StatData"), &UHV_Item::StatData, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Sellable"), &UHV_Item::Sellable, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SellValue"), &UHV_Item::SellValue, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LogicComponent"), &UHV_Item::LogicComponent, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ItemTags"), &UHV_Item::ItemTags, CPF_Edit | CPF_BlueprintVisible);
	// Name and number pairs that UHV_StatsContainer gathers as stats from active items and from
	// equipped ones that aren't weapons.
	Builder.Property(TEXT("DataTags"), &UHV_Item::DataTags, CPF_Edit | CPF_BlueprintVisible);
}

FPrimaryAssetId UHV_Item::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_Item")), GetFName());
}

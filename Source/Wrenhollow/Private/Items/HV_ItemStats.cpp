/*
 * Item stats asset, known to the asset manager by the type HV_Stats, which differs from the class
 * name, and its object name.
 */
#include "Items/HV_ItemStats.h"

IMPLEMENT_UCLASS(UHV_ItemStats, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("CustomStats"), &UHV_ItemStats::CustomStats, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PrimaryResourceGenMult"), &UHV_ItemStats::PrimaryResourceGenMult,
					 CPF_Edit | CPF_BlueprintVisible);
	// Editable in the editor but read-only for Blueprint.
	Builder.Property(TEXT("DataImportKey"), &UHV_ItemStats::DataImportKey,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

FPrimaryAssetId UHV_ItemStats::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_Stats")), GetFName());
}

/*
 * Registers the damage description struct and defines when two of them are equal: when amount,
 * tags, tagged values, additional data and source identifier agree.
 */
#include "KW_DamageAttributeSet.h"

#include "Engine/DataAsset.h"

IMPLEMENT_USTRUCT(FKW_DamageAttributeSet, "/Script/KWAttributes")
{
	Builder.Property(TEXT("DamageAmount"), &FKW_DamageAttributeSet::DamageAmount, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DamageTags"), &FKW_DamageAttributeSet::DamageTags, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DataTags"), &FKW_DamageAttributeSet::DataTags, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AdditionalData"), &FKW_DamageAttributeSet::AdditionalData, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SourceGUID"), &FKW_DamageAttributeSet::SourceGUID, CPF_Edit | CPF_BlueprintVisible);
}

bool FKW_DamageAttributeSet::operator==(const FKW_DamageAttributeSet& Other) const
{
	// The amount is compared exactly, with no tolerance. AdditionalData needs the count check as
	// well as Includes, which alone would accept a larger set: {P, Q} includes {P}, but the counts
	// 2 and 1 differ.
	return DamageAmount == Other.DamageAmount && DamageTags == Other.DamageTags &&
		   DataTags.OrderIndependentCompareEqual(Other.DataTags) &&
		   AdditionalData.Num() == Other.AdditionalData.Num() && AdditionalData.Includes(Other.AdditionalData) &&
		   SourceGUID == Other.SourceGUID;
}

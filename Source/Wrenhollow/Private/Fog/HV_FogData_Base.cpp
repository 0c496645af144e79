/*
 * Holds one set of fog values as a primary asset. Its id joins the type HV_FogData with the
 * asset's own name, so renaming the asset changes the id.
 */
#include "Fog/HV_FogData_Base.h"

IMPLEMENT_UCLASS(UHV_FogData_Base, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("FogColor"), &UHV_FogData_Base::FogColor, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FogStartDist"), &UHV_FogData_Base::FogStartDist, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FogFadeRange"), &UHV_FogData_Base::FogFadeRange, CPF_Edit | CPF_BlueprintVisible);
}

FPrimaryAssetId UHV_FogData_Base::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_FogData")), GetFName());
}

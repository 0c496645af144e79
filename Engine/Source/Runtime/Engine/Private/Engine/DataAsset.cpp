/*
 * Registers two abstract asset classes; a primary asset's id pairs its GetNativeClass name with
 * its object name.
 */
#include "Engine/DataAsset.h"

IMPLEMENT_UCLASS(UDataAsset, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_UCLASS(UPrimaryDataAsset, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}

FPrimaryAssetId UPrimaryDataAsset::GetPrimaryAssetId() const
{
	return FPrimaryAssetId(FPrimaryAssetType(GetClass()->GetNativeClass()->GetFName()), GetFName());
}

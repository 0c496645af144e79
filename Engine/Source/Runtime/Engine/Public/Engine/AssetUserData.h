// Project data attached to an asset or component through
// IInterface_AssetUserData; subclasses add the fields.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Abstract, DefaultToInstanced, EditInlineNew)
class ENGINE_API UAssetUserData : public UObject
{
	DECLARE_UCLASS(UAssetUserData, UObject)
};

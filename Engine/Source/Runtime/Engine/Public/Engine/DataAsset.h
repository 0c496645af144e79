// Data assets: objects that only hold data, made in the editor as assets.
// UPrimaryDataAsset is one the asset manager knows by a primary asset id.
// Left out: the asset manager's scanning, bundles and the editor's type
// checks.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/PrimaryAssetId.h"

UCLASS(Abstract)
class ENGINE_API UDataAsset : public UObject
{
	DECLARE_UCLASS(UDataAsset, UObject)
};

UCLASS(Abstract)
class ENGINE_API UPrimaryDataAsset : public UDataAsset
{
	DECLARE_UCLASS(UPrimaryDataAsset, UDataAsset)
public:
	/** The asset's id: by default its class's name as the type and its own name. */
	virtual FPrimaryAssetId GetPrimaryAssetId() const;
};

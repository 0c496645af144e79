// Data assets: objects that only hold data. A primary data asset names
// itself to the asset manager with a primary asset id; by default (our
// rule) the type is the name of its nearest native class and the name is
// the object's name.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/PrimaryAssetId.h"

UCLASS(Abstract, BlueprintType)
class ENGINE_API UDataAsset : public UObject
{
	DECLARE_UCLASS(UDataAsset, UObject)
};

UCLASS(Abstract, BlueprintType)
class ENGINE_API UPrimaryDataAsset : public UDataAsset
{
	DECLARE_UCLASS(UPrimaryDataAsset, UDataAsset)
public:
	/** (nearest native class name, object name) unless a subclass says otherwise. */
	virtual FPrimaryAssetId GetPrimaryAssetId() const;
};

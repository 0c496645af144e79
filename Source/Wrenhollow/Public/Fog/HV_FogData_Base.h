#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

/**
 * One set of fog parameters (colour, start distance, fade range), written onto
 * meshes by UHV_FogFunctions as their alpha or beta set. Known to the asset
 * manager as "HV_FogData".
 */
UCLASS()
class WRENHOLLOW_API UHV_FogData_Base : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UHV_FogData_Base, UPrimaryDataAsset)
public:
	/** Type "HV_FogData", named after the asset object. */
	FPrimaryAssetId GetPrimaryAssetId() const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor FogColor = FLinearColor(0.f, 0.f, 0.f, 0.f);

	/** Distance at which the fog starts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FogStartDist = 0.f;

	/** Distance over which the fog fades in. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FogFadeRange = 0.f;
};

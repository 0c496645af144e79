#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

/** One vision cone of an awareness profile. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FHV_AwarenessCone
{
	DECLARE_USTRUCT(FHV_AwarenessCone)

	/** Reach as a multiple of the caller's range. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float Radius = 1.0f;

	/** Largest angle in degrees between the view direction and the target; 180 or more sees all round. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float Angle = 45.0f;

	/** How strongly a target inside the cone is perceived. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float Sensitivity = 1.0f;

	/** The cone counts only when the caller reports line of sight. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bRequireLOS = false;

	bool operator==(const FHV_AwarenessCone& Other) const = default;
};

/** Vision cones shared by enemies of a kind; scripts ask whether and how strongly a target is seen. */
UCLASS(BlueprintType)
class WRENHOLLOW_API UEnemyAwarenessProfile : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UEnemyAwarenessProfile, UPrimaryDataAsset)
public:
	/**
	 * The greatest sensitivity (at least 0) of the cones that contain TargetLoc as seen
	 * from Viewpoint within their Radius x MaxRange; bPerceivedTarget tells whether any
	 * does. Only the two locations and Viewpoint's rotation are used.
	 */
	UFUNCTION(BlueprintCallable)
	float EvaluateCones(FTransform Viewpoint, FTransform TargetLoc, bool bHasLOS, bool& bPerceivedTarget,
						float MaxRange) const;

	/** BaseRange times the largest cone radius; 0 without cones. */
	UFUNCTION(BlueprintCallable)
	float GetRealMaxRangeForProfile(float BaseRange) const;

	/** A height-range factor for scripts. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float HeightRangeMultiplier = 1.0f;

	/** The vision cones, evaluated in order. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FHV_AwarenessCone> AggroCones;
};

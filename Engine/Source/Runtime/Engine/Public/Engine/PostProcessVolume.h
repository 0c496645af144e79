// A post-process volume: where its settings blend in. Only the placement
// rules are modelled; the settings themselves are the renderer's.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"

UCLASS()
class ENGINE_API APostProcessVolume : public AVolume
{
	DECLARE_UCLASS(APostProcessVolume, AVolume)
public:
	/**
	 * Whether the sphere at Point with SphereRadius touches the volume's box
	 * (its brush bounds). OutDistanceToPoint: 0 inside, the distance to the box
	 * outside, -1 when it cannot be computed (no brush). An unbound volume
	 * encompasses every point at distance 0.
	 */
	bool EncompassesPoint(FVector Point, float SphereRadius = 0.0f, float* OutDistanceToPoint = nullptr) const;

	/** World distance over which the settings blend in outside the volume. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BlendRadius = 100.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BlendWeight = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bEnabled = true;

	/** The volume covers the whole world. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bUnbound = false;
};

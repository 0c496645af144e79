#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** Spring and damping of a jiggle component's simulated tip. */
USTRUCT(BlueprintType)
struct WRENHOLLOW_API FVQ_JiggleBonePhysicsSettings
{
	DECLARE_USTRUCT(FVQ_JiggleBonePhysicsSettings)

	/** Share of the tip's velocity lost per frame (scaled with the frame time). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Damping = 0.1f;

	/** How little the tip follows the parent's movement: 1 not at all, 0 fully. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WorldDampingLocation = 0.95f;

	/** How little the tip follows the parent's turning: 1 not at all, 0 fully. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float WorldDampingRotation = 0.95f;

	/** Share of the distance to the rest pose closed per 1/60 s. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Stiffness = 0.05f;

	/** Not read by the simulation. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Radius = 3.0f;

	/** Largest angle in degrees between the bone and its rest direction; 0 disables the limit. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LimitAngle = 0.0f;

	bool operator==(const FVQ_JiggleBonePhysicsSettings& Other) const = default;
};

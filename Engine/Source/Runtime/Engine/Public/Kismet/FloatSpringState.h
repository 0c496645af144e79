// The state a script float spring carries from frame to frame.
//
// Models the engine's FFloatSpringState: the spring's value and velocity, in
// that order (scripts write them by position). Leaves out the spring
// interpolation itself, which nothing of the game calls.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct ENGINE_API FFloatSpringState
{
	DECLARE_USTRUCT(FFloatSpringState)

	bool operator==(const FFloatSpringState& Other) const = default;

	/** The value the spring last produced. */
	float PrevTarget = 0.0f;
	float Velocity = 0.0f;
	bool bPrevTargetValid = false;
};

// The script math library, as far as game code calls it: distances to
// segments and angle clamping. Left out: the rest of the engine's library.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

UCLASS()
class ENGINE_API UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKismetMathLibrary, UBlueprintFunctionLibrary)
public:
	/** Distance from Point to the nearest point of the segment from SegmentStart to SegmentEnd. */
	UFUNCTION(BlueprintPure)
	static float GetPointDistanceToSegment(FVector Point, FVector SegmentStart, FVector SegmentEnd);

	/** AngleDegrees clamped into the arc from MinAngleDegrees to MaxAngleDegrees (see FMath::ClampAngle). */
	UFUNCTION(BlueprintPure)
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees);
};

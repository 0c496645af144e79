// Script maths the game's code and content call by the engine's names.
//
// Models the few UKismetMathLibrary functions the game uses; the rest of the
// engine's library is left out.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/FloatSpringState.h"

UCLASS()
class ENGINE_API UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKismetMathLibrary, UBlueprintFunctionLibrary)
public:
	/** The rotation A followed by B: FRotator(FQuat(B) x FQuat(A)). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator ComposeRotators(FRotator A, FRotator B);

	/** Turns each axis towards Target by at most InterpSpeed x DeltaTime degrees, the short way round. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator RInterpTo_Constant(FRotator Current, FRotator Target, float DeltaTime, float InterpSpeed);

	/** Distance from Point to the closest point of the segment; the distance to the start for a zero-length segment. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static float GetPointDistanceToSegment(FVector Point, FVector SegmentStart, FVector SegmentEnd);

	/** AngleDegrees clamped into the arc from MinAngleDegrees to MaxAngleDegrees; the result is in (-180, 180]. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees);
};

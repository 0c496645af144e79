/*
 * Exposes rotation, distance and angle helpers to Blueprints as pure functions. They hold no
 * state, and apart from rotator composition and the segment distance they forward to FMath.
 */
#include "Kismet/KismetMathLibrary.h"

IMPLEMENT_UCLASS(UKismetMathLibrary, "/Script/Engine")
{
	Builder.Function(TEXT("ComposeRotators"), &UKismetMathLibrary::ComposeRotators,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("A"), TEXT("B")});
	Builder.Function(TEXT("RInterpTo_Constant"), &UKismetMathLibrary::RInterpTo_Constant,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("Current"), TEXT("Target"), TEXT("DeltaTime"), TEXT("InterpSpeed")});
	Builder.Function(TEXT("GetPointDistanceToSegment"), &UKismetMathLibrary::GetPointDistanceToSegment,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("Point"), TEXT("SegmentStart"), TEXT("SegmentEnd")});
	Builder.Function(TEXT("ClampAngle"), &UKismetMathLibrary::ClampAngle, FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("AngleDegrees"), TEXT("MinAngleDegrees"), TEXT("MaxAngleDegrees")});
}

FRotator UKismetMathLibrary::ComposeRotators(FRotator A, FRotator B)
{
	// Quaternion products apply the right-hand factor first, so the result rotates by A and then
	// by B; swapping the factors changes the result.
	return FRotator(FQuat(B) * FQuat(A));
}

FRotator UKismetMathLibrary::RInterpTo_Constant(FRotator Current, FRotator Target, float DeltaTime, float InterpSpeed)
{
	return FMath::RInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
}

float UKismetMathLibrary::GetPointDistanceToSegment(FVector Point, FVector SegmentStart, FVector SegmentEnd)
{
	const FVector Segment = SegmentEnd - SegmentStart;
	const float LengthSquared = Segment.SizeSquared();
	// A segment with almost no length counts as a point, which also keeps the division below away
	// from zero.
	if (LengthSquared <= SMALL_NUMBER)
	{
		return FVector::Dist(Point, SegmentStart);
	}
	// The clamp keeps the nearest point on the segment. From (0,0,0) to (10,0,0), the point
	// (15,0,0) gives 150 / 100 = 1.5, clamped to 1, so the distance is 5.
	const float Along = FMath::Clamp(FVector::DotProduct(Point - SegmentStart, Segment) / LengthSquared, 0.0f, 1.0f);
	return FVector::Dist(Point, SegmentStart + Segment * Along);
}

float UKismetMathLibrary::ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
{
	return FMath::ClampAngle(AngleDegrees, MinAngleDegrees, MaxAngleDegrees);
}

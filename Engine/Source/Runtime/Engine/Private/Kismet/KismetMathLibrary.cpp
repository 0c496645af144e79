#include "Kismet/KismetMathLibrary.h"

IMPLEMENT_UCLASS(UKismetMathLibrary, "/Script/Engine")
{
	Builder.Function(TEXT("GetPointDistanceToSegment"), &UKismetMathLibrary::GetPointDistanceToSegment,
					 FUNC_BlueprintPure, {TEXT("Point"), TEXT("SegmentStart"), TEXT("SegmentEnd")});
	Builder.Function(TEXT("ClampAngle"), &UKismetMathLibrary::ClampAngle, FUNC_BlueprintPure,
					 {TEXT("AngleDegrees"), TEXT("MinAngleDegrees"), TEXT("MaxAngleDegrees")});
}

float UKismetMathLibrary::GetPointDistanceToSegment(FVector Point, FVector SegmentStart, FVector SegmentEnd)
{
	const FVector Segment = SegmentEnd - SegmentStart;
	const float LengthSquared = Segment.SizeSquared();
	// A segment of no length is its start point.
	const float Alpha =
		LengthSquared > 0.f ? FMath::Clamp(((Point - SegmentStart) | Segment) / LengthSquared, 0.f, 1.f) : 0.f;
	return FVector::Dist(Point, SegmentStart + Segment * Alpha);
}

float UKismetMathLibrary::ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
{
	return FMath::ClampAngle(AngleDegrees, MinAngleDegrees, MaxAngleDegrees);
}

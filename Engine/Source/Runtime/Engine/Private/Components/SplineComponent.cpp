/*
 * Evaluates a closed Catmull-Rom loop through points kept in component space. An input key counts
 * points: key 1.5 is halfway in parameter, not in length, from point 1 to point 2, and the segment
 * after the last point leads back to point 0. Because length does not grow evenly with the key, a
 * table of sampled keys and running distances translates between the two, and it must be rebuilt
 * whenever the points change. A distance query goes from distance to key, then to a local location
 * or tangent, and to world space last, if asked.
 */
#include "Components/SplineComponent.h"

#include "Math/RotationMatrix.h"

IMPLEMENT_UENUM_NAMESPACED(ESplineCoordinateSpace, "/Script/Engine")
{
	Builder.Entry(TEXT("Local"), ESplineCoordinateSpace::Local);
	Builder.Entry(TEXT("World"), ESplineCoordinateSpace::World);
}

// DistanceTable is not registered here because it is derived from PointLocations and can be
// rebuilt from them.
IMPLEMENT_UCLASS(USplineComponent, "/Script/Engine")
{
	using ThisClass = USplineComponent;
	Builder.Function(TEXT("SetSplinePoints"), &ThisClass::SetSplinePoints, FUNC_BlueprintCallable,
					 {TEXT("Points"), TEXT("CoordinateSpace")});
	Builder.Function(TEXT("GetNumberOfSplinePoints"), &ThisClass::GetNumberOfSplinePoints,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("GetSplineLength"), &ThisClass::GetSplineLength, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("FindInputKeyClosestToWorldLocation"), &ThisClass::FindInputKeyClosestToWorldLocation,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("WorldLocation")});
	Builder.Function(TEXT("GetDistanceAlongSplineAtSplineInputKey"), &ThisClass::GetDistanceAlongSplineAtSplineInputKey,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("InKey")});
	Builder.Function(TEXT("GetLocationAtDistanceAlongSpline"), &ThisClass::GetLocationAtDistanceAlongSpline,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Distance"), TEXT("CoordinateSpace")});
	Builder.Function(TEXT("GetDirectionAtDistanceAlongSpline"), &ThisClass::GetDirectionAtDistanceAlongSpline,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Distance"), TEXT("CoordinateSpace")});
	Builder.Function(TEXT("GetUpVectorAtDistanceAlongSpline"), &ThisClass::GetUpVectorAtDistanceAlongSpline,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Distance"), TEXT("CoordinateSpace")});
	Builder.Function(TEXT("GetRightVectorAtDistanceAlongSpline"), &ThisClass::GetRightVectorAtDistanceAlongSpline,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Distance"), TEXT("CoordinateSpace")});
	Builder.Function(TEXT("GetRotationAtDistanceAlongSpline"), &ThisClass::GetRotationAtDistanceAlongSpline,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Distance"), TEXT("CoordinateSpace")});
	Builder.Property(TEXT("bSplineHasBeenEdited"), &ThisClass::bSplineHasBeenEdited);
	Builder.Property(TEXT("PointLocations"), &ThisClass::PointLocations);
}

USplineComponent::USplineComponent()
{
	// The engine's default spline: two points 100 units apart.
	PointLocations = {FVector(0.0f, 0.0f, 0.0f), FVector(100.0f, 0.0f, 0.0f)};
	// Needs the points in place first. The length comes out as 200, not 100, because the loop runs
	// out to the second point and back.
	RebuildDistanceTable();
}

// World points are converted with the component's transform at the time of the call, so the stored
// spline follows later moves of the component.
void USplineComponent::SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace)
{
	PointLocations.Empty(Points.Num());
	for (const FVector& Point : Points)
	{
		PointLocations.Add(CoordinateSpace == ESplineCoordinateSpace::World
							   ? GetComponentTransform().InverseTransformPosition(Point)
							   : Point);
	}
	// Without this, distance queries would still use the lengths and key range of the old points.
	RebuildDistanceTable();
}

FVector USplineComponent::LocalLocationAtKey(float InKey) const
{
	const int32 Num = PointLocations.Num();
	if (Num == 0)
	{
		return FVector::ZeroVector;
	}
	const float Wrapped = FMath::Fmod(InKey, float(Num));
	const float Key = Wrapped < 0.0f ? Wrapped + float(Num) : Wrapped;
	// Adding Num to a tiny negative remainder can round to exactly Num. The Min then keeps the
	// last segment with T = 1, which is point 0, instead of indexing past the array.
	const int32 Segment = FMath::Min(FMath::FloorToInt(Key), Num - 1);
	const float T = Key - float(Segment);
	// The curve runs from P1 to P2, while P0 and P3 shape its tangents. Adding Num before the
	// modulo keeps the index of the previous point non-negative for segment 0.
	const FVector& P0 = PointLocations[(Segment + Num - 1) % Num];
	const FVector& P1 = PointLocations[Segment];
	const FVector& P2 = PointLocations[(Segment + 1) % Num];
	const FVector& P3 = PointLocations[(Segment + 2) % Num];
	const float T2 = T * T;
	const float T3 = T2 * T;
	// T = 0 gives exactly P1 and T = 1 gives P2. The slope at P1 is (P2 - P0) / 2, which the
	// neighbouring segment shares, so direction is continuous across points.
	return (P1 * 2.0f + (P2 - P0) * T + (P0 * 2.0f - P1 * 5.0f + P2 * 4.0f - P3) * T2 +
			(P1 * 3.0f - P0 - P2 * 3.0f + P3) * T3) *
		   0.5f;
}

// Central difference over a small key step. It works across key 0 as well, because
// LocalLocationAtKey wraps the negative key to the end of the loop. The result is per unit of key
// and not normalized.
FVector USplineComponent::LocalTangentAtKey(float InKey) const
{
	constexpr float Step = 1e-3f;
	return (LocalLocationAtKey(InKey + Step) - LocalLocationAtKey(InKey - Step)) / (2.0f * Step);
}

// Sums straight chords between evenly spaced keys, so the length is an approximation that
// approaches the curve's from below. Fewer than two points leave the table empty, which the
// queries treat as length 0 and key 0.
void USplineComponent::RebuildDistanceTable()
{
	DistanceTable.Reset();
	const int32 Num = PointLocations.Num();
	if (Num < 2)
	{
		return;
	}
	const int32 Samples = Num * ReparamStepsPerSegment;
	float Distance = 0.0f;
	FVector Previous = LocalLocationAtKey(0.0f);
	DistanceTable.Add(FReparamEntry{0.0f, 0.0f});
	for (int32 Sample = 1; Sample <= Samples; ++Sample)
	{
		// Dividing the counter, rather than adding up a step, avoids drift: the last key is
		// exactly Num, which wraps to point 0 and closes the loop.
		const float Key = float(Sample) / float(ReparamStepsPerSegment);
		const FVector Location = LocalLocationAtKey(Key);
		Distance += FVector::Dist(Previous, Location);
		DistanceTable.Add(FReparamEntry{Key, Distance});
		Previous = Location;
	}
}

float USplineComponent::GetSplineLength() const
{
	return DistanceTable.Num() > 0 ? DistanceTable.Last().Distance : 0.0f;
}

// Tests the sampled keys without refining between them, so the answer is a multiple of 1 /
// ReparamStepsPerSegment. Distances are compared in component space, and a tie keeps the lower
// key. An empty table gives 0.
float USplineComponent::FindInputKeyClosestToWorldLocation(const FVector& WorldLocation) const
{
	const FVector Local = GetComponentTransform().InverseTransformPosition(WorldLocation);
	float BestKey = 0.0f;
	float BestDistanceSquared = MAX_FLT;
	for (const FReparamEntry& Entry : DistanceTable)
	{
		const float DistanceSquared = FVector::DistSquared(LocalLocationAtKey(Entry.InputKey), Local);
		if (DistanceSquared < BestDistanceSquared)
		{
			BestDistanceSquared = DistanceSquared;
			BestKey = Entry.InputKey;
		}
	}
	// The table's last entry is the loop's start again.
	return BestKey >= float(PointLocations.Num()) ? 0.0f : BestKey;
}

// Unlike a location lookup, this clamps the key instead of wrapping it: a negative key gives 0 and
// a key past the end gives the full length.
float USplineComponent::GetDistanceAlongSplineAtSplineInputKey(float InKey) const
{
	if (DistanceTable.Num() < 2)
	{
		return 0.0f;
	}
	const float Position = FMath::Clamp(InKey, 0.0f, DistanceTable.Last().InputKey) * float(ReparamStepsPerSegment);
	// Samples are evenly spaced in key, so the index is computed without a search. Capping it at
	// the second-last entry keeps Index + 1 valid; the final key then gets Fraction 1.
	const int32 Index = FMath::Min(FMath::FloorToInt(Position), DistanceTable.Num() - 2);
	const float Fraction = Position - float(Index);
	return FMath::Lerp(DistanceTable[Index].Distance, DistanceTable[Index + 1].Distance, Fraction);
}

// Inverse of the distance lookup. Distances outside the spline are clamped to its ends, not
// wrapped.
float USplineComponent::InputKeyAtDistance(float Distance) const
{
	if (DistanceTable.Num() < 2)
	{
		return 0.0f;
	}
	const float Clamped = FMath::Clamp(Distance, 0.0f, GetSplineLength());
	int32 Low = 0;
	int32 High = DistanceTable.Num() - 1;
	// Distances never decrease along the table, so halving works. Low stays at an entry not beyond
	// the target, and the loop ends with Low and High adjacent.
	while (High - Low > 1)
	{
		const int32 Mid = (Low + High) / 2;
		if (DistanceTable[Mid].Distance <= Clamped)
		{
			Low = Mid;
		}
		else
		{
			High = Mid;
		}
	}
	const FReparamEntry& From = DistanceTable[Low];
	const FReparamEntry& To = DistanceTable[High];
	const float Span = To.Distance - From.Distance;
	// Coinciding points can make neighbouring entries equally distant, and the guard avoids
	// dividing by zero. Between distances 10 and 14, a target of 11 gives 0.25.
	const float Fraction = Span > SMALL_NUMBER ? (Clamped - From.Distance) / Span : 0.0f;
	return FMath::Lerp(From.InputKey, To.InputKey, Fraction);
}

// The X axis follows the tangent and Z stays as close to the component's up axis as that allows,
// so the frame does not roll along the curve.
FQuat USplineComponent::LocalRotationAtDistance(float Distance) const
{
	const FVector Direction = LocalTangentAtKey(InputKeyAtDistance(Distance));
	return FQuat(FRotationMatrix::MakeFromXZ(Direction, FVector(0.0f, 0.0f, 1.0f)));
}

FVector USplineComponent::GetLocationAtDistanceAlongSpline(float Distance,
														   ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const FVector Local = LocalLocationAtKey(InputKeyAtDistance(Distance));
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Local) : Local;
}

// Taken from the rotation, so it has unit length whatever the spacing of the points.
FVector USplineComponent::GetDirectionAtDistanceAlongSpline(float Distance,
															ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetRotationAtDistanceAlongSpline(Distance, CoordinateSpace).Vector();
}

FVector USplineComponent::GetUpVectorAtDistanceAlongSpline(float Distance,
														   ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return FQuat(GetRotationAtDistanceAlongSpline(Distance, CoordinateSpace)).GetAxisZ();
}

FVector USplineComponent::GetRightVectorAtDistanceAlongSpline(float Distance,
															  ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return FQuat(GetRotationAtDistanceAlongSpline(Distance, CoordinateSpace)).GetAxisY();
}

FRotator USplineComponent::GetRotationAtDistanceAlongSpline(float Distance,
															ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const FQuat Local = LocalRotationAtDistance(Distance);
	// The local rotation applies first, then the component's. Scale takes no part here, whereas
	// world locations do include it.
	return (CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().GetRotation() * Local : Local)
		.Rotator();
}

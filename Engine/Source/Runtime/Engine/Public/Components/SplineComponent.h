// A spline through points, queried by input key (the point index along it)
// and by distance along it.
//
// Models the engine's USplineComponent as a closed loop: a uniform
// Catmull-Rom curve through the points, last back to first, with a distance
// table of ReparamStepsPerSegment samples per segment for distance queries;
// the up vector is the component's up made perpendicular to the direction of
// travel. Distances are clamped to [0, length]. Leaves out open splines,
// per-point tangents, rotations and scales, point types and editing.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

namespace ESplineCoordinateSpace
{
enum Type : uint8
{
	Local,
	World
};
}

UCLASS(ClassGroup = Utility, meta = (BlueprintSpawnableComponent))
class ENGINE_API USplineComponent : public UPrimitiveComponent
{
	DECLARE_UCLASS(USplineComponent, UPrimitiveComponent)
public:
	/** Replaces the points (in CoordinateSpace) and rebuilds the distance table. */
	UFUNCTION(BlueprintCallable)
	void SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace);

	UFUNCTION(BlueprintCallable, BlueprintPure)
	int32 GetNumberOfSplinePoints() const { return PointLocations.Num(); }

	/** Length of the whole loop; 0 with fewer than two points. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetSplineLength() const;

	/** The input key of the loop's point nearest to WorldLocation (0 without points). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float FindInputKeyClosestToWorldLocation(const FVector& WorldLocation) const;

	/** Distance along the loop from point 0 to InKey; keys beyond the last point are clamped. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetDistanceAlongSplineAtSplineInputKey(float InKey) const;

	UFUNCTION(BlueprintCallable, BlueprintPure)
	FVector GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	/** Unit direction of travel at Distance. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	FVector GetDirectionAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	UFUNCTION(BlueprintCallable, BlueprintPure)
	FVector GetUpVectorAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	UFUNCTION(BlueprintCallable, BlueprintPure)
	FVector GetRightVectorAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	/** The rotation whose X axis is the direction and Z axis the up vector; world space ignores scale. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	FRotator GetRotationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	USplineComponent();

	/** Samples per segment in the distance table. */
	static constexpr int32 ReparamStepsPerSegment = 16;

	/** Set by tools when the points were edited by hand; kept for content. */
	UPROPERTY()
	bool bSplineHasBeenEdited = false;

private:
	/** One distance table entry: the distance reached at an input key. */
	struct FReparamEntry
	{
		float InputKey = 0.0f;
		float Distance = 0.0f;
	};

	void RebuildDistanceTable();
	/** Local location and derivative at InKey (wrapped into the loop). */
	FVector LocalLocationAtKey(float InKey) const;
	FVector LocalTangentAtKey(float InKey) const;
	float InputKeyAtDistance(float Distance) const;
	/** The local rotation frame at Distance. */
	FQuat LocalRotationAtDistance(float Distance) const;

	/** In the component's local space. */
	UPROPERTY()
	TArray<FVector> PointLocations;

	TArray<FReparamEntry> DistanceTable;
};

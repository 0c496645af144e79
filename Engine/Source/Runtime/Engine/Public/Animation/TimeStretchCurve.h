// The baked form of a montage's time-stretch curve: markers that say how
// fast each part of the montage plays when the whole is stretched.
//
// Models the engine's FTimeStretchCurve and its bake from a float curve as a
// plain sampling: one marker per sampling step from 0 to the sequence
// length, each holding the curve's value (floored at the minimum precision).
// Leaves out the engine's marker reduction and its play-rate solver.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct FFloatCurve;

USTRUCT()
struct ENGINE_API FTimeStretchCurveMarker
{
	DECLARE_USTRUCT(FTimeStretchCurveMarker)

	bool operator==(const FTimeStretchCurveMarker& Other) const = default;

	/** Seconds into the sequence. */
	UPROPERTY()
	float Time = 0.0f;

	/** The curve's value there: the local play-rate weight. */
	UPROPERTY()
	float Alpha = 1.0f;
};

USTRUCT()
struct ENGINE_API FTimeStretchCurve
{
	DECLARE_USTRUCT(FTimeStretchCurve)

	/**
	 * Replaces the markers with samples of Curve over [0, InSequenceLength]
	 * every 1 / SamplingRate seconds, the end included. A length of 0 or less,
	 * or a sampling rate of 0 or less, leaves the curve empty (not valid).
	 */
	void BakeFromFloatCurve(const FFloatCurve& Curve, float InSequenceLength);

	/** Back to no markers. */
	void Reset();

	/** True once a bake produced at least two markers. */
	bool IsValid() const { return Markers.Num() >= 2; }

	/** Samples per second of the bake. */
	UPROPERTY(EditAnywhere)
	float SamplingRate = 10.0f;

	/** Smallest value a marker keeps, so that no part of the sequence stalls. */
	UPROPERTY(EditAnywhere)
	float CurveValueMinPrecision = 0.001f;

	UPROPERTY()
	TArray<FTimeStretchCurveMarker> Markers;

	/** Sum over the marker spans of span / value: the stretched length at weight 1. */
	UPROPERTY()
	float Sum_dT_i_by_C_i = 0.0f;
};

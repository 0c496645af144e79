/*
 * Samples a float curve into time and alpha markers and sums each interval's duration divided by
 * its alpha. Baking resets earlier results first, so invalid input leaves an empty curve.
 */
#include "Animation/TimeStretchCurve.h"

#include "Animation/AnimCurveTypes.h"

IMPLEMENT_USTRUCT(FTimeStretchCurveMarker, "/Script/Engine")
{
	Builder.Property(TEXT("Time"), &FTimeStretchCurveMarker::Time);
	Builder.Property(TEXT("Alpha"), &FTimeStretchCurveMarker::Alpha);
}

IMPLEMENT_USTRUCT(FTimeStretchCurve, "/Script/Engine")
{
	Builder.Property(TEXT("SamplingRate"), &FTimeStretchCurve::SamplingRate, CPF_Edit);
	Builder.Property(TEXT("CurveValueMinPrecision"), &FTimeStretchCurve::CurveValueMinPrecision, CPF_Edit);
	Builder.Property(TEXT("Markers"), &FTimeStretchCurve::Markers);
	Builder.Property(TEXT("Sum_dT_i_by_C_i"), &FTimeStretchCurve::Sum_dT_i_by_C_i);
}

void FTimeStretchCurve::Reset()
{
	Markers.Empty();
	Sum_dT_i_by_C_i = 0.0f;
}

void FTimeStretchCurve::BakeFromFloatCurve(const FFloatCurve& Curve, float InSequenceLength)
{
	Reset();
	if (InSequenceLength <= 0.0f || SamplingRate <= 0.0f)
	{
		return;
	}
	// Rounding up covers a partial last step: 0.25 s at 10 samples per second gives 3 steps and
	// markers at 0, 0.1, 0.2 and 0.25.
	const int32 Steps = FMath::Max(1, FMath::CeilToInt(InSequenceLength * SamplingRate));
	for (int32 Step = 0; Step <= Steps; ++Step)
	{
		FTimeStretchCurveMarker Marker;
		Marker.Time = Step == Steps ? InSequenceLength : float(Step) / SamplingRate;
		// The floor keeps the divisor below away from zero when the setting is positive.
		Marker.Alpha = FMath::Max(Curve.Evaluate(Marker.Time), CurveValueMinPrecision);
		Markers.Add(Marker);
	}
	for (int32 Index = 0; Index + 1 < Markers.Num(); ++Index)
	{
		// The interval's starting alpha applies: 0.1 s at alpha 0.5 adds 0.2.
		Sum_dT_i_by_C_i += (Markers[Index + 1].Time - Markers[Index].Time) / Markers[Index].Alpha;
	}
}

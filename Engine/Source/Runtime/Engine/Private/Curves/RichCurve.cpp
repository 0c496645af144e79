/*
 * Stores a float curve as keys sorted by time and evaluates it at any time. Adding a key keeps the
 * order and recomputes automatic tangents, and evaluation relies on that order for its binary
 * search. The earlier key of a pair decides how the segment between them is interpolated. Times
 * outside the keys extend the end values, either flat or along the slope of the end segment.
 */
#include "Curves/RichCurve.h"

IMPLEMENT_UENUM(ERichCurveInterpMode, "/Script/Engine")
{
	Builder.Entry(TEXT("RCIM_Linear"), RCIM_Linear);
	Builder.Entry(TEXT("RCIM_Constant"), RCIM_Constant);
	Builder.Entry(TEXT("RCIM_Cubic"), RCIM_Cubic);
	Builder.Entry(TEXT("RCIM_None"), RCIM_None);
}

IMPLEMENT_UENUM(ERichCurveTangentMode, "/Script/Engine")
{
	Builder.Entry(TEXT("RCTM_Auto"), RCTM_Auto);
	Builder.Entry(TEXT("RCTM_User"), RCTM_User);
	Builder.Entry(TEXT("RCTM_Break"), RCTM_Break);
	Builder.Entry(TEXT("RCTM_None"), RCTM_None);
}

IMPLEMENT_UENUM(ERichCurveExtrapolation, "/Script/Engine")
{
	Builder.Entry(TEXT("RCCE_Linear"), RCCE_Linear);
	Builder.Entry(TEXT("RCCE_Constant"), RCCE_Constant);
}

IMPLEMENT_USTRUCT(FRichCurveKey, "/Script/Engine")
{
	Builder.Property(TEXT("InterpMode"), &FRichCurveKey::InterpMode);
	Builder.Property(TEXT("TangentMode"), &FRichCurveKey::TangentMode);
	Builder.Property(TEXT("Time"), &FRichCurveKey::Time);
	Builder.Property(TEXT("Value"), &FRichCurveKey::Value);
	Builder.Property(TEXT("ArriveTangent"), &FRichCurveKey::ArriveTangent);
	Builder.Property(TEXT("LeaveTangent"), &FRichCurveKey::LeaveTangent);
}

IMPLEMENT_USTRUCT(FRichCurve, "/Script/Engine")
{
	Builder.Property(TEXT("Keys"), &FRichCurve::Keys);
	Builder.Property(TEXT("DefaultValue"), &FRichCurve::DefaultValue);
	Builder.Property(TEXT("PreInfinityExtrap"), &FRichCurve::PreInfinityExtrap);
	Builder.Property(TEXT("PostInfinityExtrap"), &FRichCurve::PostInfinityExtrap);
}

namespace
{
// Slope between two keys; keys at one time have none.
float SlopeBetween(const FRichCurveKey& From, const FRichCurveKey& To)
{
	const float Span = To.Time - From.Time;
	return Span > SMALL_NUMBER ? (To.Value - From.Value) / Span : 0.0f;
}

// A cubic Bezier through P0 and P3 with inner control points P1 and P2.
float BezierInterp(float P0, float P1, float P2, float P3, float Alpha)
{
	// De Casteljau's construction by repeated lerps; Alpha 0 gives P0 and Alpha 1 gives P3.
	const float P01 = FMath::Lerp(P0, P1, Alpha);
	const float P12 = FMath::Lerp(P1, P2, Alpha);
	const float P23 = FMath::Lerp(P2, P3, Alpha);
	return FMath::Lerp(FMath::Lerp(P01, P12, Alpha), FMath::Lerp(P12, P23, Alpha), Alpha);
}
} // namespace

// A key at an already used time goes after the existing ones, and indices from the returned one on
// shift up by one. Adding time 1 to keys at 0, 1 and 2 returns 2.
int32 FRichCurve::AddKey(float InTime, float InValue, ERichCurveInterpMode InInterpMode)
{
	int32 Index = 0;
	while (Index < Keys.Num() && Keys[Index].Time <= InTime)
	{
		++Index;
	}
	FRichCurveKey Key(InTime, InValue);
	Key.InterpMode = InInterpMode;
	Keys.Insert(Key, Index);
	// The new key changes its neighbours' slopes too, so all automatic tangents are redone.
	AutoSetTangents();
	return Index;
}

// Keys in other tangent modes keep their values. The first and last keys get flat tangents. With
// keys (0, 0), (1, 5) and (2, 4), the middle tangent is (4 - 0) / 2 = 2.
void FRichCurve::AutoSetTangents()
{
	const int32 Num = Keys.Num();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FRichCurveKey& Key = Keys[Index];
		if (Key.TangentMode != RCTM_Auto)
		{
			continue;
		}
		const bool bInterior = Index > 0 && Index < Num - 1;
		// Catmull-Rom in time: the slope from the previous to the next key.
		const float Tangent = bInterior ? SlopeBetween(Keys[Index - 1], Keys[Index + 1]) : 0.0f;
		Key.ArriveTangent = Tangent;
		Key.LeaveTangent = Tangent;
	}
}

void FRichCurve::SetKeyInterpMode(ERichCurveInterpMode NewInterpMode)
{
	for (FRichCurveKey& Key : Keys)
	{
		Key.InterpMode = NewInterpMode;
	}
}

// A curve with one key has no segment to take a slope from, so it extends flat. So do constant
// segments.
float FRichCurve::SlopeBeforeFirstKey() const
{
	if (Keys.Num() < 2)
	{
		return 0.0f;
	}
	switch (Keys[0].InterpMode.GetValue())
	{
		case RCIM_Cubic:
			return Keys[0].LeaveTangent;
		case RCIM_Linear:
			return SlopeBetween(Keys[0], Keys[1]);
		default:
			return 0.0f;
	}
}

float FRichCurve::SlopeAfterLastKey() const
{
	const int32 Num = Keys.Num();
	if (Num < 2)
	{
		return 0.0f;
	}
	// The last segment is governed by its left key, hence Num - 2; the last key's own mode has no
	// segment to act on.
	switch (Keys[Num - 2].InterpMode.GetValue())
	{
		case RCIM_Cubic:
			return Keys[Num - 1].ArriveTangent;
		case RCIM_Linear:
			return SlopeBetween(Keys[Num - 2], Keys[Num - 1]);
		default:
			return 0.0f;
	}
}

// Requires Index + 1 to be a valid key. A mode other than constant or cubic is interpolated
// linearly.
float FRichCurve::EvalSegment(int32 Index, float InTime) const
{
	const FRichCurveKey& From = Keys[Index];
	const FRichCurveKey& To = Keys[Index + 1];
	const float Span = To.Time - From.Time;
	if (Span <= SMALL_NUMBER || From.InterpMode == RCIM_Constant)
	{
		return From.Value;
	}
	const float Alpha = (InTime - From.Time) / Span;
	if (From.InterpMode == RCIM_Cubic)
	{
		// A Bezier's end slope is three times the step to its inner control point, so placing
		// those a third of the span away makes the tangents true slopes per unit of time. From
		// value 10 with leave tangent 2 over a span of 3, the first inner point is 12.
		const float Third = Span / 3.0f;
		return BezierInterp(From.Value, From.Value + From.LeaveTangent * Third, To.Value - To.ArriveTangent * Third,
							To.Value, Alpha);
	}
	return FMath::Lerp(From.Value, To.Value, Alpha);
}

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	const int32 Num = Keys.Num();
	if (Num == 0)
	{
		// MAX_FLT marks DefaultValue as unset, and the caller's default is used instead.
		return DefaultValue == MAX_FLT ? InDefaultValue : DefaultValue;
	}
	const FRichCurveKey& First = Keys[0];
	const FRichCurveKey& Last = Keys[Num - 1];
	if (InTime < First.Time)
	{
		const float Slope = PreInfinityExtrap == RCCE_Linear ? SlopeBeforeFirstKey() : 0.0f;
		return First.Value + Slope * (InTime - First.Time);
	}
	// Including equality here returns the last key's value at its own time and leaves a following
	// key for the search below.
	if (InTime >= Last.Time)
	{
		const float Slope = PostInfinityExtrap == RCCE_Linear ? SlopeAfterLastKey() : 0.0f;
		return Last.Value + Slope * (InTime - Last.Time);
	}
	// The last key at or before InTime: First.Time <= InTime < Last.Time, so it is not the last key.
	int32 Low = 0;
	int32 High = Num - 1;
	// With times 0, 1, 2 and 4, time 2.5 moves Low to 1, then 2, and segment 2 is evaluated at
	// Alpha 0.25. Among keys at one time, the last wins.
	while (High - Low > 1)
	{
		const int32 Mid = (Low + High) / 2;
		if (Keys[Mid].Time <= InTime)
		{
			Low = Mid;
		}
		else
		{
			High = Mid;
		}
	}
	return EvalSegment(Low, InTime);
}

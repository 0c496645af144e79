// A float curve of an animation asset, such as a montage's time-stretch
// source or a curve the animation graph reads by name.
//
// Models the engine's FFloatCurve. Leaves out smart names (the curve is
// named by a plain FName), curve type flags and the other curve kinds.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Curves/RichCurve.h"

USTRUCT()
struct ENGINE_API FFloatCurve
{
	DECLARE_USTRUCT(FFloatCurve)

	FFloatCurve() = default;
	explicit FFloatCurve(FName InName) : Name(InName) {}

	/** The curve's value at CurrentTime. */
	float Evaluate(float CurrentTime) const { return FloatCurve.Eval(CurrentTime); }

	/** Copies the keys, default value and extrapolation of Source; the name stays. */
	void CopyCurve(const FRichCurve& Source) { FloatCurve = Source; }

	/** None for an unnamed curve. */
	UPROPERTY()
	FName Name;

	UPROPERTY()
	FRichCurve FloatCurve;
};

/*
 * Registers the name and curve of FFloatCurve with reflection.
 */
#include "Animation/AnimCurveTypes.h"

IMPLEMENT_USTRUCT(FFloatCurve, "/Script/Engine")
{
	Builder.Property(TEXT("Name"), &FFloatCurve::Name);
	Builder.Property(TEXT("FloatCurve"), &FFloatCurve::FloatCurve);
}

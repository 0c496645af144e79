/*
 * Registers UCurveFloat for reflection, so its curve, event flag and value lookup are reachable by
 * name.
 */
#include "Curves/CurveFloat.h"

IMPLEMENT_UCLASS(UCurveFloat, "/Script/Engine")
{
	Builder.Function(TEXT("GetFloatValue"), &UCurveFloat::GetFloatValue, FUNC_BlueprintCallable, {TEXT("InTime")});
	Builder.Property(TEXT("FloatCurve"), &UCurveFloat::FloatCurve);
	Builder.Property(TEXT("bIsEventCurve"), &UCurveFloat::bIsEventCurve);
}

/*
 * Chooses between an external curve asset and the embedded curve, the asset winning when set;
 * edits through the mutable getter therefore reach the asset itself.
 */
#include "Curves/RuntimeFloatCurve.h"

#include "Curves/CurveFloat.h"

IMPLEMENT_USTRUCT(FRuntimeFloatCurve, "/Script/Engine")
{
	Builder.Property(TEXT("EditorCurveData"), &FRuntimeFloatCurve::EditorCurveData);
	Builder.Property(TEXT("ExternalCurve"), &FRuntimeFloatCurve::ExternalCurve, CPF_Edit);
}

FRichCurve* FRuntimeFloatCurve::GetRichCurve()
{
	return ExternalCurve != nullptr ? &ExternalCurve->FloatCurve : &EditorCurveData;
}

const FRichCurve* FRuntimeFloatCurve::GetRichCurveConst() const
{
	return ExternalCurve != nullptr ? &ExternalCurve->FloatCurve : &EditorCurveData;
}

/*
 * Duplicates a montage for scripts and gives the copy a time-stretch curve baked from the caller's
 * runtime curve, so one source montage can serve several play timings.
 */
#include "KW_AnimationUtils.h"

#include "Animation/AnimCurveTypes.h"
#include "Animation/AnimMontage.h"
#include "UObject/Package.h"

IMPLEMENT_UCLASS(UKW_AnimationUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("CreateMontageWithCustomTimeStretchCurve"),
					 &UKW_AnimationUtils::CreateMontageWithCustomTimeStretchCurve, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContext"), TEXT("Base"), TEXT("Curve"), TEXT("bNormalizeToMontageLength")});
}

UAnimMontage* UKW_AnimationUtils::CreateMontageWithCustomTimeStretchCurve(UObject* WorldContext, UAnimMontage* Base,
																		  const FRuntimeFloatCurve Curve,
																		  const bool bNormalizeToMontageLength)
{
	if (Base == nullptr)
	{
		return nullptr;
	}
	UObject* const Outer = WorldContext != nullptr ? WorldContext : GetTransientPackage();
	UAnimMontage* const Copy = Cast<UAnimMontage>(StaticDuplicateObject(Base, Outer));
	if (Copy == nullptr)
	{
		return nullptr;
	}
	// The bake takes an FFloatCurve while the caller supplies a rich curve, so the keys are copied
	// across first. Without a rich curve the bake runs on an empty one.
	FFloatCurve StretchCurve;
	if (const FRichCurve* const Source = Curve.GetRichCurveConst())
	{
		StretchCurve.CopyCurve(*Source);
	}
	Copy->TimeStretchCurve.BakeFromFloatCurve(StretchCurve, Copy->GetPlayLength());
	return Copy;
}

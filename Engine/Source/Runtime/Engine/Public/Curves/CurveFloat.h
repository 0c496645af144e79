// A curve asset holding one float curve, as content authors it.
//
// Models the engine's UCurveFloat. Leaves out the curve-asset base class and
// its editor import and colour helpers.
#pragma once

#include "CoreMinimal.h"
#include "Curves/RichCurve.h"
#include "UObject/Object.h"

UCLASS(BlueprintType)
class ENGINE_API UCurveFloat : public UObject
{
	DECLARE_UCLASS(UCurveFloat, UObject)
public:
	/** The curve's value at InTime. */
	UFUNCTION(BlueprintCallable)
	float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }

	UPROPERTY()
	FRichCurve FloatCurve;

	/** Marks a curve whose keys are events rather than values; kept for content. */
	UPROPERTY()
	bool bIsEventCurve = false;
};

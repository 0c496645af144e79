// A float curve a property can carry inline or take from a curve asset.
//
// Models the engine's FRuntimeFloatCurve. Leaves out the editor's curve
// owner interface.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Curves/RichCurve.h"

class UCurveFloat;

USTRUCT(BlueprintType)
struct ENGINE_API FRuntimeFloatCurve
{
	DECLARE_USTRUCT(FRuntimeFloatCurve)

	/** The curve in use: the external asset's when one is set, else the inline one. */
	FRichCurve* GetRichCurve();
	const FRichCurve* GetRichCurveConst() const;

	/** The inline curve. */
	UPROPERTY()
	FRichCurve EditorCurveData;

	/** A curve asset that replaces the inline curve when set; may be null. */
	UPROPERTY(EditAnywhere)
	UCurveFloat* ExternalCurve = nullptr;
};

#pragma once

#include "CoreMinimal.h"
#include "Curves/RuntimeFloatCurve.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UAnimMontage;

/** Montage copies with a time-stretch curve of the caller's choice. */
UCLASS()
class KW_UTILS_API UKW_AnimationUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_AnimationUtils, UBlueprintFunctionLibrary)
public:
	/**
	 * A duplicate of Base inside WorldContext (the transient package when null)
	 * whose time-stretch curve is Curve baked over the copy's length. Base is
	 * not changed. Null for a null Base or a failed duplication.
	 * bNormalizeToMontageLength is not read: the bake always spans the length.
	 */
	UFUNCTION(BlueprintCallable)
	static UAnimMontage* CreateMontageWithCustomTimeStretchCurve(UObject* WorldContext, UAnimMontage* Base,
																 const FRuntimeFloatCurve Curve,
																 const bool bNormalizeToMontageLength);
};

// A float range {Min, Max} used for tunables such as reaction times.
//
// Models the engine's FInputRange. Leaves out the scale, bias and clamp
// records that share its header in the engine.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct ENGINE_API FInputRange
{
	DECLARE_USTRUCT(FInputRange)

	FInputRange() = default;
	FInputRange(float InMin, float InMax) : Min(InMin), Max(InMax) {}

	bool operator==(const FInputRange& Other) const = default;

	/** Value clamped into [Min, Max]. */
	float ClampValue(float Value) const { return FMath::Clamp(Value, Min, Max); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Min = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Max = 1.0f;
};

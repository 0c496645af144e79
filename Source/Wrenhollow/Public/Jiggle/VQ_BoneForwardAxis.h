#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The local axis of a jiggle component that its virtual bone points along. */
UENUM(BlueprintType)
enum class EVQ_BoneForwardAxis : uint8
{
	X_Positive = 0,
	X_Negative = 1,
	Y_Positive = 2,
	Y_Negative = 3,
	Z_Positive = 4,
	Z_Negative = 5,
};

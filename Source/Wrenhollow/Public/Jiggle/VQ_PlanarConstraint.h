#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The rest-pose axis whose plane a jiggle tip is kept on; None keeps it free. */
UENUM(BlueprintType)
enum class EVQ_PlanarConstraint : uint8
{
	None = 0,
	X = 1,
	Y = 2,
	Z = 3,
};

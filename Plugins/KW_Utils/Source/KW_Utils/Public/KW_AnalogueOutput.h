#pragma once

#include "CoreMinimal.h"
#include "UObject/ScriptDelegates.h"

/** The shaped vector of an analogue stick, once per processed frame; the stick handlers' output. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAnalogueOutput, FVector2D, Out);

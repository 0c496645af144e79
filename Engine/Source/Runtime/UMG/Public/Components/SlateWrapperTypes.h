// Slate types that UMG reflects for scripts: EStretch (the stretch rule of a
// scale box, declared by Slate) in /Script/UMG.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Widgets/Layout/SScaleBox.h"

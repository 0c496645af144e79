// The base of effect components: a primitive that plays an effect system.
//
// Models the engine's UFXSystemComponent as the common base the notifies
// hand back. Leaves out the parameter setters and pooling.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

UCLASS(Abstract)
class NIAGARA_API UFXSystemComponent : public UPrimitiveComponent
{
	DECLARE_UCLASS(UFXSystemComponent, UPrimitiveComponent)
};

// The base of the simple collision shapes; the shape colour is what the
// editor draws it in (stand-in: only remembered).
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

UCLASS(Abstract)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	DECLARE_UCLASS(UShapeComponent, UPrimitiveComponent)
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FColor ShapeColor = FColor(223, 149, 157, 255);
};

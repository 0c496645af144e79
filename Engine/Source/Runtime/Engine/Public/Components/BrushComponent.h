// The geometry of a volume (stand-in): an axis-aligned box of the given
// local extent about the component, instead of the engine's brush model.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

UCLASS()
class ENGINE_API UBrushComponent : public UPrimitiveComponent
{
	DECLARE_UCLASS(UBrushComponent, UPrimitiveComponent)
public:
	/** Half size of the box in local space; zero means the volume has no geometry. */
	UPROPERTY(EditAnywhere)
	FVector BrushExtent = FVector::ZeroVector;

	/** Whether the volume has geometry to test against. */
	bool HasBrush() const { return !BrushExtent.IsZero(); }

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	/** The scaled box, placed by the component's location and rotation; none without a brush. */
	bool GetCollisionGeometry(FCollisionBodySetup& OutSetup) const override;
};

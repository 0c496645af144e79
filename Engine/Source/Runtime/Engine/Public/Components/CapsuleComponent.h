// A capsule along the component's Z axis: radius and half height (to the
// end of the caps), both scaled by the smallest axis of the world scale for
// the radius and by Z for the half height.
#pragma once

#include "Components/ShapeComponent.h"
#include "CoreMinimal.h"

UCLASS(BlueprintType)
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
	DECLARE_UCLASS(UCapsuleComponent, UShapeComponent)
public:
	/** Sets both sizes; the half height is raised to the radius when smaller. */
	UFUNCTION(BlueprintCallable)
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);

	UFUNCTION(BlueprintCallable)
	float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * GetShapeScaleZ(); }
	UFUNCTION(BlueprintCallable)
	float GetScaledCapsuleRadius() const { return CapsuleRadius * GetShapeScaleXY(); }
	UFUNCTION(BlueprintCallable)
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	UFUNCTION(BlueprintCallable)
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	/** The scaled capsule, placed by the component's location and rotation. */
	bool GetCollisionGeometry(FCollisionBodySetup& OutSetup) const override;

protected:
	UPROPERTY(EditAnywhere)
	float CapsuleHalfHeight = 44.0f;

	UPROPERTY(EditAnywhere)
	float CapsuleRadius = 22.0f;

private:
	float GetShapeScaleZ() const { return FMath::Abs(GetComponentScale().Z); }
	float GetShapeScaleXY() const;
};

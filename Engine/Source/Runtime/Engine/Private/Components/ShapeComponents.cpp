/*
 * Supplies the collision shape and the bounds for capsule and brush components. The primitive base
 * code asks for the geometry when it creates a body and when it queries overlaps. Both shapes have
 * the component's scale worked into their size, so the transform handed over carries only rotation
 * and location. Bounds start from the unscaled size and get the scale from LocalToWorld.
 */
#include "Components/BrushComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/ShapeComponent.h"
#include "Physics/PhysScene.h"

IMPLEMENT_UCLASS(UShapeComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("ShapeColor"), &UShapeComponent::ShapeColor, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_UCLASS(UCapsuleComponent, "/Script/Engine")
{
	Builder.Function(TEXT("SetCapsuleSize"), &UCapsuleComponent::SetCapsuleSize, FUNC_BlueprintCallable,
					 {TEXT("InRadius"), TEXT("InHalfHeight"), TEXT("bUpdateOverlaps")});
	Builder.Function(TEXT("GetScaledCapsuleHalfHeight"), &UCapsuleComponent::GetScaledCapsuleHalfHeight,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetScaledCapsuleRadius"), &UCapsuleComponent::GetScaledCapsuleRadius,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetUnscaledCapsuleHalfHeight"), &UCapsuleComponent::GetUnscaledCapsuleHalfHeight,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetUnscaledCapsuleRadius"), &UCapsuleComponent::GetUnscaledCapsuleRadius,
					 FUNC_BlueprintCallable);
	Builder.Property(TEXT("CapsuleHalfHeight"), &UCapsuleComponent::CapsuleHalfHeight, CPF_Edit);
	Builder.Property(TEXT("CapsuleRadius"), &UCapsuleComponent::CapsuleRadius, CPF_Edit);
}

// A negative radius becomes 0, and the half height, which includes the rounded ends, is never
// below the radius. Asking for radius 50 and half height 30 gives 50 and 50, which is a sphere.
// The body is rebuilt because its shape was fixed at creation.
void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
	CapsuleRadius = FMath::Max(0.0f, InRadius);
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
	UpdateBounds();
	RecreatePhysicsState();
}

bool UCapsuleComponent::GetCollisionGeometry(FCollisionBodySetup& OutSetup) const
{
	OutSetup.Shape = FCollisionShape::MakeCapsule(GetScaledCapsuleRadius(), GetScaledCapsuleHalfHeight());
	OutSetup.Transform = FTransform(GetComponentTransform().GetRotation(), GetComponentLocation());
	return true;
}

// A capsule has to stay round, so the smaller horizontal scale wins, and mirroring is ignored. A
// scale of (2, -1.5, 1) gives 1.5.
float UCapsuleComponent::GetShapeScaleXY() const
{
	const FVector Scale = GetComponentScale();
	return FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y));
}

FBoxSphereBounds UCapsuleComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FVector Extent(CapsuleRadius, CapsuleRadius, CapsuleHalfHeight);
	return FBoxSphereBounds(FBox(-Extent, Extent)).TransformBy(LocalToWorld);
}

IMPLEMENT_UCLASS(UBrushComponent, "/Script/Engine")
{
	Builder.Property(TEXT("BrushExtent"), &UBrushComponent::BrushExtent, CPF_Edit);
}

FBoxSphereBounds UBrushComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	return FBoxSphereBounds(FBox(-BrushExtent, BrushExtent)).TransformBy(LocalToWorld);
}

bool UBrushComponent::GetCollisionGeometry(FCollisionBodySetup& OutSetup) const
{
	// Without a brush there is no geometry, and CreatePhysicsState then adds no body.
	if (!HasBrush())
	{
		return false;
	}
	const FVector Scale = GetComponentScale();
	// Box extents must not be negative, so a mirrored scale counts by its size: extent 100 at
	// scale -2 gives 200.
	OutSetup.Shape = FCollisionShape::MakeBox(BrushExtent * FVector(FMath::Abs(Scale.X), FMath::Abs(Scale.Y), FMath::Abs(Scale.Z)));
	OutSetup.Transform = FTransform(GetComponentTransform().GetRotation(), GetComponentLocation());
	return true;
}

#include "Math/BoxSphereBounds.h"

FBoxSphereBounds::FBoxSphereBounds(const FVector* Points, int32 Count)
{
	const FBox Box(Points, Count);
	Box.GetCenterAndExtents(Origin, BoxExtent);
	float RadiusSquared = 0.f;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		RadiusSquared = FMath::Max(RadiusSquared, FVector::DistSquared(Points[Index], Origin));
	}
	SphereRadius = FMath::Sqrt(RadiusSquared);
}

FBoxSphereBounds FBoxSphereBounds::operator+(const FBoxSphereBounds& Other) const
{
	const FBox Box = GetBox() + Other.GetBox();
	FBoxSphereBounds Result(Box);
	// The sphere about the new centre that holds both spheres, but never larger than the
	// box's own bounding sphere, which already holds both boxes.
	const float HoldsThis = FVector::Dist(Origin, Result.Origin) + SphereRadius;
	const float HoldsOther = FVector::Dist(Other.Origin, Result.Origin) + Other.SphereRadius;
	Result.SphereRadius = FMath::Min(Result.SphereRadius, FMath::Max(HoldsThis, HoldsOther));
	return Result;
}

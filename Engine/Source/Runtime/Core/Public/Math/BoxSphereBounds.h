// FBoxSphereBounds: bounds kept both as an axis-aligned box (Origin and
// BoxExtent, half-size) and as a sphere (Origin and SphereRadius), as the
// engine stores component bounds. Left out: FSphere and the sphere-only
// queries.
#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FTransform;

struct FBoxSphereBounds
{
	FVector Origin;
	FVector BoxExtent;
	float SphereRadius = 0.f;

	constexpr FBoxSphereBounds() = default;
	constexpr explicit FBoxSphereBounds(EForceInit) {}
	constexpr FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, float InSphereRadius)
		: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
	{
	}
	// The box's centre and extent, and the sphere through its corners.
	explicit FBoxSphereBounds(const FBox& Box)
		: Origin(Box.GetCenter()), BoxExtent(Box.GetExtent()), SphereRadius(BoxExtent.Size())
	{
	}
	// The box around the Count points, and the smallest sphere about its centre holding them.
	FBoxSphereBounds(const FVector* Points, int32 Count);

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
	FVector GetBoxExtrema(bool bMax) const { return bMax ? Origin + BoxExtent : Origin - BoxExtent; }
	// The bounds of both: the union of the boxes and a sphere about the new centre holding both spheres.
	FBoxSphereBounds operator+(const FBoxSphereBounds& Other) const;
	bool operator==(const FBoxSphereBounds& Other) const
	{
		return Origin == Other.Origin && BoxExtent == Other.BoxExtent && SphereRadius == Other.SphereRadius;
	}
	bool operator!=(const FBoxSphereBounds& Other) const { return !(*this == Other); }

	float ComputeSquaredDistanceFromBoxToPoint(const FVector& Point) const
	{
		return GetBox().ComputeSquaredDistanceToPoint(Point);
	}
	FBoxSphereBounds ExpandBy(float ExpandAmount) const
	{
		return FBoxSphereBounds(Origin, BoxExtent + FVector(ExpandAmount), SphereRadius + ExpandAmount);
	}
	// Bounds of the transformed box; the radius scales by the largest axis scale.
	FBoxSphereBounds TransformBy(const FTransform& M) const;
};

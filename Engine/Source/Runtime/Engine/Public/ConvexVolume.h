// A convex volume bounded by planes whose normals point out of it, as the
// engine uses for view frusta. Init fills PermutedPlanes, the planes in groups
// of four with their X, Y, Z and W components gathered (the last group padded
// with copies of the last plane), which the intersection tests walk. Left
// out: box and point tests, and the outcode forms.
#pragma once

#include "CoreMinimal.h"

struct ENGINE_API FConvexVolume
{
	using FPlaneArray = TArray<FPlane, TInlineAllocator<6>>;
	using FPermutedPlaneArray = TArray<FPlane, TInlineAllocator<8>>;

	FConvexVolume() = default;
	explicit FConvexVolume(const FPlaneArray& InPlanes) : Planes(InPlanes) { Init(); }

	/** Rebuilds PermutedPlanes from Planes. */
	void Init();

	/**
	 * True when any part of the sphere may be inside: no plane has the centre
	 * farther than Radius on its outer side. A volume without planes contains
	 * everything.
	 */
	bool IntersectSphere(const FVector& Origin, float Radius) const;

	FPlaneArray Planes;
	FPermutedPlaneArray PermutedPlanes;
};

/**
 * The frustum of a view-projection matrix (reversed depth): the left, right,
 * top and bottom planes, the near plane when bUseNearPlane is set, and the far
 * plane only when the projection has one (an infinite far plane gives none).
 */
ENGINE_API void GetViewFrustumBounds(FConvexVolume& OutResult, const FMatrix& ViewProjectionMatrix, bool bUseNearPlane);

#include "ConvexVolume.h"

void FConvexVolume::Init()
{
	PermutedPlanes.Reset();
	const int32 NumPlanes = Planes.Num();
	for (int32 First = 0; First < NumPlanes; First += 4)
	{
		const auto PlaneAt = [this, NumPlanes, First](int32 Offset) -> const FPlane&
		{ return Planes[FMath::Min(First + Offset, NumPlanes - 1)]; };
		const FPlane& P0 = PlaneAt(0);
		const FPlane& P1 = PlaneAt(1);
		const FPlane& P2 = PlaneAt(2);
		const FPlane& P3 = PlaneAt(3);
		PermutedPlanes.Add(FPlane(P0.X, P1.X, P2.X, P3.X));
		PermutedPlanes.Add(FPlane(P0.Y, P1.Y, P2.Y, P3.Y));
		PermutedPlanes.Add(FPlane(P0.Z, P1.Z, P2.Z, P3.Z));
		PermutedPlanes.Add(FPlane(P0.W, P1.W, P2.W, P3.W));
	}
}

bool FConvexVolume::IntersectSphere(const FVector& Origin, float Radius) const
{
	for (int32 Group = 0; Group + 3 < PermutedPlanes.Num(); Group += 4)
	{
		const FPlane& Xs = PermutedPlanes[Group];
		const FPlane& Ys = PermutedPlanes[Group + 1];
		const FPlane& Zs = PermutedPlanes[Group + 2];
		const FPlane& Ws = PermutedPlanes[Group + 3];
		const float Distances[4] = {Origin.X * Xs.X + Origin.Y * Ys.X + Origin.Z * Zs.X - Ws.X,
									Origin.X * Xs.Y + Origin.Y * Ys.Y + Origin.Z * Zs.Y - Ws.Y,
									Origin.X * Xs.Z + Origin.Y * Ys.Z + Origin.Z * Zs.Z - Ws.Z,
									Origin.X * Xs.W + Origin.Y * Ys.W + Origin.Z * Zs.W - Ws.W};
		for (const float Distance : Distances)
		{
			if (Distance > Radius)
			{
				return false;
			}
		}
	}
	return true;
}

namespace
{
/** Column Index of M as the four coefficients of a clip-space component. */
FPlane Column(const FMatrix& M, int32 Index)
{
	return FPlane(M.M[0][Index], M.M[1][Index], M.M[2][Index], M.M[3][Index]);
}

/**
 * Adds the plane of the points P with Coefficients . (P, 1) <= 0 inside, as an
 * outward unit plane; a plane without a normal (none exists) is skipped.
 */
void AddOutwardPlane(FConvexVolume& Volume, const FPlane& Coefficients)
{
	FPlane Plane(Coefficients.X, Coefficients.Y, Coefficients.Z, -Coefficients.W);
	if (Plane.Normalize())
	{
		Volume.Planes.Add(Plane);
	}
}
} // namespace

void GetViewFrustumBounds(FConvexVolume& OutResult, const FMatrix& ViewProjectionMatrix, bool bUseNearPlane)
{
	OutResult.Planes.Reset();
	const FPlane ClipX = Column(ViewProjectionMatrix, 0);
	const FPlane ClipY = Column(ViewProjectionMatrix, 1);
	const FPlane ClipZ = Column(ViewProjectionMatrix, 2);
	const FPlane ClipW = Column(ViewProjectionMatrix, 3);
	// Inside: -w <= x <= w, -w <= y <= w, 0 <= z <= w (near at z = w).
	if (bUseNearPlane)
	{
		AddOutwardPlane(OutResult, ClipZ - ClipW);
	}
	AddOutwardPlane(OutResult, (ClipX + ClipW) * -1.f);
	AddOutwardPlane(OutResult, ClipX - ClipW);
	AddOutwardPlane(OutResult, ClipY - ClipW);
	AddOutwardPlane(OutResult, (ClipY + ClipW) * -1.f);
	AddOutwardPlane(OutResult, ClipZ * -1.f);
	OutResult.Init();
}

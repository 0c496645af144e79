// FReversedZPerspectiveMatrix: the engine's perspective projection, in the
// row-vector convention of FMatrix, for view space with Z forward, X right and
// Y up. Depth is reversed: z / w is 1 at the near plane MinZ and falls towards
// 0 at the far plane MaxZ, or towards infinity when MaxZ equals MinZ (the
// engine's usual infinite far plane). Left out: the forward-Z and
// orthographic forms.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Plane.h"
#include "Math/UnrealMathUtility.h"

class FReversedZPerspectiveMatrix : public FMatrix
{
public:
	// HalfFOV in radians, across Width; Height only gives the aspect.
	FReversedZPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ, float MaxZ)
		: FMatrix(FPlane(1.f / FMath::Tan(HalfFOV), 0.f, 0.f, 0.f),
				  FPlane(0.f, Width / FMath::Tan(HalfFOV) / Height, 0.f, 0.f),
				  FPlane(0.f, 0.f, MinZ == MaxZ ? 0.f : MinZ / (MinZ - MaxZ), 1.f),
				  FPlane(0.f, 0.f, MinZ == MaxZ ? MinZ : -MaxZ * MinZ / (MinZ - MaxZ), 0.f))
	{
	}

	FReversedZPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ)
		: FReversedZPerspectiveMatrix(HalfFOV, Width, Height, MinZ, MinZ)
	{
	}
};

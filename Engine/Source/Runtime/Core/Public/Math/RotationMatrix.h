// FRotationMatrix: the pure rotation matrix of a rotator, and the builders of
// rotation matrices from one or two axis directions (MakeFromX, MakeFromXZ,
// ...). The builders always return a rotation: the first axis is kept exactly
// (normalised), the second is made perpendicular to it, the third completes a
// right-handed basis (X ^ Y = Z). Degenerate input falls back instead of giving
// a zero or NaN matrix: a first axis of zero length uses the second axis alone,
// a second axis parallel to the first (or zero) uses the first alone, and both
// missing give the identity. Left out: the inverse-rotation matrix.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class FRotationMatrix : public FRotationTranslationMatrix
{
public:
	explicit FRotationMatrix(const FRotator& Rot) : FRotationTranslationMatrix(Rot, FVector::ZeroVector) {}

	static FMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
	static FMatrix Make(const FQuat& Rot);

	// X along XAxis; Y horizontal where possible (world Z is the up hint unless XAxis is
	// nearly vertical, then world X).
	static FMatrix MakeFromX(const FVector& XAxis);
	// Y along YAxis; world Z (or X when YAxis is nearly vertical) as the Z hint.
	static FMatrix MakeFromY(const FVector& YAxis);
	// Z along ZAxis; world X (or Y when ZAxis is nearly along X) as the X hint.
	static FMatrix MakeFromZ(const FVector& ZAxis);

	// The first axis exactly, the second as close to the given one as a right angle allows.
	static FMatrix MakeFromXY(const FVector& XAxis, const FVector& YAxis);
	static FMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
	static FMatrix MakeFromYX(const FVector& YAxis, const FVector& XAxis);
	static FMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
	static FMatrix MakeFromZX(const FVector& ZAxis, const FVector& XAxis);
	static FMatrix MakeFromZY(const FVector& ZAxis, const FVector& YAxis);
};

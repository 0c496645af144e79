// FQuatRotationTranslationMatrix and FQuatRotationMatrix: the matrix of a
// unit quaternion (optionally followed by a translation), in the row-vector
// convention of FMatrix. Left out: SIMD.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Vector.h"

class FQuatRotationTranslationMatrix : public FMatrix
{
public:
	// Rows: Q applied to the X, Y and Z axes, then Origin. Q must be unit length.
	FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin);

	static FMatrix Make(const FQuat& Q, const FVector& Origin) { return FQuatRotationTranslationMatrix(Q, Origin); }
};

class FQuatRotationMatrix : public FQuatRotationTranslationMatrix
{
public:
	explicit FQuatRotationMatrix(const FQuat& Q) : FQuatRotationTranslationMatrix(Q, FVector::ZeroVector) {}

	static FMatrix Make(const FQuat& Q) { return FQuatRotationMatrix(Q); }
};

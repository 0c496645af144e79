// FInverseRotationMatrix: the rotation that undoes a rotator (the transpose of
// its rotation matrix), as used to turn world directions into a view's frame.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"

class FInverseRotationMatrix : public FMatrix
{
public:
	explicit FInverseRotationMatrix(const FRotator& Rot) : FMatrix(FRotationMatrix(Rot).GetTransposed()) {}
};

// FRotationTranslationMatrix: the matrix of a rotator followed by a
// translation, in the row-vector convention of FMatrix. Left out: the
// inverse-rotation forms.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

class FRotationTranslationMatrix : public FMatrix
{
public:
	// Rows: the axes of Rot (X = Rot.Vector()), then Origin.
	FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin);

	static FMatrix Make(const FRotator& Rot, const FVector& Origin) { return FRotationTranslationMatrix(Rot, Origin); }
};

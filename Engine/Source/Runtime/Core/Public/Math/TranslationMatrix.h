// FTranslationMatrix: the identity with a translation row, in the row-vector
// convention of FMatrix.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Vector.h"

class FTranslationMatrix : public FMatrix
{
public:
	explicit FTranslationMatrix(const FVector& Delta) { SetOrigin(Delta); }

	static FMatrix Make(const FVector& Delta) { return FTranslationMatrix(Delta); }
};

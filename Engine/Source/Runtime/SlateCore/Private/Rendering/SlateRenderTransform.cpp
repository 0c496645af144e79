#include "Rendering/SlateRenderTransform.h"

FMatrix2x2 FMatrix2x2::Inverse() const
{
	const float Determinant = M00 * M11 - M01 * M10;
	if (Determinant == 0.0f)
	{
		// A degenerate matrix has no inverse; the identity keeps callers' points finite.
		return FMatrix2x2();
	}
	const float InverseDeterminant = 1.0f / Determinant;
	return FMatrix2x2(M11 * InverseDeterminant, -M01 * InverseDeterminant, -M10 * InverseDeterminant,
					  M00 * InverseDeterminant);
}

FSlateRenderTransform FSlateRenderTransform::Inverse() const
{
	const FMatrix2x2 InverseMatrix = Matrix.Inverse();
	return FSlateRenderTransform(InverseMatrix, -InverseMatrix.TransformVector(Translation));
}

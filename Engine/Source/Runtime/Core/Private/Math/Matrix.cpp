/*
 * Implements 4x4 float matrix arithmetic for row vectors: a vector is multiplied from the left,
 * rows 0 to 2 hold the axes and row 3 the translation. Determinant and Inverse share one cofactor
 * helper that works in double. The axis methods and RemoveScaling work on the first three columns
 * of a row and leave the fourth alone. Methods that return a matrix build a new one, while
 * SetAxis, SetAxes and RemoveScaling change this one.
 */
#include "Math/Matrix.h"

// With row vectors the left matrix acts first: V * (A * B) equals (V * A) * B, apart from
// rounding.
FMatrix FMatrix::operator*(const FMatrix& Other) const
{
	FMatrix Result(ForceInitToZero);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			float Sum = 0.f;
			for (int32 K = 0; K < 4; ++K)
			{
				Sum += M[Row][K] * Other.M[K][Column];
			}
			Result.M[Row][Column] = Sum;
		}
	}
	return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			Result.M[Row][Column] = M[Row][Column] + Other.M[Row][Column];
		}
	}
	return Result;
}

FMatrix FMatrix::operator*(float Other) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			Result.M[Row][Column] = M[Row][Column] * Other;
		}
	}
	return Result;
}

// Exact comparison, so a NaN element makes a matrix unequal even to itself; Equals allows a
// tolerance.
bool FMatrix::operator==(const FMatrix& Other) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			if (M[Row][Column] != Other.M[Row][Column])
			{
				return false;
			}
		}
	}
	return true;
}

bool FMatrix::Equals(const FMatrix& Other, float Tolerance) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			if (FMath::Abs(M[Row][Column] - Other.M[Row][Column]) > Tolerance)
			{
				return false;
			}
		}
	}
	return true;
}

// W weighs the translation row: 1 treats V as a point and adds it, 0 treats V as a direction and
// ignores it.
FVector4 FMatrix::TransformFVector4(const FVector4& V) const
{
	FVector4 Result;
	for (int32 Column = 0; Column < 4; ++Column)
	{
		Result[Column] = V.X * M[0][Column] + V.Y * M[1][Column] + V.Z * M[2][Column] + V.W * M[3][Column];
	}
	return Result;
}

FMatrix FMatrix::GetTransposed() const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			Result.M[Row][Column] = M[Column][Row];
		}
	}
	return Result;
}

namespace
{
// Cofactor expansion in double of the 4x4 matrix: fills the adjugate (transposed cofactors)
// and returns the determinant.
double AdjugateAndDeterminant(const float (&In)[4][4], double (&OutAdjugate)[4][4])
{
	double A[4][4];
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			A[Row][Column] = In[Row][Column];
		}
	}
	const auto Minor3 = [&A](int32 SkipRow, int32 SkipColumn)
	{
		double Sub[3][3];
		for (int32 Row = 0, SubRow = 0; Row < 4; ++Row)
		{
			if (Row == SkipRow)
			{
				continue;
			}
			for (int32 Column = 0, SubColumn = 0; Column < 4; ++Column)
			{
				if (Column == SkipColumn)
				{
					continue;
				}
				Sub[SubRow][SubColumn++] = A[Row][Column];
			}
			++SubRow;
		}
		return Sub[0][0] * (Sub[1][1] * Sub[2][2] - Sub[1][2] * Sub[2][1]) -
			   Sub[0][1] * (Sub[1][0] * Sub[2][2] - Sub[1][2] * Sub[2][0]) +
			   Sub[0][2] * (Sub[1][0] * Sub[2][1] - Sub[1][1] * Sub[2][0]);
	};
	double Determinant = 0.0;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			const double Sign = ((Row + Column) & 1) ? -1.0 : 1.0;
			// The indices are swapped because this stores the transpose, which Inverse only has to
			// divide by the determinant. The sign alternates, so (0, 1) is negated and (1, 1) is
			// not.
			OutAdjugate[Column][Row] = Sign * Minor3(Row, Column);
		}
	}
	for (int32 Column = 0; Column < 4; ++Column)
	{
		// Expands along row 0, reusing the cofactors stored in column 0 of the adjugate, so it
		// must follow the loop above.
		Determinant += A[0][Column] * OutAdjugate[Column][0];
	}
	return Determinant;
}
} // namespace

float FMatrix::Determinant() const
{
	double Adjugate[4][4];
	return static_cast<float>(AdjugateAndDeterminant(M, Adjugate));
}

// Covers only the upper-left 3x3 part; a negative result means the axes are mirrored.
float FMatrix::RotDeterminant() const
{
	return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) +
		   M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
}

FMatrix FMatrix::Inverse() const
{
	double Adjugate[4][4];
	const double Det = AdjugateAndDeterminant(M, Adjugate);
	// A singular or non-finite matrix yields Identity, which the caller cannot tell from a real
	// result by itself. Only an exact zero counts as singular.
	if (Det == 0.0 || !std::isfinite(Det))
	{
		return Identity;
	}
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Column = 0; Column < 4; ++Column)
		{
			// A scale of 2 on three axes has determinant 8 and adjugate element 4 at (0, 0),
			// giving 0.5.
			Result.M[Row][Column] = static_cast<float>(Adjugate[Row][Column] / Det);
		}
	}
	return Result;
}

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
		case EAxis::X:
			return FVector(M[0][0], M[0][1], M[0][2]);
		case EAxis::Y:
			return FVector(M[1][0], M[1][1], M[1][2]);
		case EAxis::Z:
			return FVector(M[2][0], M[2][1], M[2][2]);
		default:
			checkNoEntry();
	}
}

void FMatrix::GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
{
	X = GetScaledAxis(EAxis::X);
	Y = GetScaledAxis(EAxis::Y);
	Z = GetScaledAxis(EAxis::Z);
}

void FMatrix::GetUnitAxes(FVector& X, FVector& Y, FVector& Z) const
{
	X = GetUnitAxis(EAxis::X);
	Y = GetUnitAxis(EAxis::Y);
	Z = GetUnitAxis(EAxis::Z);
}

void FMatrix::SetAxis(int32 i, const FVector& Axis)
{
	check(i >= 0 && i <= 2);
	M[i][0] = Axis.X;
	M[i][1] = Axis.Y;
	M[i][2] = Axis.Z;
}

void FMatrix::SetAxes(const FVector* Axis0, const FVector* Axis1, const FVector* Axis2, const FVector* Origin)
{
	const FVector* Rows[4] = {Axis0, Axis1, Axis2, Origin};
	for (int32 Row = 0; Row < 4; ++Row)
	{
		// A null pointer keeps that row as it was.
		if (Rows[Row] != nullptr)
		{
			M[Row][0] = Rows[Row]->X;
			M[Row][1] = Rows[Row]->Y;
			M[Row][2] = Rows[Row]->Z;
		}
	}
}

FVector FMatrix::GetColumn(int32 i) const
{
	check(i >= 0 && i <= 3);
	return FVector(M[0][i], M[1][i], M[2][i]);
}

FVector FMatrix::GetScaleVector(float Tolerance) const
{
	FVector Scale(1.f, 1.f, 1.f);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		// Tolerance applies to the squared length: 0.0001 cuts off rows no longer than 0.01. The
		// root is positive, so mirroring does not show in the scale.
		Scale[Row] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : 0.f;
	}
	return Scale;
}

void FMatrix::RemoveScaling(float Tolerance)
{
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		// Shorter rows stay as they are, which avoids dividing by zero.
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			M[Row][0] *= Scale;
			M[Row][1] *= Scale;
			M[Row][2] *= Scale;
		}
	}
}

FMatrix FMatrix::GetMatrixWithoutScale(float Tolerance) const
{
	FMatrix Result = *this;
	Result.RemoveScaling(Tolerance);
	return Result;
}

FMatrix FMatrix::RemoveTranslation() const
{
	FMatrix Result = *this;
	Result.SetOrigin(FVector::ZeroVector);
	return Result;
}

FMatrix FMatrix::ConcatTranslation(const FVector& Translation) const
{
	FMatrix Result = *this;
	// Added after the rotation and scale, so Translation is in the destination space.
	Result.M[3][0] += Translation.X;
	Result.M[3][1] += Translation.Y;
	Result.M[3][2] += Translation.Z;
	return Result;
}

FMatrix FMatrix::ApplyScale(float Scale) const
{
	FMatrix ScaleMatrix;
	ScaleMatrix.M[0][0] = Scale;
	ScaleMatrix.M[1][1] = Scale;
	ScaleMatrix.M[2][2] = Scale;
	// Scaling comes first, so the axis rows grow and the translation row does not.
	return ScaleMatrix * (*this);
}

bool FMatrix::ContainsNaN() const
{
	for (const auto& Row : M)
	{
		for (const float Value : Row)
		{
			// Infinity counts too, despite the method's name.
			if (!FMath::IsFinite(Value))
			{
				return true;
			}
		}
	}
	return false;
}

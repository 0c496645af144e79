/*
 * Rotates a vector about an axis, measures angles in the XY plane and builds a perpendicular pair
 * of axes; the methods share no state.
 */
#include "Math/Vector.h"

#include "AngleMath.h"

FVector FVector::RotateAngleAxis(float AngleDeg, const FVector& Axis) const
{
	double S, C;
	UE::Math::Private::SinCosDegrees(AngleDeg, S, C);
	const float Sin = static_cast<float>(S);
	const float Cos = static_cast<float>(C);
	// Rodrigues' rotation formula, which holds for a unit Axis; nothing here normalizes it.
	return *this * Cos + (Axis ^ *this) * Sin + Axis * ((Axis | *this) * (1.f - Cos));
}

float FVector::HeadingAngle() const
{
	if (X == 0.f && Y == 0.f)
	{
		return 0.f;
	}
	return FMath::Atan2(Y, X);
}

float FVector::CosineAngle2D(FVector B) const
{
	FVector A = *this;
	A.Z = 0.f;
	B.Z = 0.f;
	A.Normalize();
	B.Normalize();
	return A | B;
}

void FVector::FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const
{
	// Start from the world axis least aligned with this vector, so the cross products stay
	// well conditioned.
	const float NX = FMath::Abs(X);
	const float NY = FMath::Abs(Y);
	const float NZ = FMath::Abs(Z);
	if (NZ > NX && NZ > NY)
	{
		Axis1 = FVector(1.f, 0.f, 0.f);
	}
	else
	{
		Axis1 = FVector(0.f, 0.f, 1.f);
	}
	// Subtracting the projection leaves the part at right angles to this vector, provided this
	// vector has unit length.
	Axis1 = (Axis1 - *this * (Axis1 | *this)).GetSafeNormal();
	Axis2 = Axis1 ^ *this;
}

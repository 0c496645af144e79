// Random directions shared by FMath (on rand()) and FRandomStream: each takes
// a callable that returns the next fraction in [0, 1] from its generator.
#pragma once

#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

namespace UE::Math::Private
{
// Uniform on the unit sphere: rejection sampling in the unit ball, then projection.
template <typename FractionSource>
FVector RandomUnitVector(FractionSource&& NextFraction)
{
	for (;;)
	{
		const float CX = NextFraction() * 2.f - 1.f;
		const float CY = NextFraction() * 2.f - 1.f;
		const float CZ = NextFraction() * 2.f - 1.f;
		const FVector Candidate(CX, CY, CZ);
		const float LengthSquared = Candidate.SizeSquared();
		if (LengthSquared > SMALL_NUMBER && LengthSquared <= 1.f)
		{
			return Candidate * FMath::InvSqrt(LengthSquared);
		}
	}
}

// Uniform over the spherical cap around Dir of half angle ConeHalfAngleRad: cos(theta) uniform
// in [cos(half angle), 1], the turn about the axis uniform. A zero Dir gives zero, a non-positive
// angle gives the normalised Dir.
template <typename FractionSource>
FVector RandomConeVector(const FVector& Dir, float ConeHalfAngleRad, FractionSource&& NextFraction)
{
	const FVector Axis = Dir.GetSafeNormal();
	if (ConeHalfAngleRad <= 0.f || Axis.IsZero())
	{
		return Axis;
	}
	const float CosTheta = 1.f - NextFraction() * (1.f - FMath::Cos(FMath::Min(ConeHalfAngleRad, PI)));
	const float SinTheta = FMath::Sqrt(FMath::Max(0.f, 1.f - CosTheta * CosTheta));
	const float Phi = NextFraction() * TWO_PI;
	FVector Tangent;
	FVector Bitangent;
	Axis.FindBestAxisVectors(Tangent, Bitangent);
	return (Axis * CosTheta + Tangent * (SinTheta * FMath::Cos(Phi)) + Bitangent * (SinTheta * FMath::Sin(Phi)))
		.GetSafeNormal();
}
} // namespace UE::Math::Private

// Rotation conversions between FVector, FRotator, FQuat and FMatrix. They all
// share one convention, checked by the tests: a rotator applies roll about X,
// then pitch about Y (positive lifts X towards +Z), then yaw about Z (positive
// turns X towards +Y); as right-handed rotations that is
// Rz(Yaw) * Ry(-Pitch) * Rx(-Roll). Conversions run in double internally.
#include "Math/Rotator.h"

#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/QuatRotationTranslationMatrix.h"
#include "Math/RotationMatrix.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/Vector.h"

#include "AngleMath.h"

#include <bit>
#include <cmath>

using UE::Math::Private::RadiansToDegrees;
using UE::Math::Private::SinCosDegrees;

namespace
{
// Beyond this value of (Z*X - W*Y), i.e. within about 0.08 degrees of straight up or down, the
// rotator is treated as gimbal-locked at pitch +-90.
constexpr double GimbalLockThreshold = 0.4999995;

// The axis rows of a rotator, in double.
struct FRotationAxes
{
	double X[3];
	double Y[3];
	double Z[3];
};

FRotationAxes MakeRotationAxes(const FRotator& Rot)
{
	double SP, CP, SY, CY, SR, CR;
	SinCosDegrees(Rot.Pitch, SP, CP);
	SinCosDegrees(Rot.Yaw, SY, CY);
	SinCosDegrees(Rot.Roll, SR, CR);
	return FRotationAxes{
		{CP * CY, CP * SY, SP},
		{SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP},
		{-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP},
	};
}

FVector ToFloatVector(const double V[3])
{
	return FVector(static_cast<float>(V[0]), static_cast<float>(V[1]), static_cast<float>(V[2]));
}

double NormalizeDegrees(double Angle)
{
	return FRotator::NormalizeAxis(static_cast<float>(Angle));
}
} // namespace

FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}

bool FRotator::IsNearlyZero(float Tolerance) const
{
	return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
		   FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
}

bool FRotator::Equals(const FRotator& R, float Tolerance) const
{
	return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
		   FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

FVector FRotator::Vector() const
{
	double SP, CP, SY, CY;
	SinCosDegrees(Pitch, SP, CP);
	SinCosDegrees(Yaw, SY, CY);
	return FVector(static_cast<float>(CP * CY), static_cast<float>(CP * SY), static_cast<float>(SP));
}

namespace
{
FQuat QuaternionOf(const FRotator& Rotator)
{
	const double Pitch = Rotator.Pitch;
	const double Yaw = Rotator.Yaw;
	const double Roll = Rotator.Roll;
	double SP, CP, SY, CY, SR, CR;
	SinCosDegrees(Pitch * 0.5, SP, CP);
	SinCosDegrees(Yaw * 0.5, SY, CY);
	SinCosDegrees(Roll * 0.5, SR, CR);
	return FQuat(static_cast<float>(CR * SP * SY - SR * CP * CY), static_cast<float>(-CR * SP * CY - SR * CP * SY),
				 static_cast<float>(CR * CP * SY - SR * SP * CY), static_cast<float>(CR * CP * CY + SR * SP * SY));
}
} // namespace

FQuat FRotator::Quaternion() const
{
	// Spawns and components mostly convert the zero rotation: its quaternion
	// (signed zeros included) is worked out once. Only +0 angles take this way.
	static const FQuat ZeroRotation = QuaternionOf(FRotator(0.0f, 0.0f, 0.0f));
	if (std::bit_cast<uint32>(Pitch) == 0 && std::bit_cast<uint32>(Yaw) == 0 && std::bit_cast<uint32>(Roll) == 0)
	{
		return ZeroRotation;
	}
	return QuaternionOf(*this);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).TransformVector(V).ToVector();
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).GetTransposed().TransformVector(V).ToVector();
}

FRotator FRotator::GetInverse() const
{
	return Quaternion().Inverse().Rotator();
}

FRotator FVector::Rotation() const
{
	const double Yaw = RadiansToDegrees(std::atan2(static_cast<double>(Y), static_cast<double>(X)));
	const double Pitch = RadiansToDegrees(
		std::atan2(static_cast<double>(Z), std::hypot(static_cast<double>(X), static_cast<double>(Y))));
	return FRotator(static_cast<float>(Pitch), static_cast<float>(Yaw), 0.f);
}

FRotator FVector::ToOrientationRotator() const
{
	return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
	return Rotation().Quaternion();
}

FQuat::FQuat(const FVector& Axis, float AngleRad)
{
	const double HalfAngle = 0.5 * AngleRad;
	const double S = std::sin(HalfAngle);
	X = static_cast<float>(S * Axis.X);
	Y = static_cast<float>(S * Axis.Y);
	Z = static_cast<float>(S * Axis.Z);
	W = static_cast<float>(std::cos(HalfAngle));
}

FQuat::FQuat(const FRotator& R)
{
	*this = R.Quaternion();
}

FQuat::FQuat(const FMatrix& M)
{
	// Shepperd's method: divide by the largest of the four diagonal combinations, which is
	// never small for a rotation matrix.
	const double M00 = M.M[0][0], M11 = M.M[1][1], M22 = M.M[2][2];
	const double Trace = M00 + M11 + M22;
	double QX, QY, QZ, QW;
	if (Trace > 0.0)
	{
		const double S = 2.0 * std::sqrt(Trace + 1.0);
		QW = 0.25 * S;
		QX = (M.M[1][2] - M.M[2][1]) / S;
		QY = (M.M[2][0] - M.M[0][2]) / S;
		QZ = (M.M[0][1] - M.M[1][0]) / S;
	}
	else if (M00 > M11 && M00 > M22)
	{
		const double S = 2.0 * std::sqrt(1.0 + M00 - M11 - M22);
		QW = (M.M[1][2] - M.M[2][1]) / S;
		QX = 0.25 * S;
		QY = (M.M[0][1] + M.M[1][0]) / S;
		QZ = (M.M[0][2] + M.M[2][0]) / S;
	}
	else if (M11 > M22)
	{
		const double S = 2.0 * std::sqrt(1.0 + M11 - M00 - M22);
		QW = (M.M[2][0] - M.M[0][2]) / S;
		QX = (M.M[0][1] + M.M[1][0]) / S;
		QY = 0.25 * S;
		QZ = (M.M[1][2] + M.M[2][1]) / S;
	}
	else
	{
		const double S = 2.0 * std::sqrt(1.0 + M22 - M00 - M11);
		QW = (M.M[0][1] - M.M[1][0]) / S;
		QX = (M.M[0][2] + M.M[2][0]) / S;
		QY = (M.M[1][2] + M.M[2][1]) / S;
		QZ = 0.25 * S;
	}
	X = static_cast<float>(QX);
	Y = static_cast<float>(QY);
	Z = static_cast<float>(QZ);
	W = static_cast<float>(QW);
	Normalize();
}

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
	const bool bSame = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
					   FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
	const bool bNegated = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
						  FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
	return bSame || bNegated;
}

void FQuat::Normalize(float Tolerance)
{
	const float SquareSum = SizeSquared();
	if (SquareSum >= Tolerance)
	{
		*this = *this * FMath::InvSqrt(SquareSum);
	}
	else
	{
		*this = Identity;
	}
}

FVector FQuat::GetRotationAxis() const
{
	const float SquareSum = X * X + Y * Y + Z * Z;
	if (SquareSum < SMALL_NUMBER)
	{
		return FVector(1.f, 0.f, 0.f);
	}
	const float Scale = FMath::InvSqrt(SquareSum);
	return FVector(X * Scale, Y * Scale, Z * Scale);
}

float FQuat::AngularDistance(const FQuat& Q) const
{
	const double InnerProduct = static_cast<double>(X) * Q.X + static_cast<double>(Y) * Q.Y +
								static_cast<double>(Z) * Q.Z + static_cast<double>(W) * Q.W;
	const double Cosine = 2.0 * InnerProduct * InnerProduct - 1.0;
	return static_cast<float>(std::acos(Cosine < -1.0 ? -1.0 : Cosine > 1.0 ? 1.0 : Cosine));
}

FRotator FQuat::Rotator() const
{
	const double QX = X, QY = Y, QZ = Z, QW = W;
	const double SingularityTest = QZ * QX - QW * QY;
	// The forward axis's horizontal part; its direction is the yaw.
	const double YawY = 2.0 * (QW * QZ + QX * QY);
	const double YawX = 1.0 - 2.0 * (QY * QY + QZ * QZ);
	const bool bForwardIsVertical = std::hypot(YawY, YawX) < 1.e-6;
	const double TwistAboutX = RadiansToDegrees(2.0 * std::atan2(QX, QW));

	if (SingularityTest < -GimbalLockThreshold)
	{
		// Looking straight down: only yaw + roll is defined.
		const double Yaw = bForwardIsVertical ? -TwistAboutX : RadiansToDegrees(std::atan2(YawY, YawX));
		return FRotator(-90.f, static_cast<float>(NormalizeDegrees(Yaw)),
						static_cast<float>(NormalizeDegrees(-Yaw - TwistAboutX)));
	}
	if (SingularityTest > GimbalLockThreshold)
	{
		// Looking straight up: only yaw - roll is defined.
		const double Yaw = bForwardIsVertical ? TwistAboutX : RadiansToDegrees(std::atan2(YawY, YawX));
		return FRotator(90.f, static_cast<float>(NormalizeDegrees(Yaw)),
						static_cast<float>(NormalizeDegrees(Yaw - TwistAboutX)));
	}
	const double Pitch = RadiansToDegrees(std::asin(2.0 * SingularityTest));
	const double Yaw = RadiansToDegrees(std::atan2(YawY, YawX));
	// Adding 0.0 turns -0 into +0, so that the identity reads as roll 0 rather than -0.
	const double RollY = -2.0 * (QW * QX + QY * QZ) + 0.0;
	const double Roll = RadiansToDegrees(std::atan2(RollY, 1.0 - 2.0 * (QX * QX + QY * QY)));
	return FRotator(static_cast<float>(Pitch), static_cast<float>(Yaw), static_cast<float>(Roll));
}

namespace
{
// The unit quaternion turning the direction of A onto B, given the product of their lengths
// (1 for unit vectors). Uses the half-way construction (cross product, |A||B| + A.B), which
// degenerates only for opposite directions; those get a half turn about a perpendicular axis.
FQuat FindBetweenHelper(const FVector& A, const FVector& B, double NormAB)
{
	const double AX = A.X, AY = A.Y, AZ = A.Z;
	const double BX = B.X, BY = B.Y, BZ = B.Z;
	const double W = NormAB + (AX * BX + AY * BY + AZ * BZ);
	double QX, QY, QZ, QW;
	if (W >= 1.e-6 * NormAB)
	{
		QX = AY * BZ - AZ * BY;
		QY = AZ * BX - AX * BZ;
		QZ = AX * BY - AY * BX;
		QW = W;
	}
	else if (std::abs(AX) > std::abs(AY))
	{
		QX = -AZ;
		QY = 0.0;
		QZ = AX;
		QW = 0.0;
	}
	else
	{
		QX = 0.0;
		QY = -AZ;
		QZ = AY;
		QW = 0.0;
	}
	const double Length = std::sqrt(QX * QX + QY * QY + QZ * QZ + QW * QW);
	if (!(Length > 0.0))
	{
		return FQuat::Identity;
	}
	return FQuat(static_cast<float>(QX / Length), static_cast<float>(QY / Length), static_cast<float>(QZ / Length),
				 static_cast<float>(QW / Length));
}
} // namespace

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
	const double NormAB = std::sqrt(static_cast<double>(A.SizeSquared()) * static_cast<double>(B.SizeSquared()));
	if (!(NormAB > 0.0))
	{
		return Identity;
	}
	return FindBetweenHelper(A, B, NormAB);
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
	return FindBetweenHelper(A, B, 1.0);
}

FQuat FQuat::Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Alpha)
{
	const double RawCosom = static_cast<double>(Quat1 | Quat2);
	const double Cosom = std::abs(RawCosom);
	double Scale0, Scale1;
	if (Cosom < 0.9999)
	{
		const double Omega = std::acos(Cosom);
		const double InvSin = 1.0 / std::sin(Omega);
		Scale0 = std::sin((1.0 - Alpha) * Omega) * InvSin;
		Scale1 = std::sin(Alpha * Omega) * InvSin;
	}
	else
	{
		// Nearly the same rotation: a straight blend is accurate and avoids dividing by ~0.
		Scale0 = 1.0 - Alpha;
		Scale1 = Alpha;
	}
	// Take the shorter arc.
	Scale1 = RawCosom >= 0.0 ? Scale1 : -Scale1;
	return FQuat(static_cast<float>(Scale0 * Quat1.X + Scale1 * Quat2.X),
				 static_cast<float>(Scale0 * Quat1.Y + Scale1 * Quat2.Y),
				 static_cast<float>(Scale0 * Quat1.Z + Scale1 * Quat2.Z),
				 static_cast<float>(Scale0 * Quat1.W + Scale1 * Quat2.W));
}

FQuat FQuat::Slerp(const FQuat& Quat1, const FQuat& Quat2, float Alpha)
{
	return Slerp_NotNormalized(Quat1, Quat2, Alpha).GetNormalized();
}

FQuat FQuat::FastLerp(const FQuat& A, const FQuat& B, float Alpha)
{
	const float Bias = (A | B) >= 0.f ? 1.f : -1.f;
	return (B * Alpha) * Bias + A * (1.f - Alpha);
}

FRotationTranslationMatrix::FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin)
{
	const FRotationAxes Axes = MakeRotationAxes(Rot);
	*static_cast<FMatrix*>(this) = FMatrix(ToFloatVector(Axes.X), ToFloatVector(Axes.Y), ToFloatVector(Axes.Z), Origin);
}

FQuatRotationTranslationMatrix::FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin)
{
	const double QX = Q.X, QY = Q.Y, QZ = Q.Z, QW = Q.W;
	const double XAxis[3] = {1.0 - 2.0 * (QY * QY + QZ * QZ), 2.0 * (QX * QY + QW * QZ), 2.0 * (QX * QZ - QW * QY)};
	const double YAxis[3] = {2.0 * (QX * QY - QW * QZ), 1.0 - 2.0 * (QX * QX + QZ * QZ), 2.0 * (QY * QZ + QW * QX)};
	const double ZAxis[3] = {2.0 * (QX * QZ + QW * QY), 2.0 * (QY * QZ - QW * QX), 1.0 - 2.0 * (QX * QX + QY * QY)};
	*static_cast<FMatrix*>(this) = FMatrix(ToFloatVector(XAxis), ToFloatVector(YAxis), ToFloatVector(ZAxis), Origin);
}

FRotator FMatrix::Rotator() const
{
	// Unit axes, so that a non-uniform scale does not bend the roll.
	const FVector XAxis = GetUnitAxis(EAxis::X);
	const FVector YAxis = GetUnitAxis(EAxis::Y);
	const FVector ZAxis = GetUnitAxis(EAxis::Z);
	const double XX = XAxis.X, XY = XAxis.Y, XZ = XAxis.Z;
	const double Pitch = RadiansToDegrees(std::atan2(XZ, std::hypot(XX, XY)));
	const double Yaw = RadiansToDegrees(std::atan2(XY, XX));
	// Roll: where the Y and Z rows lie against the Y axis of the same pitch and yaw unrolled.
	const FRotationAxes Unrolled = MakeRotationAxes(FRotator(static_cast<float>(Pitch), static_cast<float>(Yaw), 0.f));
	const double* SY = Unrolled.Y;
	const double ZDotSY = ZAxis.X * SY[0] + ZAxis.Y * SY[1] + ZAxis.Z * SY[2];
	const double YDotSY = YAxis.X * SY[0] + YAxis.Y * SY[1] + YAxis.Z * SY[2];
	const double Roll = RadiansToDegrees(std::atan2(ZDotSY, YDotSY));
	return FRotator(static_cast<float>(Pitch), static_cast<float>(Yaw), static_cast<float>(Roll));
}

FQuat FMatrix::ToQuat() const
{
	return FQuat(GetMatrixWithoutScale());
}

FMatrix FRotationMatrix::Make(const FQuat& Rot)
{
	return FQuatRotationMatrix(Rot);
}

namespace
{
// Builds a rotation matrix whose axis PrimaryAxis points along Primary and whose axis
// SecondaryAxis is as close to Secondary as a right angle allows; see RotationMatrix.h for the
// fallbacks on degenerate input.
FMatrix MakeFromTwoAxes(int32 PrimaryAxis, const FVector& Primary, int32 SecondaryAxis, const FVector& Secondary);

// X and Y take world Z as the hint for their Z axis (world X when they are nearly vertical);
// Z takes world X as the hint for its X axis (world Y when Z lies nearly along X). The hint is
// then never parallel to the axis, so the two-axis build cannot fall back again.
FMatrix MakeFromOneAxis(int32 AxisIndex, const FVector& Axis)
{
	const FVector Direction = Axis.GetSafeNormal();
	if (Direction.IsZero())
	{
		return FMatrix::Identity;
	}
	if (AxisIndex == 2)
	{
		const bool bAlongX = FMath::Abs(Direction.X) >= 1.f - KINDA_SMALL_NUMBER;
		return MakeFromTwoAxes(2, Direction, 0, bAlongX ? FVector(0.f, 1.f, 0.f) : FVector(1.f, 0.f, 0.f));
	}
	const bool bVertical = FMath::Abs(Direction.Z) >= 1.f - KINDA_SMALL_NUMBER;
	return MakeFromTwoAxes(AxisIndex, Direction, 2, bVertical ? FVector(1.f, 0.f, 0.f) : FVector(0.f, 0.f, 1.f));
}

FMatrix MakeFromTwoAxes(int32 PrimaryAxis, const FVector& Primary, int32 SecondaryAxis, const FVector& Secondary)
{
	const FVector NewPrimary = Primary.GetSafeNormal();
	if (NewPrimary.IsZero())
	{
		return MakeFromOneAxis(SecondaryAxis, Secondary);
	}
	const int32 ThirdAxis = 3 - PrimaryAxis - SecondaryAxis;
	// Cyclic order (X, Y, Z), (Y, Z, X), (Z, X, Y): third = primary ^ secondary; otherwise the
	// reverse. The secondary axis is then rebuilt from the other two.
	const bool bCyclic = (PrimaryAxis + 1) % 3 == SecondaryAxis;
	const FVector SecondaryDirection = Secondary.GetSafeNormal();
	const FVector NewThird =
		(bCyclic ? NewPrimary ^ SecondaryDirection : SecondaryDirection ^ NewPrimary).GetSafeNormal();
	if (NewThird.IsZero())
	{
		return MakeFromOneAxis(PrimaryAxis, NewPrimary);
	}
	const FVector NewSecondary = bCyclic ? NewThird ^ NewPrimary : NewPrimary ^ NewThird;
	FVector Axes[3];
	Axes[PrimaryAxis] = NewPrimary;
	Axes[SecondaryAxis] = NewSecondary;
	Axes[ThirdAxis] = NewThird;
	return FMatrix(Axes[0], Axes[1], Axes[2], FVector::ZeroVector);
}
} // namespace

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	return MakeFromOneAxis(0, XAxis);
}

FMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
	return MakeFromOneAxis(1, YAxis);
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
	return MakeFromOneAxis(2, ZAxis);
}

FMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
	return MakeFromTwoAxes(0, XAxis, 1, YAxis);
}

FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	return MakeFromTwoAxes(0, XAxis, 2, ZAxis);
}

FMatrix FRotationMatrix::MakeFromYX(const FVector& YAxis, const FVector& XAxis)
{
	return MakeFromTwoAxes(1, YAxis, 0, XAxis);
}

FMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
	return MakeFromTwoAxes(1, YAxis, 2, ZAxis);
}

FMatrix FRotationMatrix::MakeFromZX(const FVector& ZAxis, const FVector& XAxis)
{
	return MakeFromTwoAxes(2, ZAxis, 0, XAxis);
}

FMatrix FRotationMatrix::MakeFromZY(const FVector& ZAxis, const FVector& YAxis)
{
	return MakeFromTwoAxes(2, ZAxis, 1, YAxis);
}

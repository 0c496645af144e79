// Double-precision sine and cosine of angles in degrees, shared by the
// rotator, quaternion and matrix conversions. Whole quarter turns are taken
// out exactly first, so 90, 180 and 270 degrees give exact 0 and +-1.
#pragma once

#include <cmath>

namespace UE::Math::Private
{
inline void SinCosDegrees(double Degrees, double& OutSin, double& OutCos)
{
	const double OneTurn = std::fmod(Degrees, 360.0);
	const double Remainder = std::remainder(OneTurn, 90.0);
	const long Quadrant = std::isfinite(Remainder) ? std::lround((OneTurn - Remainder) / 90.0) & 3 : 0;
	const double Radians = Remainder * (3.14159265358979323846 / 180.0);
	const double S = std::sin(Radians);
	const double C = std::cos(Radians);
	switch (Quadrant)
	{
		case 0:
			OutSin = S;
			OutCos = C;
			break;
		case 1:
			OutSin = C;
			OutCos = -S;
			break;
		case 2:
			OutSin = -S;
			OutCos = -C;
			break;
		default:
			OutSin = -C;
			OutCos = S;
			break;
	}
}

inline double RadiansToDegrees(double Radians)
{
	return Radians * (180.0 / 3.14159265358979323846);
}
} // namespace UE::Math::Private

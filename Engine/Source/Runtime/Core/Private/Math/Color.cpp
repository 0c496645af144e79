/*
 * Converts colours between 8-bit sRGB, linear float and hue-saturation-value form. FColor input is
 * decoded to linear, and ToFColor clamps and encodes it again; alpha skips the sRGB curve in both
 * directions. HSV values travel in an FLinearColor with hue in degrees in R, saturation in G and
 * value in B. The random colours go from an 8-bit hue through HSV to linear.
 */
#include "Math/Color.h"

#include <cmath>

namespace
{
float SRGBToLinear(uint8 Encoded)
{
	const float C = Encoded / 255.f;
	return C <= 0.04045f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
}

float LinearToSRGB(float Linear)
{
	return Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1.f / 2.4f) - 0.055f;
}

uint8 ToByte(float UnitValue)
{
	// The factor just under 256 gives each byte value an almost equal share and maps 1.0 to 255; a
	// factor of 256 would overflow there. 0.5 gives 127.
	return static_cast<uint8>(FMath::FloorToInt(FMath::Clamp(UnitValue, 0.f, 1.f) * 255.999f));
}
} // namespace

FLinearColor::FLinearColor(const FColor& Color)
	: R(SRGBToLinear(Color.R)), G(SRGBToLinear(Color.G)), B(SRGBToLinear(Color.B)), A(Color.A / 255.f)
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	return FLinearColor(Color);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	const auto Encode = [bSRGB](float Channel)
	{
		const float Clamped = FMath::Clamp(Channel, 0.f, 1.f);
		return ToByte(bSRGB ? LinearToSRGB(Clamped) : Clamped);
	};
	return FColor(Encode(R), Encode(G), Encode(B), ToByte(A));
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;
	float Hue = 0.f;
	if (RGBRange > 0.f)
	{
		if (RGBMax == R)
		{
			// Adding 360 keeps the hue positive: R=1, G=0, B=0.5 gives -30, stored as 330.
			Hue = std::fmod((G - B) / RGBRange * 60.f + 360.f, 360.f);
		}
		else if (RGBMax == G)
		{
			Hue = (B - R) / RGBRange * 60.f + 120.f;
		}
		else
		{
			Hue = (R - G) / RGBRange * 60.f + 240.f;
		}
	}
	const float Saturation = RGBMax == 0.f ? 0.f : RGBRange / RGBMax;
	return FLinearColor(Hue, Saturation, RGBMax, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	// Hue, saturation and value are stored in R, G and B.
	const float Hue = std::fmod(std::fmod(R, 360.f) + 360.f, 360.f);
	const float Saturation = G;
	const float Value = B;
	const float HDiv60 = Hue / 60.f;
	// Hue 90 gives HDiv60 1.5, so sector 1 and fraction 0.5; with full saturation and value the
	// result is (0.5, 1, 0).
	const int32 Sector = FMath::Min(FMath::FloorToInt(HDiv60), 5);
	const float Fraction = HDiv60 - Sector;
	const float P = Value * (1.f - Saturation);
	const float Q = Value * (1.f - Saturation * Fraction);
	const float T = Value * (1.f - Saturation * (1.f - Fraction));
	switch (Sector)
	{
		case 0:
			return FLinearColor(Value, T, P, A);
		case 1:
			return FLinearColor(Q, Value, P, A);
		case 2:
			return FLinearColor(P, Value, T, A);
		case 3:
			return FLinearColor(P, Q, Value, A);
		case 4:
			return FLinearColor(T, P, Value, A);
		default:
			return FLinearColor(Value, P, Q, A);
	}
}

FLinearColor FLinearColor::MakeFromHSV8(uint8 H, uint8 S, uint8 V)
{
	// Dividing by 256 keeps hue 255 below a full turn, at about 358.6.
	return FLinearColor(H * 360.f / 256.f, S / 255.f, V / 255.f, 1.f).HSVToLinearRGB();
}

FLinearColor FLinearColor::MakeRandomColor()
{
	const uint8 Hue = static_cast<uint8>(FMath::TruncToInt(FMath::FRand() * 255.f));
	return MakeFromHSV8(Hue, 255, 255);
}

FColor FColor::MakeRandomColor()
{
	return FLinearColor::MakeRandomColor().ToFColor(true);
}

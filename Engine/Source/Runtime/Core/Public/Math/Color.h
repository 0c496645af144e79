// FLinearColor (four floats in linear space) and FColor (four bytes, usually
// sRGB-encoded), as the engine's colour types. Converting an FColor into an
// FLinearColor decodes sRGB (the engine's default); ReinterpretAsLinear only
// divides by 255. FColor keeps the engine's byte order B, G, R, A in memory.
// Left out: colour temperature, the string forms and the desaturation helpers.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"

class FString;
struct FColor;

struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
	constexpr explicit FLinearColor(EForceInit) {}
	// Decodes the sRGB bytes of Color (alpha is linear: A / 255).
	FLinearColor(const FColor& Color);

	// Decodes an sRGB-encoded colour (same as the FColor constructor).
	static FLinearColor FromSRGBColor(const FColor& Color);
	// The colour with hue H, saturation S and value V, each 0..255 (H maps onto 0..360 degrees).
	static FLinearColor MakeFromHSV8(uint8 H, uint8 S, uint8 V);
	// A fully saturated colour of random hue, from FMath::FRand.
	static FLinearColor MakeRandomColor();

	// Encodes to bytes: sRGB when bSRGB, else linear * 255; channels are clamped to [0, 1] and
	// rounded to the nearest byte.
	FColor ToFColor(bool bSRGB) const;
	// Converts linear RGB into (hue in degrees, saturation, value, alpha) packed as R, G, B, A.
	FLinearColor LinearRGBToHSV() const;
	// Converts (hue in degrees, saturation, value, alpha) packed as R, G, B, A into linear RGB.
	FLinearColor HSVToLinearRGB() const;

	constexpr FLinearColor operator+(const FLinearColor& C) const
	{
		return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A);
	}
	constexpr FLinearColor operator-(const FLinearColor& C) const
	{
		return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A);
	}
	constexpr FLinearColor operator*(const FLinearColor& C) const
	{
		return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A);
	}
	constexpr FLinearColor operator/(const FLinearColor& C) const
	{
		return FLinearColor(R / C.R, G / C.G, B / C.B, A / C.A);
	}
	constexpr FLinearColor operator*(float S) const { return FLinearColor(R * S, G * S, B * S, A * S); }
	constexpr FLinearColor operator/(float S) const { return FLinearColor(R / S, G / S, B / S, A / S); }
	FLinearColor& operator+=(const FLinearColor& C) { return *this = *this + C; }
	FLinearColor& operator-=(const FLinearColor& C) { return *this = *this - C; }
	FLinearColor& operator*=(const FLinearColor& C) { return *this = *this * C; }
	FLinearColor& operator*=(float S) { return *this = *this * S; }
	FLinearColor& operator/=(float S) { return *this = *this / S; }

	// Exact comparison of all four channels.
	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance &&
			   FMath::Abs(A - C.A) < Tolerance;
	}

	// "(R=%f,G=%f,B=%f,A=%f)".
	FString ToString() const;

	FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
							FMath::Clamp(A, InMin, InMax));
	}
	constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }
	// Rec. 709 luminance of the linear RGB channels.
	constexpr float ComputeLuminance() const { return R * 0.2126f + G * 0.7152f + B * 0.0722f; }
	constexpr float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	constexpr float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	constexpr bool IsAlmostBlack() const { return R * R < DELTA && G * G < DELTA && B * B < DELTA; }
};

inline constexpr FLinearColor FLinearColor::White(1.f, 1.f, 1.f, 1.f);
inline constexpr FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f, 1.f);
inline constexpr FLinearColor FLinearColor::Black(0.f, 0.f, 0.f, 1.f);
inline constexpr FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
inline constexpr FLinearColor FLinearColor::Red(1.f, 0.f, 0.f, 1.f);
inline constexpr FLinearColor FLinearColor::Green(0.f, 1.f, 0.f, 1.f);
inline constexpr FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f, 1.f);
inline constexpr FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f, 1.f);

constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color * Scalar;
}

struct FColor
{
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	constexpr explicit FColor(EForceInit) {}
	// From 0xAARRGGBB.
	constexpr explicit FColor(uint32 InColor)
		: B(static_cast<uint8>(InColor)), G(static_cast<uint8>(InColor >> 8)), R(static_cast<uint8>(InColor >> 16)),
		  A(static_cast<uint8>(InColor >> 24))
	{
	}

	// A fully saturated, fully opaque sRGB colour of random hue (one FMath::FRand draw).
	static FColor MakeRandomColor();

	// The bytes divided by 255, without sRGB decoding.
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f); }

	// 0xAARRGGBB.
	constexpr uint32 ToPackedARGB() const
	{
		return (static_cast<uint32>(A) << 24) | (static_cast<uint32>(R) << 16) | (static_cast<uint32>(G) << 8) | B;
	}
	constexpr uint32 ToPackedRGBA() const
	{
		return (static_cast<uint32>(R) << 24) | (static_cast<uint32>(G) << 16) | (static_cast<uint32>(B) << 8) | A;
	}
	// The four bytes as one word in memory order (B, G, R, A on little-endian: 0xAARRGGBB).
	constexpr uint32 DWColor() const { return ToPackedARGB(); }

	constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

	// "(R=%i,G=%i,B=%i,A=%i)".
	FString ToString() const;

	constexpr FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
};

inline constexpr FColor FColor::White(255, 255, 255);
inline constexpr FColor FColor::Black(0, 0, 0);
inline constexpr FColor FColor::Transparent(0, 0, 0, 0);
inline constexpr FColor FColor::Red(255, 0, 0);
inline constexpr FColor FColor::Green(0, 255, 0);
inline constexpr FColor FColor::Blue(0, 0, 255);
inline constexpr FColor FColor::Yellow(255, 255, 0);
inline constexpr FColor FColor::Cyan(0, 255, 255);
inline constexpr FColor FColor::Magenta(255, 0, 255);
inline constexpr FColor FColor::Orange(243, 156, 18);
inline constexpr FColor FColor::Purple(169, 7, 228);
inline constexpr FColor FColor::Turquoise(26, 188, 156);
inline constexpr FColor FColor::Silver(189, 195, 199);
inline constexpr FColor FColor::Emerald(46, 204, 113);

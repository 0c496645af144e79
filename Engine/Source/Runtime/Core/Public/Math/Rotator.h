// FRotator: an orientation as three angles in degrees, Pitch (about Y, nose
// up positive), Yaw (about Z, towards +Y positive) and Roll (about X), applied
// roll first, then pitch, then yaw. Angles are kept as given; Normalize brings
// each into (-180, 180] and Clamp into [0, 360). The default value is zero.
// Left out: compression to bytes and shorts, and the string forms.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;

struct FRotator
{
	float Pitch = 0.f;
	float Yaw = 0.f;
	float Roll = 0.f;

	static const FRotator ZeroRotator;

	constexpr FRotator() = default;
	constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	constexpr explicit FRotator(float InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	constexpr explicit FRotator(EForceInit) {}
	// The rotator of Quat (FQuat::Rotator).
	explicit FRotator(const FQuat& Quat);

	// Per-axis sums, differences and scaling; no normalisation.
	constexpr FRotator operator+(const FRotator& R) const
	{
		return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll);
	}
	constexpr FRotator operator-(const FRotator& R) const
	{
		return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll);
	}
	constexpr FRotator operator*(float Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
	FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
	FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
	FRotator& operator*=(float Scale) { return *this = *this * Scale; }

	// Exact per-axis comparison (360 and 0 differ here; use Equals to compare orientations).
	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

	// True when every axis, normalised, is within Tolerance degrees of 0.
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const;
	bool IsZero() const { return ClampAxis(Pitch) == 0.f && ClampAxis(Yaw) == 0.f && ClampAxis(Roll) == 0.f; }
	// True when each axis differs from R's by at most Tolerance degrees, modulo 360.
	bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

	FRotator Add(float DeltaPitch, float DeltaYaw, float DeltaRoll)
	{
		Pitch += DeltaPitch;
		Yaw += DeltaYaw;
		Roll += DeltaRoll;
		return *this;
	}

	// Angle wound into [0, 360).
	static float ClampAxis(float Angle)
	{
		Angle = std::fmod(Angle, 360.f);
		if (Angle < 0.f)
		{
			Angle += 360.f;
		}
		// A tiny negative angle plus 360 rounds to 360 itself.
		return Angle >= 360.f ? 0.f : Angle;
	}

	// Angle wound into (-180, 180].
	static float NormalizeAxis(float Angle)
	{
		Angle = ClampAxis(Angle);
		return Angle > 180.f ? Angle - 360.f : Angle;
	}

	// Each axis wound into [0, 360).
	FRotator Clamp() const { return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	// Each axis wound into (-180, 180].
	FRotator GetNormalized() const
	{
		FRotator Rot = *this;
		Rot.Normalize();
		return Rot;
	}
	// Each axis wound into [0, 360).
	FRotator GetDenormalized() const { return Clamp(); }
	void Normalize()
	{
		Pitch = NormalizeAxis(Pitch);
		Yaw = NormalizeAxis(Yaw);
		Roll = NormalizeAxis(Roll);
	}

	// "P=%f Y=%f R=%f".
	FString ToString() const;

	// The unit forward vector of the orientation (roll does not change it).
	FVector Vector() const;
	// The same orientation as a unit quaternion.
	FQuat Quaternion() const;
	// (Roll, Pitch, Yaw) as X, Y, Z.
	constexpr FVector Euler() const { return FVector(Roll, Pitch, Yaw); }
	// From (Roll, Pitch, Yaw) packed as X, Y, Z.
	static constexpr FRotator MakeFromEuler(const FVector& Euler) { return FRotator(Euler.Y, Euler.Z, Euler.X); }
	// V turned by this orientation (local to world).
	FVector RotateVector(const FVector& V) const;
	// V turned by the inverse orientation (world to local).
	FVector UnrotateVector(const FVector& V) const;
	// The inverse orientation, through the quaternion.
	FRotator GetInverse() const;
	// The same orientation with pitch mirrored past 90 degrees: (180 - P, Y + 180, R + 180).
	FRotator GetEquivalentRotator() const { return FRotator(180.f - Pitch, Yaw + 180.f, Roll + 180.f); }
};

inline constexpr FRotator FRotator::ZeroRotator(0.f, 0.f, 0.f);

constexpr FRotator operator*(float Scale, const FRotator& R)
{
	return R * Scale;
}

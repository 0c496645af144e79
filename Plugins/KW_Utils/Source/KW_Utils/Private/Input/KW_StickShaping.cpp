/*
 * Offers stateless steps that shape a stick vector, plus a ramp that moves a value towards a
 * target over time. The radial steps split the vector into Direction and Length, change the length
 * and multiply the two again, so the heading is kept. The angle step does the reverse, turning the
 * vector while keeping its length.
 */
#include "KW_StickShaping.h"

#include "KW_StickDebugPanel.h"

namespace
{
constexpr float DegreesPerRadian = 57.2957764f;
constexpr float RadiansPerDegree = 0.0174532924f;
constexpr float AngleShiftDegrees = 180.0f;
constexpr float ShortestTurnedLength = 0.001f;
constexpr float FullTiltLength = 0.99f;
} // namespace

float FKW_StickShaping::Length(const FVector2D& Stick)
{
	const float Result = FMath::Sqrt(Stick.X * Stick.X + Stick.Y * Stick.Y);
	// NaN components count as a centred stick, so they do not spread into later steps.
	return FMath::IsNaN(Result) ? 0.0f : Result;
}

FVector2D FKW_StickShaping::Direction(const FVector2D& Stick)
{
	const float SquaredLength = Stick.X * Stick.X + Stick.Y * Stick.Y;
	// Vectors no longer than 0.0001 get a zero direction, which avoids dividing by zero.
	return SquaredLength > 1e-8f ? Stick / FMath::Sqrt(SquaredLength) : FVector2D(0.0f, 0.0f);
}

FVector2D FKW_StickShaping::ClampToUnitCircle(const FVector2D& Stick)
{
	return Direction(Stick) * FMath::Clamp(Length(Stick), 0.0f, 1.0f);
}

// Rescales the range between the zones to 0 to 1. With zones 0.2 and 0.9, magnitude 0.55 gives
// 0.35 / 0.7 = 0.5. Below the inner zone the stick is zeroed and the result is false.
bool FKW_StickShaping::ApplyDeadZones(FVector2D& Stick, float InnerDeadzone, float OuterDeadzone)
{
	const float Magnitude = Length(Stick);
	// The negated comparison also sends a NaN threshold into this branch.
	if (!(Magnitude >= InnerDeadzone))
	{
		Stick = FVector2D(0.0f, 0.0f);
		return false;
	}
	const float Span = OuterDeadzone - InnerDeadzone;
	// When both zones coincide there is no span to divide by, so the scale becomes a step from 0
	// to 1.
	const float Scale = FMath::Abs(Span) > 1e-8f ? FMath::Clamp((Magnitude - InnerDeadzone) / Span, 0.0f, 1.0f)
												 : (Magnitude >= OuterDeadzone ? 1.0f : 0.0f);
	Stick = Direction(Stick) * Scale;
	return true;
}

FVector2D FKW_StickShaping::ApplyIntensityCurve(const FVector2D& Stick, const UCurveFloat* Curve)
{
	return Direction(Stick) * FKW_StickDebugPanel::EvaluateCurve(Curve, Length(Stick));
}

FVector2D FKW_StickShaping::ApplyAngleCurve(const FVector2D& Stick, const UCurveFloat* Curve)
{
	const float Magnitude = Length(Stick);
	if (Magnitude <= ShortestTurnedLength)
	{
		return Stick;
	}
	// Shifts the angle to 0 to 360 degrees for the curve. With no curve, (0, 1) gives 90 + 180 =
	// 270, unwinds to -90, and the negated sine and cosine restore (0, 1).
	const float Theta = FMath::Atan2(Stick.Y, Stick.X) * DegreesPerRadian + AngleShiftDegrees;
	const float Angle = FMath::UnwindRadians(FKW_StickDebugPanel::EvaluateCurve(Curve, Theta) * RadiansPerDegree);
	float Sine = 0.0f;
	float Cosine = 0.0f;
	FMath::SinCos(&Sine, &Cosine, Angle);
	// Measured from the negative X axis: turned back by half a circle.
	return FVector2D(-Cosine * Magnitude, -Sine * Magnitude);
}

bool FKW_StickShaping::IsAtFullTilt(const FVector2D& Stick)
{
	return Length(Stick) > FullTiltLength;
}

// Moves Alpha by at most Rate * DeltaTime without passing Target. From 0.2 towards 1 at rate 2
// over 0.1 seconds, the step is 0.2 and the result 0.4.
float FKW_StickShaping::AdvanceRamp(float Alpha, float Target, float Rate, float DeltaTime,
									ERampWithoutRate WithoutRate)
{
	const float Remaining = Target - Alpha;
	if (Remaining * Remaining < 1e-8f)
	{
		return Target;
	}
	// Zero, negative and NaN rates land here, and the caller chooses between jumping to the target
	// and standing still.
	if (!(Rate > 0.0f))
	{
		return WithoutRate == ERampWithoutRate::JumpsToTarget ? Target : Alpha;
	}
	// Kept at zero or above so that the clamp bounds stay in order even for a negative DeltaTime.
	const float Step = FMath::Max(Rate * DeltaTime, 0.0f);
	return Alpha + FMath::Clamp(Remaining, -Step, Step);
}

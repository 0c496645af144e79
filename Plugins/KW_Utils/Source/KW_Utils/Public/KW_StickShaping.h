#pragma once

#include "CoreMinimal.h"

class UCurveFloat;

/**
 * The shaping steps of an analogue stick that the studio's handler
 * (UKW_AnalogueStickHandler) and the game's (UAnalogueStickHandler) share:
 * the clamp to the unit circle, the dead zones, the intensity and angle
 * curves and the acceleration ramp. A missing curve is the identity, and a
 * stick whose length is not a number counts as a stick at rest. What the
 * handlers do differently is named where it happens: the ramp's answer to a
 * rate of 0 or less here, the acceleration's gain and the debug panel in
 * each handler.
 */
class KW_UTILS_API FKW_StickShaping
{
public:
	/** How the acceleration ramp moves when its rate is 0 or less. */
	enum class ERampWithoutRate : uint8
	{
		/** Straight to its target, as the engine's FInterpConstantTo does (the studio's handler). */
		JumpsToTarget,
		/** Not at all (the game's handler). */
		Holds,
	};

	/** The stick's length; 0 when it is not a number. */
	static float Length(const FVector2D& Stick);

	/** Stick as a unit vector; zero when its squared length is 1e-8 or less, or not a number. */
	static FVector2D Direction(const FVector2D& Stick);

	/** Stick in its own direction with its length clamped to [0, 1]. */
	static FVector2D ClampToUnitCircle(const FVector2D& Stick);

	/**
	 * Zero inside the inner dead zone (false returned); otherwise the length
	 * rescaled from [InnerDeadzone, OuterDeadzone] to [0, 1], or a step at
	 * OuterDeadzone when the two are within 1e-8 (true returned).
	 */
	static bool ApplyDeadZones(FVector2D& Stick, float InnerDeadzone, float OuterDeadzone);

	/** Stick in its own direction with the length Curve gives for its length. */
	static FVector2D ApplyIntensityCurve(const FVector2D& Stick, const UCurveFloat* Curve);

	/**
	 * Stick turned to the direction Curve gives (degrees in [0, 360], measured
	 * from the negative X axis), its length kept; a stick of length 0.001 or
	 * less is left as it is.
	 */
	static FVector2D ApplyAngleCurve(const FVector2D& Stick, const UCurveFloat* Curve);

	/** Longer than 0.99: the acceleration ramp rises. */
	static bool IsAtFullTilt(const FVector2D& Stick);

	/**
	 * Alpha moved at Rate per second over DeltaTime towards Target, which it
	 * takes outright once within 1e-4 of it.
	 */
	static float AdvanceRamp(float Alpha, float Target, float Rate, float DeltaTime, ERampWithoutRate WithoutRate);
};

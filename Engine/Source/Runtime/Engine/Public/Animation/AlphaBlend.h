// Timed blends between two values along an easing shape, and the easing
// shapes themselves.
//
// Models the engine's FAlphaBlend and EAlphaBlendOption: every option of the
// engine, a blend time, a begin and a desired value, and Update stepping the
// alpha by frame time. Leaves out blend-time rescaling on a change of the
// desired value mid-blend (a new range restarts the blend).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UCurveFloat;

/** Easing shapes, in the engine's order (the values are stored by content). */
UENUM(BlueprintType)
enum class EAlphaBlendOption : uint8
{
	Linear = 0,
	Cubic,
	HermiteCubic,
	Sinusoidal,
	QuadraticInOut,
	CubicInOut,
	QuarticInOut,
	QuinticInOut,
	CircularIn,
	CircularOut,
	CircularInOut,
	ExpIn,
	ExpOut,
	ExpInOut,
	/** The custom curve's value at alpha; linear without a curve. */
	Custom,
};

USTRUCT(BlueprintType)
struct ENGINE_API FAlphaBlend
{
	DECLARE_USTRUCT(FAlphaBlend)

	/**
	 * The eased value of InAlpha for BlendOption. InAlpha is clamped to [0, 1]
	 * first and the result lies in [0, 1] (a custom curve's value is clamped too).
	 * CustomCurve is read for Custom only and may be null.
	 */
	static float AlphaToBlendOption(float InAlpha, EAlphaBlendOption BlendOption, UCurveFloat* CustomCurve = nullptr);

	/** A blend from 0 to 1 over NewBlendTime seconds, not started. */
	explicit FAlphaBlend(float NewBlendTime = 0.2f);

	/** Restarts the blend from BeginValue towards DesiredValue. */
	void SetValueRange(float InBeginValue, float InDesiredValue);
	/** Restarts the blend from the current blended value towards InDesired. */
	void SetDesiredValue(float InDesired);
	/** A time of 0 or less completes the blend at the next Update. */
	void SetBlendTime(float InBlendTime);
	void SetBlendOption(EAlphaBlendOption InBlendOption) { BlendOption = InBlendOption; }
	void SetCustomCurve(UCurveFloat* InCustomCurve) { CustomCurve = InCustomCurve; }
	/** Back to alpha 0 at the begin value. */
	void Reset();

	/** Advances the blend by InDeltaTime seconds; returns the amount of time the blend did not use (0 while running).
	 */
	float Update(float InDeltaTime);

	/** Linear progress of the blend in [0, 1]. */
	float GetAlpha() const { return AlphaLinear; }
	/** The value now: begin value + (desired - begin) x eased alpha. */
	float GetBlendedValue() const { return BlendedValue; }
	float GetBeginValue() const { return BeginValue; }
	float GetDesiredValue() const { return DesiredValue; }
	float GetBlendTime() const { return BlendTime; }
	float GetBlendTimeRemaining() const { return FMath::Max(0.0f, BlendTime * (1.0f - AlphaLinear)); }
	EAlphaBlendOption GetBlendOption() const { return BlendOption; }
	UCurveFloat* GetCustomCurve() const { return CustomCurve; }
	bool IsComplete() const { return AlphaLinear >= 1.0f; }

private:
	void RefreshBlendedValue();

	UPROPERTY()
	UCurveFloat* CustomCurve = nullptr;

	UPROPERTY()
	float BlendTime = 0.2f;

	UPROPERTY()
	EAlphaBlendOption BlendOption = EAlphaBlendOption::Linear;

	float AlphaLinear = 0.0f;
	float BeginValue = 0.0f;
	float DesiredValue = 1.0f;
	float BlendedValue = 0.0f;
};

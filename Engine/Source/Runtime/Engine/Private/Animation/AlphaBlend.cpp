/*
 * Moves a value from a begin to a desired value over a blend time. Update advances a linear alpha
 * from 0 to 1, AlphaToBlendOption bends it by the chosen easing, and RefreshBlendedValue turns the
 * result into BlendedValue. That value is stored, not computed on reading, so code that changes
 * the alpha or the range has to refresh it.
 */
#include "Animation/AlphaBlend.h"

#include "Curves/CurveFloat.h"

IMPLEMENT_UENUM(EAlphaBlendOption, "/Script/Engine")
{
	Builder.Entry(TEXT("Linear"), EAlphaBlendOption::Linear);
	Builder.Entry(TEXT("Cubic"), EAlphaBlendOption::Cubic);
	Builder.Entry(TEXT("HermiteCubic"), EAlphaBlendOption::HermiteCubic);
	Builder.Entry(TEXT("Sinusoidal"), EAlphaBlendOption::Sinusoidal);
	Builder.Entry(TEXT("QuadraticInOut"), EAlphaBlendOption::QuadraticInOut);
	Builder.Entry(TEXT("CubicInOut"), EAlphaBlendOption::CubicInOut);
	Builder.Entry(TEXT("QuarticInOut"), EAlphaBlendOption::QuarticInOut);
	Builder.Entry(TEXT("QuinticInOut"), EAlphaBlendOption::QuinticInOut);
	Builder.Entry(TEXT("CircularIn"), EAlphaBlendOption::CircularIn);
	Builder.Entry(TEXT("CircularOut"), EAlphaBlendOption::CircularOut);
	Builder.Entry(TEXT("CircularInOut"), EAlphaBlendOption::CircularInOut);
	Builder.Entry(TEXT("ExpIn"), EAlphaBlendOption::ExpIn);
	Builder.Entry(TEXT("ExpOut"), EAlphaBlendOption::ExpOut);
	Builder.Entry(TEXT("ExpInOut"), EAlphaBlendOption::ExpInOut);
	Builder.Entry(TEXT("Custom"), EAlphaBlendOption::Custom);
}

// Only the settings are registered; the alpha and the begin, desired and blended values are
// running state.
IMPLEMENT_USTRUCT(FAlphaBlend, "/Script/Engine")
{
	Builder.Property(TEXT("CustomCurve"), &FAlphaBlend::CustomCurve);
	Builder.Property(TEXT("BlendTime"), &FAlphaBlend::BlendTime);
	Builder.Property(TEXT("BlendOption"), &FAlphaBlend::BlendOption);
}

namespace
{
// Starts slowly along a quarter circle: 0.6 gives 1 - sqrt(0.64) = 0.2.
float CircularIn(float A)
{
	return 1.0f - FMath::Sqrt(FMath::Max(0.0f, 1.0f - A * A));
}

// The mirror of CircularIn: 0.4 gives sqrt(1 - 0.36) = 0.8.
float CircularOut(float A)
{
	return FMath::Sqrt(FMath::Max(0.0f, 1.0f - (A - 1.0f) * (A - 1.0f)));
}

float ExpIn(float A)
{
	// The power alone would give 2^-10, about 0.001, at 0, so the start is pinned to exactly 0.
	return A <= 0.0f ? 0.0f : FMath::Pow(2.0f, 10.0f * (A - 1.0f));
}

float ExpOut(float A)
{
	// Here the end is pinned, as the formula reaches only about 0.999 at 1.
	return A >= 1.0f ? 1.0f : 1.0f - FMath::Pow(2.0f, -10.0f * A);
}

// The first half runs In over [0, 0.5], the second Out over [0.5, 1].
float InOut(float (*In)(float), float (*Out)(float), float A)
{
	// At 0.25 this is half of In(0.5), at 0.75 it is 0.5 plus half of Out(0.5). The halves meet at
	// 0.5 only if In(1) is 1 and Out(0) is 0, which holds for the pairs used below.
	return A < 0.5f ? 0.5f * In(2.0f * A) : 0.5f + 0.5f * Out(2.0f * A - 1.0f);
}

float EaseInOut(float A, float Exponent)
{
	return FMath::InterpEaseInOut(0.0f, 1.0f, A, Exponent);
}

// Expects A already clamped to 0..1; the caller also clamps the result.
float Shape(float A, EAlphaBlendOption Option, UCurveFloat* CustomCurve)
{
	switch (Option)
	{
		case EAlphaBlendOption::Cubic:
		case EAlphaBlendOption::HermiteCubic:
			// Both options share one polynomial, flat at either end: 0.25 gives 0.0625 * 2.5 =
			// 0.15625.
			return A * A * (3.0f - 2.0f * A);
		case EAlphaBlendOption::Sinusoidal:
			return (FMath::Sin(A * PI - HALF_PI) + 1.0f) * 0.5f;
		case EAlphaBlendOption::QuadraticInOut:
			return EaseInOut(A, 2.0f);
		case EAlphaBlendOption::CubicInOut:
			return EaseInOut(A, 3.0f);
		case EAlphaBlendOption::QuarticInOut:
			return EaseInOut(A, 4.0f);
		case EAlphaBlendOption::QuinticInOut:
			return EaseInOut(A, 5.0f);
		case EAlphaBlendOption::CircularIn:
			return CircularIn(A);
		case EAlphaBlendOption::CircularOut:
			return CircularOut(A);
		case EAlphaBlendOption::CircularInOut:
			return InOut(&CircularIn, &CircularOut, A);
		case EAlphaBlendOption::ExpIn:
			return ExpIn(A);
		case EAlphaBlendOption::ExpOut:
			return ExpOut(A);
		case EAlphaBlendOption::ExpInOut:
			return InOut(&ExpIn, &ExpOut, A);
		case EAlphaBlendOption::Custom:
			// Without a curve, Custom behaves as Linear.
			return CustomCurve != nullptr ? CustomCurve->GetFloatValue(A) : A;
		case EAlphaBlendOption::Linear:
		default:
			return A;
	}
}
} // namespace

float FAlphaBlend::AlphaToBlendOption(float InAlpha, EAlphaBlendOption BlendOption, UCurveFloat* CustomCurve)
{
	const float Alpha = FMath::Clamp(InAlpha, 0.0f, 1.0f);
	// A custom curve may return values outside 0..1; the clamp keeps the blend from overshooting
	// its range.
	return FMath::Clamp(Shape(Alpha, BlendOption, CustomCurve), 0.0f, 1.0f);
}

FAlphaBlend::FAlphaBlend(float NewBlendTime) : BlendTime(NewBlendTime)
{
	RefreshBlendedValue();
}

void FAlphaBlend::SetValueRange(float InBeginValue, float InDesiredValue)
{
	BeginValue = InBeginValue;
	DesiredValue = InDesiredValue;
	AlphaLinear = 0.0f;
	RefreshBlendedValue();
}

// Starts from the current blended value, so a change of target causes no jump: at 0.4 on the way
// to 1, a new target of 0 blends from 0.4 to 0 over the full blend time.
void FAlphaBlend::SetDesiredValue(float InDesired)
{
	SetValueRange(BlendedValue, InDesired);
}

// The alpha stays, so a running blend keeps its progress and only its remaining part takes the new
// time.
void FAlphaBlend::SetBlendTime(float InBlendTime)
{
	BlendTime = FMath::Max(InBlendTime, 0.0f);
}

// Goes back to BeginValue and keeps the range.
void FAlphaBlend::Reset()
{
	AlphaLinear = 0.0f;
	RefreshBlendedValue();
}

// Returns the part of InDeltaTime the blend did not need. With a blend time of 0.2 and alpha 0.5,
// 0.1 remains, so a step of 0.3 completes the blend and returns 0.2.
float FAlphaBlend::Update(float InDeltaTime)
{
	if (IsComplete())
	{
		return InDeltaTime;
	}
	float Unused = 0.0f;
	// A blend without a duration finishes at once; this also keeps the division below from
	// dividing by zero.
	if (BlendTime <= 0.0f)
	{
		AlphaLinear = 1.0f;
		Unused = InDeltaTime;
	}
	else
	{
		const float Remaining = BlendTime * (1.0f - AlphaLinear);
		if (InDeltaTime >= Remaining)
		{
			AlphaLinear = 1.0f;
			Unused = InDeltaTime - Remaining;
		}
		else
		{
			AlphaLinear = FMath::Clamp(AlphaLinear + InDeltaTime / BlendTime, 0.0f, 1.0f);
		}
	}
	RefreshBlendedValue();
	return Unused;
}

void FAlphaBlend::RefreshBlendedValue()
{
	const float Eased = AlphaToBlendOption(AlphaLinear, BlendOption, CustomCurve);
	BlendedValue = BeginValue + (DesiredValue - BeginValue) * Eased;
}

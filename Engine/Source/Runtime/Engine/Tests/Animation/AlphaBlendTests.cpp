/*
 * Pins down the easing shapes and the timed blend built on them. A parameterised test feeds one
 * row per blend option through the static AlphaToBlendOption and compares the results with
 * precomputed values, the two ends and the clamped range. The plain tests cover a curve-driven
 * shape and a blend object whose state carries over from one Update to the next, so the order of
 * its steps matters. Test names come from a table indexed by the option's numeric value.
 */
#include "Animation/AlphaBlend.h"
#include "Curves/CurveFloat.h"
#include "TestEngine.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
struct FShapeCase
{
	EAlphaBlendOption Option;
	float Quarter;
	float Half;
};

class FAlphaBlendOptionTest : public testing::TestWithParam<FShapeCase>
{
};
} // namespace

// Values at 1/4 and 1/2 from the standard easing formulas.
TEST_P(FAlphaBlendOptionTest, ShapesHitTheirFormulaAndEnds)
{
	const FShapeCase& Case = GetParam();
	const EAlphaBlendOption Option = Case.Option;
	EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(0.25f, Option), Case.Quarter, 1e-4f) << int32(Option);
	EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(0.5f, Option), Case.Half, 1e-4f) << int32(Option);
	// The ends get a looser tolerance than the formula points because an exponential ease need not
	// meet them exactly: 2^(10(a - 1)) at a = 0 is 2^-10, about 0.00098, which still fits in 1e-3.
	EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(0.0f, Option), 0.0f, 1e-3f) << int32(Option);
	EXPECT_NEAR(FAlphaBlend::AlphaToBlendOption(1.0f, Option), 1.0f, 1e-3f) << int32(Option);
	// Out of range input is clamped, and so is every result.
	EXPECT_EQ(FAlphaBlend::AlphaToBlendOption(-3.0f, Option), FAlphaBlend::AlphaToBlendOption(0.0f, Option));
	EXPECT_EQ(FAlphaBlend::AlphaToBlendOption(4.0f, Option), FAlphaBlend::AlphaToBlendOption(1.0f, Option));
	for (float Alpha = 0.0f; Alpha <= 1.0f; Alpha += 0.05f)
	{
		const float Value = FAlphaBlend::AlphaToBlendOption(Alpha, Option);
		EXPECT_GE(Value, 0.0f);
		EXPECT_LE(Value, 1.0f);
	}
}

// The options by name, in the enumeration's order.
const char* const AlphaBlendOptionNames[] = {"Linear",		  "Cubic",		"HermiteCubic", "Sinusoidal",
											 "QuadraticInOut", "CubicInOut",	"QuarticInOut", "QuinticInOut",
											 "CircularIn",	  "CircularOut", "CircularInOut", "ExpIn",
											 "ExpOut",		  "ExpInOut",	"Custom"};

// Cubic at 0.25 is 3a^2 - 2a^3 = 0.1875 - 0.03125 = 0.15625, and QuadraticInOut is 2a^2 = 0.125.
// The Custom row passes no curve and expects its input back unchanged. A new option needs an entry
// in the name table at its own enum value, or the lookup below picks a wrong name or reads past
// the end.
INSTANTIATE_TEST_SUITE_P(Options, FAlphaBlendOptionTest,
						 testing::Values(FShapeCase{EAlphaBlendOption::Linear, 0.25f, 0.5f},
										 FShapeCase{EAlphaBlendOption::Cubic, 0.15625f, 0.5f},
										 FShapeCase{EAlphaBlendOption::HermiteCubic, 0.15625f, 0.5f},
										 FShapeCase{EAlphaBlendOption::Sinusoidal, 0.1464466f, 0.5f},
										 FShapeCase{EAlphaBlendOption::QuadraticInOut, 0.125f, 0.5f},
										 FShapeCase{EAlphaBlendOption::CubicInOut, 0.0625f, 0.5f},
										 FShapeCase{EAlphaBlendOption::QuarticInOut, 0.03125f, 0.5f},
										 FShapeCase{EAlphaBlendOption::QuinticInOut, 0.015625f, 0.5f},
										 FShapeCase{EAlphaBlendOption::CircularIn, 0.0317542f, 0.1339746f},
										 FShapeCase{EAlphaBlendOption::CircularOut, 0.6614378f, 0.8660254f},
										 FShapeCase{EAlphaBlendOption::CircularInOut, 0.0669873f, 0.5f},
										 FShapeCase{EAlphaBlendOption::ExpIn, 0.0055243f, 0.03125f},
										 FShapeCase{EAlphaBlendOption::ExpOut, 0.8232233f, 0.96875f},
										 FShapeCase{EAlphaBlendOption::ExpInOut, 0.015625f, 0.5f},
										 FShapeCase{EAlphaBlendOption::Custom, 0.25f, 0.5f}),
						 [](const testing::TestParamInfo<FShapeCase>& Info)
						 { return std::string(AlphaBlendOptionNames[uint8(Info.param.Option)]); });

TEST(FAlphaBlendTest, CustomCurveIsReadAndClamped)
{
	FTestEngine Engine;
	UCurveFloat* const Curve = NewObject<UCurveFloat>();
	Curve->FloatCurve.AddKey(0.0f, 0.0f);
	Curve->FloatCurve.AddKey(0.5f, 2.0f);
	Curve->FloatCurve.AddKey(1.0f, 0.5f);
	// Keys (0, 0) and (0.5, 2) give a slope of 4, so 0.1 reads 0.4.
	EXPECT_FLOAT_EQ(FAlphaBlend::AlphaToBlendOption(0.1f, EAlphaBlendOption::Custom, Curve), 0.4f);
	// The key's value of 2 is cut to 1.
	EXPECT_EQ(FAlphaBlend::AlphaToBlendOption(0.5f, EAlphaBlendOption::Custom, Curve), 1.0f);
	// A custom curve need not end at 1: its last key's value comes through.
	EXPECT_FLOAT_EQ(FAlphaBlend::AlphaToBlendOption(1.0f, EAlphaBlendOption::Custom, Curve), 0.5f);
	// Other options ignore the curve.
	EXPECT_FLOAT_EQ(FAlphaBlend::AlphaToBlendOption(0.1f, EAlphaBlendOption::Linear, Curve), 0.1f);
	EXPECT_EQ(StaticEnum<EAlphaBlendOption>()->GetNameStringByValue(int64(EAlphaBlendOption::ExpInOut)),
			  TEXT("ExpInOut"));
}

TEST(FAlphaBlendTest, UpdateRunsOverTheBlendTimeAndReportsUnusedTime)
{
	FAlphaBlend Blend(1.0f);
	EXPECT_FALSE(Blend.IsComplete());
	EXPECT_EQ(Blend.GetBlendedValue(), 0.0f);
	EXPECT_EQ(Blend.Update(0.25f), 0.0f);
	EXPECT_FLOAT_EQ(Blend.GetAlpha(), 0.25f);
	EXPECT_FLOAT_EQ(Blend.GetBlendedValue(), 0.25f);
	EXPECT_FLOAT_EQ(Blend.GetBlendTimeRemaining(), 0.75f);
	// 0.75 s were left, so a step of 1 s hands back 0.25 s.
	EXPECT_FLOAT_EQ(Blend.Update(1.0f), 0.25f);
	EXPECT_TRUE(Blend.IsComplete());
	EXPECT_EQ(Blend.GetBlendedValue(), 1.0f);

	// A new target starts from where the blend stands, along the chosen shape.
	Blend.SetBlendOption(EAlphaBlendOption::QuadraticInOut);
	Blend.SetDesiredValue(-1.0f);
	EXPECT_EQ(Blend.GetBeginValue(), 1.0f);
	// The range now runs from 1 to -1 and the full second starts anew, so this step shapes to 2 x
	// 0.25^2 = 0.125 of the way.
	Blend.Update(0.25f);
	EXPECT_FLOAT_EQ(Blend.GetBlendedValue(), 1.0f - 2.0f * 0.125f);

	// No blend time: done at the first update.
	FAlphaBlend Instant(0.0f);
	Instant.SetValueRange(2.0f, 4.0f);
	EXPECT_EQ(Instant.GetBlendedValue(), 2.0f);
	// Even a step of zero length completes a blend that has no duration.
	Instant.Update(0.0f);
	EXPECT_TRUE(Instant.IsComplete());
	EXPECT_EQ(Instant.GetBlendedValue(), 4.0f);
}

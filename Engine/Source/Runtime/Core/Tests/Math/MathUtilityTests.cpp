/*
 * Pins the numeric behaviour of the math helpers: rounding, remainders, angles, interpolation,
 * noise and intersections. Tables of cases feed the parameterised tests, and single tests cover
 * limits such as NaN, infinity, empty ranges and degenerate triangles. Exact comparison is used
 * where a precise result is part of the contract, and tolerant comparison where rounding may
 * differ.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(MathClampTest, FollowsTheBranchOrderSoNaNGivesMax)
{
	// Comparisons with NaN are false, so it is neither below Min nor below Max and falls through
	// to Max.
	EXPECT_EQ(FMath::Clamp(NaN, 0.f, 1.f), 1.f);
	EXPECT_EQ(FMath::Clamp(-1.f, 0.f, 1.f), 0.f);
	EXPECT_EQ(FMath::Clamp(0.25f, 0.f, 1.f), 0.25f);
	EXPECT_EQ(FMath::Clamp(2.f, 0.f, 1.f), 1.f);
	// Min above Max: the first test wins.
	EXPECT_EQ(FMath::Clamp(0.5f, 1.f, 0.f), 1.f);
	EXPECT_EQ(FMath::Clamp(5, 1, 3), 3);
}

// One input with the result expected from each rounding direction.
struct FRoundCase
{
	float Input;
	int32 Round;
	int32 Floor;
	int32 Ceil;
	int32 Trunc;
};

class MathRoundingTest : public testing::TestWithParam<FRoundCase>
{
};

TEST_P(MathRoundingTest, MatchesTheEngineDefinitions)
{
	const FRoundCase& Case = GetParam();
	EXPECT_EQ(FMath::RoundToInt(Case.Input), Case.Round) << Case.Input;
	EXPECT_EQ(FMath::FloorToInt(Case.Input), Case.Floor) << Case.Input;
	EXPECT_EQ(FMath::CeilToInt(Case.Input), Case.Ceil) << Case.Input;
	EXPECT_EQ(FMath::TruncToInt(Case.Input), Case.Trunc) << Case.Input;
	// The float form must agree with the integer form, so it shares the Round column.
	EXPECT_EQ(FMath::RoundToFloat(Case.Input), static_cast<float>(Case.Round)) << Case.Input;
}

// Rounding is floor(x + 0.5), so halves go towards positive infinity: 2.5 gives 3, but -2.5 gives
// -2. The negative rows also separate Floor from Trunc: -1.5 floors to -2 and truncates to -1.
INSTANTIATE_TEST_SUITE_P(Table, MathRoundingTest,
						 testing::Values(FRoundCase{0.f, 0, 0, 0, 0}, FRoundCase{0.5f, 1, 0, 1, 0},
										 FRoundCase{-0.5f, 0, -1, 0, 0}, FRoundCase{1.5f, 2, 1, 2, 1},
										 FRoundCase{-1.5f, -1, -2, -1, -1}, FRoundCase{2.5f, 3, 2, 3, 2},
										 FRoundCase{-2.5f, -2, -3, -2, -2}, FRoundCase{-2.6f, -3, -3, -2, -2},
										 // x + 0.5 rounds up to 1 in single precision, so floor(x + 0.5) is 1.
										 FRoundCase{0.49999997f, 1, 0, 1, 0}),
						 [](const testing::TestParamInfo<FRoundCase>& Info)
						 { return UE::TestParamNames::FromNumber(Info.param.Input); });

TEST(MathRoundingTest, ConversionsSaturateAndMapNaNToZero)
{
	// Casting a float outside the int32 range is undefined in C++, so the helpers must limit it
	// first. 3.e9 is above 2147483647 and gives the maximum.
	EXPECT_EQ(FMath::TruncToInt(3.e9f), std::numeric_limits<int32>::max());
	EXPECT_EQ(FMath::FloorToInt(-3.e9f), std::numeric_limits<int32>::min());
	EXPECT_EQ(FMath::CeilToInt(Inf), std::numeric_limits<int32>::max());
	EXPECT_EQ(FMath::RoundToInt(NaN), 0);
	// This is the largest float below 2^31, where neighbouring floats are 128 apart. It still fits
	// and must convert exactly instead of saturating.
	EXPECT_EQ(FMath::TruncToInt(2147483520.f), 2147483520);
}

struct FFmodCase
{
	float X;
	float Y;
	float Expected;
};

class MathFmodTest : public testing::TestWithParam<FFmodCase>
{
};

TEST_P(MathFmodTest, TakesTheSignOfXAndGivesZeroForATinyDivisor)
{
	const FFmodCase& Case = GetParam();
	// The quotient is truncated, so the remainder keeps the sign of X: -7.5 is -3 * 2 - 1.5. Zero
	// and divisors as small as 1.e-8 of either sign give 0 instead of NaN or noise.
	EXPECT_FLOAT_EQ(FMath::Fmod(Case.X, Case.Y), Case.Expected) << Case.X << " mod " << Case.Y;
}

INSTANTIATE_TEST_SUITE_P(Table, MathFmodTest,
						 testing::Values(FFmodCase{7.5f, 2.f, 1.5f}, FFmodCase{-7.5f, 2.f, -1.5f},
										 FFmodCase{7.5f, -2.f, 1.5f}, FFmodCase{-7.5f, -2.f, -1.5f},
										 FFmodCase{6.f, 3.f, 0.f}, FFmodCase{1.f, 5.f, 1.f}, FFmodCase{5.f, 0.f, 0.f},
										 FFmodCase{5.f, 1.e-8f, 0.f}, FFmodCase{5.f, -1.e-8f, 0.f},
										 FFmodCase{725.f, 360.f, 5.f}, FFmodCase{0.f, 7.f, 0.f}),
						 [](const testing::TestParamInfo<FFmodCase>& Info) {
							 return UE::TestParamNames::FromNumber(Info.param.X) + "Mod" +
									UE::TestParamNames::FromNumber(Info.param.Y);
						 });

TEST(MathFmodTest, ExactZeroIsExactAndSmallDivisorAboveTheLimitWorks)
{
	EXPECT_EQ(FMath::Fmod(6.f, 3.f), 0.f);
	// The divisor is just above the small-number limit, so a true remainder is due: 1.5e-8 -
	// 1.1e-8 = 0.4e-8.
	EXPECT_FLOAT_EQ(FMath::Fmod(1.5e-8f, 1.1e-8f), 0.4e-8f);
	// An infinite dividend has no remainder, and NaN is passed on, not hidden as zero.
	EXPECT_TRUE(FMath::IsNaN(FMath::Fmod(Inf, 2.f)));
}

TEST(MathScalarTest, ConstantsAndAngleConversions)
{
	EXPECT_EQ(PI, 3.1415926535897932f);
	EXPECT_EQ(SMALL_NUMBER, 1.e-8f);
	EXPECT_EQ(KINDA_SMALL_NUMBER, 1.e-4f);
	// In single precision 180 / PI is about 57.2957779 and rounds to this float, one step below
	// the float nearest the true ratio. The exact comparison holds that value.
	EXPECT_EQ(FMath::RadiansToDegrees(1.f), 57.295776f);
	EXPECT_FLOAT_EQ(FMath::DegreesToRadians(180.f), PI);
	EXPECT_EQ(FMath::Sign(-3.f), -1.f);
	EXPECT_EQ(FMath::Sign(0), 0);
	// Frac subtracts the floor, -1.25 - -2 = 0.75, whereas Fractional subtracts the truncated
	// value and keeps the sign.
	EXPECT_FLOAT_EQ(FMath::Frac(-1.25f), 0.75f);
	EXPECT_FLOAT_EQ(FMath::Fractional(-1.25f), -0.25f);
	EXPECT_FLOAT_EQ(FMath::InvSqrt(4.f), 0.5f);
	EXPECT_TRUE(FMath::IsNearlyEqual(1.f, 1.f + 1.e-9f));
	EXPECT_FALSE(FMath::IsNearlyZero(1.e-3f, 1.e-4f));
	EXPECT_FALSE(FMath::IsFinite(NaN));
	// The input is just over 1, as rounding can leave a dot product. It must be limited to the
	// domain, or the result would be NaN.
	EXPECT_EQ(FMath::Acos(1.0000001f), 0.f);
}

TEST(MathScalarTest, SinCosAgreesWithTheLibraryOverManyTurns)
{
	// Twenty radians is a little over three turns each way, so the angle reduction is tested as
	// well as the curve itself.
	for (float Angle = -20.f; Angle <= 20.f; Angle += 0.01f)
	{
		float S, C;
		FMath::SinCos(&S, &C, Angle);
		ASSERT_NEAR(S, std::sin(Angle), 2.e-6f) << Angle;
		ASSERT_NEAR(C, std::cos(Angle), 2.e-6f) << Angle;
	}
}

TEST(MathAngleTest, UnwindDeltaAndClamp)
{
	// Whole turns are removed: 190 - 360 = -170. The next line shows that -180 stays as it is and
	// isn't turned into 180.
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(190.f), -170.f);
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(-540.f), -180.f);
	EXPECT_FLOAT_EQ(FMath::UnwindRadians(3.f * PI), PI);
	// The raw difference is -340; adding a turn gives the short way, 20. Swapping the arguments
	// flips the sign.
	EXPECT_FLOAT_EQ(FMath::FindDeltaAngleDegrees(350.f, 10.f), 20.f);
	EXPECT_FLOAT_EQ(FMath::FindDeltaAngleDegrees(10.f, 350.f), -20.f);
	// The arc from 350 to 20 passes through 0.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(5.f, 350.f, 20.f), 5.f);
	// 30 lies outside the arc, 10 degrees from its end and 40 from its start, so it goes to the
	// nearer end.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(30.f, 350.f, 20.f), 20.f);
	// -20 is the same as 340, nearest to 350, and the answer is given in unwound form as -10.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(-20.f, 350.f, 20.f), -10.f);
}

TEST(MathRangeTest, MappedRangesClampAndHandleEmptyRanges)
{
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 5.f), 150.f);
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.f, 10.f), FVector2D(100.f, 200.f), 50.f), 200.f);
	// A reversed input range works: 2 is 80 percent of the way from 10 to 0, giving 180.
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(FVector2D(10.f, 0.f), FVector2D(100.f, 200.f), 2.f), 180.f);
	EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueUnclamped(FVector2D(0.f, 10.f), FVector2D(0.f, 1.f), 20.f), 2.f);
	// An empty range has no width to divide by, so the percentage becomes a step: 0 below the
	// bound and 1 at it.
	EXPECT_EQ(FMath::GetRangePct(3.f, 3.f, 2.f), 0.f);
	EXPECT_EQ(FMath::GetRangePct(3.f, 3.f, 3.f), 1.f);
	EXPECT_FLOAT_EQ(FMath::Lerp(2.f, 4.f, 0.25f), 2.5f);
}

// One interpolation step shared by the scalar, vector and rotator forms. Name labels the test and
// its failure messages.
struct FInterpCase
{
	const char* Name;
	float Current;
	float Target;
	float DeltaTime;
	float Speed;
	float Expected;
};

class MathInterpToTest : public testing::TestWithParam<FInterpCase>
{
};

TEST_P(MathInterpToTest, ScalarVectorAndRotatorFormsAgree)
{
	const FInterpCase& Case = GetParam();
	EXPECT_FLOAT_EQ(FMath::FInterpTo(Case.Current, Case.Target, Case.DeltaTime, Case.Speed), Case.Expected)
		<< Case.Name;
	// The same numbers go into one component with the others zero, so the three forms must share
	// their special cases as well as the formula.
	const FVector V =
		FMath::VInterpTo(FVector(Case.Current, 0.f, 0.f), FVector(Case.Target, 0.f, 0.f), Case.DeltaTime, Case.Speed);
	EXPECT_FLOAT_EQ(V.X, Case.Expected) << Case.Name;
	const FRotator R =
		FMath::RInterpTo(FRotator(0.f, Case.Current, 0.f), FRotator(0.f, Case.Target, 0.f), Case.DeltaTime, Case.Speed);
	EXPECT_FLOAT_EQ(R.Yaw, Case.Expected) << Case.Name;
}

// The step is the gap times DeltaTime * Speed, limited to 0..1: 10 + 10 * 0.2 = 12. Zero time is
// tested before zero speed, so with both zero the value stays put, though a speed of zero or less
// otherwise snaps to the target.
INSTANTIATE_TEST_SUITE_P(Table, MathInterpToTest,
						 testing::Values(FInterpCase{"zero dt keeps current", 10.f, 20.f, 0.f, 5.f, 10.f},
										 FInterpCase{"zero dt wins over zero speed", 10.f, 20.f, 0.f, 0.f, 10.f},
										 FInterpCase{"zero speed snaps", 10.f, 20.f, 0.1f, 0.f, 20.f},
										 FInterpCase{"negative speed snaps", 10.f, 20.f, 0.1f, -1.f, 20.f},
										 FInterpCase{"tiny gap snaps", 10.f, 10.00005f, 0.1f, 1.f, 10.00005f},
										 FInterpCase{"fraction of gap", 10.f, 20.f, 0.1f, 2.f, 12.f},
										 FInterpCase{"fraction clamped to one", 10.f, 20.f, 1.f, 5.f, 20.f},
										 FInterpCase{"negative dt does not move", 10.f, 20.f, -0.1f, 5.f, 10.f}),
						 UE::TestParamNames::NamedBy(&FInterpCase::Name));

TEST(MathInterpToTest, RInterpToTakesTheShortWayAndNormalises)
{
	// The short way from 170 to -170 is +20. Half of it gives 180; in the second call 0.8 of it
	// gives 186, which normalises to -174.
	const FRotator Result = FMath::RInterpTo(FRotator(0.f, 170.f, 0.f), FRotator(0.f, -170.f, 0.f), 0.25f, 2.f);
	EXPECT_FLOAT_EQ(Result.Yaw, 180.f);
	const FRotator Past = FMath::RInterpTo(FRotator(0.f, 170.f, 0.f), FRotator(0.f, -170.f, 0.f), 0.4f, 2.f);
	EXPECT_NEAR(Past.Yaw, -174.f, 1.e-4f);
}

TEST(MathInterpToTest, QInterpToSlerpsByTheClampedFraction)
{
	const FQuat Start = FQuat::Identity;
	// A quarter turn about Z. The fraction 0.25 * 2 = 0.5 leaves the result an eighth of a turn,
	// PI / 4, from the start.
	const FQuat End(FVector(0.f, 0.f, 1.f), HALF_PI);
	const FQuat Half = FMath::QInterpTo(Start, End, 0.25f, 2.f);
	EXPECT_NEAR(Half.AngularDistance(Start), PI / 4.f, 1.e-5f);
	EXPECT_EQ(FMath::QInterpTo(Start, End, 0.f, 2.f), Start);
	EXPECT_EQ(FMath::QInterpTo(Start, End, 0.1f, 0.f), End);
}

TEST(MathInterpConstantToTest, StepsBySpeedTimesDeltaWithoutOvershoot)
{
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 1.f, 0.1f, 2.f), 0.2f);
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(1.f, 0.f, 0.1f, 2.f), 0.8f);
	// The step of 0.2 is larger than the remaining 0.1, so it lands on the target.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.9f, 1.f, 0.1f, 2.f), 1.f);
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 1.f, 0.f, 2.f), 0.f);
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 1.f, -1.f, 2.f), 0.f);
	// Zero speed means jump to the target, not stand still, matching the easing forms.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 1.f, 0.1f, 0.f), 1.f);

	// The step is measured along the line, not per axis: length 1 of a distance of 5 gives (0.6,
	// 0.8). The next call could travel 10, so it returns the target exactly.
	const FVector Step = FMath::VInterpConstantTo(FVector::ZeroVector, FVector(3.f, 4.f, 0.f), 0.5f, 2.f);
	EXPECT_TRUE(Step.Equals(FVector(0.6f, 0.8f, 0.f)));
	EXPECT_EQ(FMath::VInterpConstantTo(FVector::ZeroVector, FVector(3.f, 4.f, 0.f), 5.f, 2.f), FVector(3.f, 4.f, 0.f));

	const FRotator Turn = FMath::RInterpConstantTo(FRotator(0.f, 170.f, 0.f), FRotator(0.f, -170.f, 0.f), 1.f, 5.f);
	EXPECT_FLOAT_EQ(Turn.Yaw, 175.f);
}

TEST(MathPerlinNoiseTest, ZeroAtWholeNumbersAndBoundedElsewhere)
{
	for (int32 Whole = -50; Whole <= 50; ++Whole)
	{
		EXPECT_EQ(FMath::PerlinNoise1D(static_cast<float>(Whole)), 0.f) << Whole;
	}
	float Smallest = 0.f;
	float Largest = 0.f;
	// The step doesn't divide 1 evenly, so samples fall at many different positions between whole
	// numbers.
	for (float X = -100.f; X < 100.f; X += 0.0137f)
	{
		const float Noise = FMath::PerlinNoise1D(X);
		ASSERT_GE(Noise, -1.f);
		ASSERT_LE(Noise, 1.f);
		Smallest = FMath::Min(Smallest, Noise);
		Largest = FMath::Max(Largest, Noise);
	}
	// Real noise, not a constant: it uses a good part of its range both ways.
	EXPECT_LT(Smallest, -0.3f);
	EXPECT_GT(Largest, 0.3f);
}

TEST(MathPerlinNoiseTest, DeterministicContinuousAndSafeOnBadInput)
{
	EXPECT_EQ(FMath::PerlinNoise1D(12.345f), FMath::PerlinNoise1D(12.345f));
	EXPECT_NEAR(FMath::PerlinNoise1D(3.5f), FMath::PerlinNoise1D(3.5001f), 1.e-3f);
	EXPECT_NE(FMath::PerlinNoise1D(0.5f), FMath::PerlinNoise1D(1.5f));
	EXPECT_EQ(FMath::PerlinNoise1D(NaN), 0.f);
	EXPECT_EQ(FMath::PerlinNoise1D(Inf), 0.f);
	// Floats this large have no fractional bits, so the input is a whole number and the noise is
	// zero.
	EXPECT_EQ(FMath::PerlinNoise1D(3.e7f), 0.f);
}

class MathSegmentTriangleTest : public testing::Test
{
protected:
	// A triangle in the plane Z = 10 covering (0,0), (10,0), (0,10).
	const FVector A{0.f, 0.f, 10.f};
	const FVector B{10.f, 0.f, 10.f};
	const FVector C{0.f, 10.f, 10.f};

	// Tests a segment parallel to Z at the given X and Y, dropping the hit point and normal. The
	// defaults run from below the triangle to far above it, so X and Y alone decide the result.
	bool Vertical(float X, float Y, float FromZ = 0.f, float ToZ = 100000.f) const
	{
		FVector Hit, Normal;
		return FMath::SegmentTriangleIntersection(FVector(X, Y, FromZ), FVector(X, Y, ToZ), A, B, C, Hit, Normal);
	}
};

TEST_F(MathSegmentTriangleTest, ReportsThePointAndUnitNormal)
{
	FVector Hit, Normal;
	ASSERT_TRUE(
		FMath::SegmentTriangleIntersection(FVector(2.f, 3.f, 0.f), FVector(2.f, 3.f, 20.f), A, B, C, Hit, Normal));
	EXPECT_TRUE(Hit.Equals(FVector(2.f, 3.f, 10.f)));
	EXPECT_TRUE(Normal.Equals(FVector(0.f, 0.f, 1.f)));
	// The winding does not matter for the hit; it flips the normal.
	ASSERT_TRUE(
		FMath::SegmentTriangleIntersection(FVector(2.f, 3.f, 0.f), FVector(2.f, 3.f, 20.f), A, C, B, Hit, Normal));
	EXPECT_TRUE(Normal.Equals(FVector(0.f, 0.f, -1.f)));
}

TEST_F(MathSegmentTriangleTest, BoundaryRuleIsClosed)
{
	EXPECT_TRUE(Vertical(5.f, 0.f)) << "on an edge";
	EXPECT_TRUE(Vertical(5.f, 5.f)) << "on the hypotenuse";
	EXPECT_TRUE(Vertical(0.f, 0.f)) << "on a vertex";
	EXPECT_TRUE(Vertical(1.f, 1.f, 10.f, 20.f)) << "segment starts on the triangle";
	EXPECT_TRUE(Vertical(1.f, 1.f, 0.f, 10.f)) << "segment ends on the triangle";
	// The hypotenuse is X + Y = 10, and this point sums to 10.02.
	EXPECT_FALSE(Vertical(5.01f, 5.01f)) << "just outside";
	EXPECT_FALSE(Vertical(-0.01f, 1.f));
	EXPECT_FALSE(Vertical(1.f, 1.f, 0.f, 9.99f)) << "segment stops short";
	EXPECT_FALSE(Vertical(1.f, 1.f, 20.f, 30.f)) << "segment beyond";
}

TEST_F(MathSegmentTriangleTest, ParallelAndDegenerateCasesNeverCount)
{
	FVector Hit, Normal;
	// This segment lies in the triangle's own plane and crosses it, yet has no single hit point.
	// The next two cases have a triangle with no area and a segment with no length.
	EXPECT_FALSE(
		FMath::SegmentTriangleIntersection(FVector(-1.f, 1.f, 10.f), FVector(20.f, 1.f, 10.f), A, B, C, Hit, Normal));
	EXPECT_FALSE(
		FMath::SegmentTriangleIntersection(FVector(1.f, 1.f, 0.f), FVector(1.f, 1.f, 20.f), A, B, B, Hit, Normal));
	EXPECT_FALSE(
		FMath::SegmentTriangleIntersection(FVector(1.f, 1.f, 0.f), FVector(1.f, 1.f, 0.f), A, B, C, Hit, Normal));
}

TEST(MathPlaneIntersectionTest, SegmentAndLine)
{
	// The plane holds the points where the normal dotted with the position equals W, here Z = 5.
	const FPlane Floor(0.f, 0.f, 1.f, 5.f);
	FVector Hit;
	ASSERT_TRUE(FMath::SegmentPlaneIntersection(FVector(1.f, 2.f, 0.f), FVector(1.f, 2.f, 10.f), Floor, Hit));
	EXPECT_TRUE(Hit.Equals(FVector(1.f, 2.f, 5.f)));
	EXPECT_FALSE(FMath::SegmentPlaneIntersection(FVector(1.f, 2.f, 6.f), FVector(1.f, 2.f, 10.f), Floor, Hit));
	EXPECT_FALSE(FMath::SegmentPlaneIntersection(FVector(0.f, 0.f, 5.f), FVector(1.f, 0.f, 5.f), Floor, Hit));
	// The line extends past its two points, so it reaches Z = 5 although both lie above it; the
	// segment form rejects the same situation.
	EXPECT_TRUE(FMath::LinePlaneIntersection(FVector(0.f, 0.f, 6.f), FVector(0.f, 0.f, 10.f), Floor)
					.Equals(FVector(0.f, 0.f, 5.f)));
	EXPECT_TRUE(FMath::LinePlaneIntersection(FVector(0.f, 0.f, 6.f), FVector(0.f, 0.f, 10.f), FVector(0.f, 0.f, 5.f),
											 FVector(0.f, 0.f, 1.f))
					.Equals(FVector(0.f, 0.f, 5.f)));
	// Reflection reverses the part along the normal and keeps the rest, so Z goes from -1 to 1.
	EXPECT_TRUE(
		FMath::GetReflectionVector(FVector(1.f, 0.f, -1.f), FVector(0.f, 0.f, 1.f)).Equals(FVector(1.f, 0.f, 1.f)));
}
} // namespace

/*
 * Checks frame numbers, frame times with a fractional part, and conversion between frame rates. A
 * frame time is a whole frame plus a sub-frame from 0 up to but not including 1, so negative times
 * round the frame down and keep a positive fraction. Conversion is driven by a table of cases,
 * followed by separate checks for equal rates and very large frames.
 */
#include "Misc/FrameNumber.h"
#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
TEST(FrameNumberTest, ArithmeticAndOrdering)
{
	FFrameNumber Frame(10);
	EXPECT_EQ(Frame + 5, FFrameNumber(15));
	EXPECT_EQ(Frame - FFrameNumber(12), FFrameNumber(-2));
	EXPECT_LT(FFrameNumber(3), Frame);
	++Frame;
	EXPECT_EQ(Frame.Value, 11);
}

TEST(FrameTimeTest, AdditionCarriesTheSubFrame)
{
	const FFrameTime A(FFrameNumber(10), 0.75f);
	const FFrameTime B(FFrameNumber(3), 0.5f);
	// 10.75 + 3.5 = 14.25: the sub-frames add up to 1.25, and the whole part carries into the
	// frame.
	const FFrameTime Sum = A + B;
	EXPECT_EQ(Sum.GetFrame(), FFrameNumber(14));
	EXPECT_FLOAT_EQ(Sum.GetSubFrame(), 0.25f);
	// 3.5 - 10.75 = -7.25, stored as frame -8 plus 0.75 because the sub-frame can't be negative.
	const FFrameTime Difference = B - A;
	EXPECT_EQ(Difference.GetFrame(), FFrameNumber(-8));
	EXPECT_FLOAT_EQ(Difference.GetSubFrame(), 0.75f);
	EXPECT_DOUBLE_EQ(Difference.AsDecimal(), -7.25);
	// The constructor clamps an out-of-range sub-frame and doesn't carry it: 1.5 becomes the
	// largest allowed fraction and the frame is unchanged.
	EXPECT_EQ(FFrameTime(FFrameNumber(1), 1.5f).GetSubFrame(), FFrameTime::MaxSubframe);
	EXPECT_EQ(FFrameTime(FFrameNumber(1), -0.5f).GetSubFrame(), 0.f);
	EXPECT_EQ(FFrameTime::FromDecimal(-2.25).GetFrame(), FFrameNumber(-3));
	EXPECT_FLOAT_EQ(FFrameTime::FromDecimal(-2.25).GetSubFrame(), 0.75f);
	EXPECT_EQ(FFrameTime(FFrameNumber(4), 0.5f).RoundToFrame(), FFrameNumber(5));
	EXPECT_EQ(FFrameTime(FFrameNumber(4), 0.1f).CeilToFrame(), FFrameNumber(5));
	EXPECT_EQ(FFrameTime(FFrameNumber(4), 0.9f).FloorToFrame(), FFrameNumber(4));
	EXPECT_LT(FFrameTime(FFrameNumber(4), 0.1f), FFrameTime(FFrameNumber(4), 0.2f));
}

TEST(FrameRateTest, DecimalIntervalAndSeconds)
{
	const FFrameRate Film(24, 1);
	const FFrameRate Ntsc(30000, 1001);
	EXPECT_DOUBLE_EQ(Film.AsDecimal(), 24.0);
	EXPECT_DOUBLE_EQ(Film.AsInterval(), 1.0 / 24.0);
	EXPECT_DOUBLE_EQ(Film.AsSeconds(FFrameTime(48)), 2.0);
	EXPECT_NEAR(Ntsc.AsDecimal(), 29.97, 1.e-3);
	// 1.99 s * 24 = 47.76, which is cut down to frame 47 and not rounded to 48.
	EXPECT_EQ(Film.AsFrameNumber(1.99), FFrameNumber(47));
	// Rates compare by ratio, not by their stored numerator and denominator.
	EXPECT_EQ(FFrameRate(24, 1), FFrameRate(48, 2));
	EXPECT_TRUE(FFrameRate(48, 1).IsMultipleOf(Film));
	EXPECT_FALSE(Film.IsMultipleOf(FFrameRate(48, 1)));
	EXPECT_TRUE(Film.IsFactorOf(FFrameRate(24000, 1)));
	EXPECT_DOUBLE_EQ(FFrameRate().AsDecimal(), 60.0);
}

struct FConvertCase
{
	FFrameTime Source;
	FFrameRate From;
	FFrameRate To;
	double Expected;
};

class ConvertFrameTimeTest : public testing::TestWithParam<FConvertCase>
{
};

TEST_P(ConvertFrameTimeTest, KeepsTheSameMomentOnTheNewGrid)
{
	const FConvertCase& Case = GetParam();
	const FFrameTime Result = ConvertFrameTime(Case.Source, Case.From, Case.To);
	// Expected is Source * To / From in decimal frames. The two checks after it make sure the
	// result is still normalised, as -12.5 must be frame -13 plus 0.5.
	EXPECT_NEAR(Result.AsDecimal(), Case.Expected, 1.e-4);
	EXPECT_GE(Result.GetSubFrame(), 0.f);
	EXPECT_LT(Result.GetSubFrame(), 1.f);
}

// The rows cover fractional and negative sources, a non-integer rate (30 * 1001 / 1000 = 30.03)
// and a frame count whose product with the rate exceeds 32 bits. The last row has a zero source
// rate and expects 0 rather than a division by zero.
INSTANTIATE_TEST_SUITE_P(
	Table, ConvertFrameTimeTest,
	testing::Values(FConvertCase{FFrameTime(24000), FFrameRate(24000, 1), FFrameRate(24, 1), 24.0},
					FConvertCase{FFrameTime(1001), FFrameRate(24000, 1), FFrameRate(30, 1), 1.25125},
					FConvertCase{FFrameTime(FFrameNumber(10), 0.5f), FFrameRate(24, 1), FFrameRate(48, 1), 21.0},
					FConvertCase{FFrameTime(-5), FFrameRate(24, 1), FFrameRate(60, 1), -12.5},
					FConvertCase{FFrameTime(30), FFrameRate(30000, 1001), FFrameRate(30, 1), 30.03},
					FConvertCase{FFrameTime(2000000000), FFrameRate(24000, 1), FFrameRate(24, 1), 2000000.0},
					FConvertCase{FFrameTime(7), FFrameRate(0, 1), FFrameRate(24, 1), 0.0}),
	[](const testing::TestParamInfo<FConvertCase>& Info)
	{
		// Test names may hold only letters, digits and underscores, so a fractional rate is
		// spelled 30000Over1001 instead of using a slash.
		const auto Rate = [](const FFrameRate& Rate) {
			return std::to_string(Rate.Numerator) +
				   (Rate.Denominator == 1 ? "" : "Over" + std::to_string(Rate.Denominator));
		};
		return UE::TestParamNames::FromNumber(Info.param.Source.AsDecimal()) + "At" + Rate(Info.param.From) + "To" +
			   Rate(Info.param.To);
	});

TEST(ConvertFrameTimeTest, EqualRatesAreExactAndLargeFramesKeepPrecision)
{
	const FFrameTime Source(FFrameNumber(123456789), 0.25f);
	// 24/1 equals 48/2, so the source must come back exactly, with no rounding from a trip through
	// decimals.
	EXPECT_EQ(ConvertFrameTime(Source, FFrameRate(24, 1), FFrameRate(48, 2)), Source);
	// Halving 2147483000 gives 1073741500, which single precision can't represent, so the frame
	// must not pass through a float.
	const FFrameTime Big = ConvertFrameTime(FFrameTime(2147483000), FFrameRate(60, 1), FFrameRate(30, 1));
	EXPECT_EQ(Big.GetFrame(), FFrameNumber(1073741500));
	EXPECT_EQ(Big.GetSubFrame(), 0.f);
	EXPECT_EQ(FFrameRate::TransformTime(FFrameTime(48), FFrameRate(24, 1), FFrameRate(12, 1)), FFrameTime(24));
}
} // namespace

/*
 * Pins the edge behaviour of small value types: colours, integer points, and ranges over integers,
 * floats and frame numbers. The colour tests separate true sRGB conversion from plain division by
 * 255, and the range tests settle which end values belong to a range.
 */
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/Range.h"
#include "Misc/FrameNumber.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(ColorTest, ConstantsAndComparison)
{
	EXPECT_EQ(FLinearColor::White, FLinearColor(1.f, 1.f, 1.f, 1.f));
	EXPECT_EQ(FLinearColor::Black, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_NE(FLinearColor::Black, FLinearColor::Transparent);
	// Multiplication scales alpha along with the colour channels, so the result is half
	// transparent as well as half as bright.
	EXPECT_EQ(FLinearColor::Red * 0.5f, FLinearColor(0.5f, 0.f, 0.f, 0.5f));
	EXPECT_TRUE(FLinearColor(0.5f, 0.5f, 0.5f).Equals(FLinearColor(0.50001f, 0.5f, 0.5f)));
	// Alpha takes the top byte, followed by red, green and blue, so (1, 2, 3, 4) packs as 04 01 02
	// 03.
	EXPECT_EQ(FColor(1, 2, 3, 4).ToPackedARGB(), 0x04010203u);
	EXPECT_EQ(FColor(0x04010203u), FColor(1, 2, 3, 4));
}

TEST(ColorTest, SRGBDecodingAgainstReinterpretation)
{
	const FColor Mid(128, 0, 255, 51);
	const FLinearColor Decoded(Mid);
	// The sRGB curve takes 128 / 255 = 0.502 down to about 0.216. Alpha does not go through the
	// curve: 51 / 255 is simply 0.2.
	EXPECT_NEAR(Decoded.R, 0.2158605f, 1.e-5f);
	EXPECT_EQ(Decoded.G, 0.f);
	EXPECT_FLOAT_EQ(Decoded.B, 1.f);
	EXPECT_FLOAT_EQ(Decoded.A, 0.2f);
	EXPECT_EQ(FLinearColor::FromSRGBColor(Mid), Decoded);
	EXPECT_FLOAT_EQ(Mid.ReinterpretAsLinear().R, 128.f / 255.f);
	// Encoding back gives the same bytes, both ways.
	EXPECT_EQ(Decoded.ToFColor(true), Mid);
	EXPECT_EQ(Mid.ReinterpretAsLinear().ToFColor(false), Mid);
	// Out-of-range channels are clamped to 0 and 1 first. Then 0.5 * 255 = 127.5 becomes 127, so
	// the fraction is dropped, not rounded up.
	EXPECT_EQ(FLinearColor(2.f, -1.f, 0.5f, 1.f).ToFColor(false), FColor(255, 0, 127, 255));
}

TEST(ColorTest, HSVRoundTripAndRandomColoursAreSaturated)
{
	const FLinearColor Colour(0.2f, 0.6f, 0.4f, 1.f);
	EXPECT_TRUE(Colour.LinearRGBToHSV().HSVToLinearRGB().Equals(Colour, 1.e-5f));
	EXPECT_TRUE(FLinearColor::MakeFromHSV8(0, 255, 255).Equals(FLinearColor::Red));
	// A fixed seed makes colours drawn through std::rand repeat from run to run.
	std::srand(3);
	for (int32 Index = 0; Index < 50; ++Index)
	{
		const FColor Random = FColor::MakeRandomColor();
		EXPECT_EQ(Random.A, 255);
		// A largest channel of 255 and a smallest of 0 mean full brightness and full saturation,
		// leaving only the hue to vary.
		EXPECT_EQ(FMath::Max3(Random.R, Random.G, Random.B), 255);
		EXPECT_EQ(FMath::Min3(Random.R, Random.G, Random.B), 0);
	}
}

TEST(IntPointTest, ArithmeticAndSize)
{
	const FIntPoint A(3, 4);
	EXPECT_EQ(A + FIntPoint(1, 1), FIntPoint(4, 5));
	EXPECT_EQ(A - FIntPoint(1, 1), FIntPoint(2, 3));
	EXPECT_EQ(A * 2, FIntPoint(6, 8));
	// Integer division truncates towards zero, so -7 / 2 is -3 and not -4.
	EXPECT_EQ(FIntPoint(-7, 7) / 2, FIntPoint(-3, 3));
	EXPECT_EQ(A.Size(), 5);
	EXPECT_EQ(A.SizeSquared(), 25);
	EXPECT_EQ(A.GetMax(), 4);
	EXPECT_EQ(FIntPoint::NoneValue, FIntPoint(INDEX_NONE, INDEX_NONE));
	EXPECT_EQ(FIntPoint::ZeroValue, FIntPoint());
}

TEST(RangeTest, BoundsAndContainment)
{
	// The two-argument constructor includes the lower value and excludes the upper one: this range
	// holds 1 to 4.
	const TRange<int32> HalfOpen(1, 5);
	EXPECT_TRUE(HalfOpen.GetLowerBound().IsInclusive());
	EXPECT_TRUE(HalfOpen.GetUpperBound().IsExclusive());
	EXPECT_EQ(HalfOpen.GetLowerBound().GetValue(), 1);
	EXPECT_EQ(HalfOpen.GetUpperBoundValue(), 5);
	EXPECT_TRUE(HalfOpen.Contains(1));
	EXPECT_TRUE(HalfOpen.Contains(4));
	EXPECT_FALSE(HalfOpen.Contains(5));
	EXPECT_FALSE(HalfOpen.Contains(0));

	const TRange<int32> Exclusive = TRange<int32>::Exclusive(1, 5);
	EXPECT_FALSE(Exclusive.Contains(1));
	EXPECT_TRUE(Exclusive.Contains(2));
	EXPECT_TRUE(TRange<int32>::Inclusive(1, 5).Contains(5));
	EXPECT_TRUE(TRange<int32>::All().Contains(-1000000));
	// An unbounded side has no value to read, so callers should ask HasLowerBound first.
	EXPECT_FALSE(TRange<int32>::All().HasLowerBound());
	EXPECT_TRUE(TRange<int32>::AtLeast(3).Contains(3));
	EXPECT_FALSE(TRange<int32>::GreaterThan(3).Contains(3));
	EXPECT_TRUE(TRange<int32>::LessThan(3).Contains(-99));
	EXPECT_TRUE(TRange<int32>(7).IsDegenerate());
	EXPECT_TRUE(TRange<int32>().IsEmpty());
	// A half-open range with equal ends would have to both include and exclude 5, so it is empty;
	// the inclusive form below holds exactly one value.
	EXPECT_TRUE(TRange<int32>(5, 5).IsEmpty());
	EXPECT_FALSE(TRange<int32>::Inclusive(5, 5).IsEmpty());
}

TEST(RangeTest, OverlapIntersectionAndFrameNumbers)
{
	const TRange<float> A(0.f, 10.f);
	const TRange<float> B(10.f, 20.f);
	// The ranges touch at 10, but A excludes it. Once the upper end is inclusive, 10 is shared and
	// they overlap.
	EXPECT_FALSE(A.Overlaps(B));
	EXPECT_TRUE(TRange<float>::Inclusive(0.f, 10.f).Overlaps(B));
	const TRange<float> Middle = TRange<float>::Intersection(A, TRange<float>(5.f, 15.f));
	EXPECT_EQ(Middle, TRange<float>(5.f, 10.f));
	EXPECT_TRUE(A.Contains(TRange<float>(2.f, 3.f)));
	// The argument includes 10 and A does not, so equal end values are not enough for containment.
	EXPECT_FALSE(A.Contains(TRange<float>::Inclusive(2.f, 10.f)));

	// The sequencer reads a section's inclusive start: lower bound plus one when exclusive.
	const TRange<FFrameNumber> Section(TRangeBound<FFrameNumber>::Exclusive(FFrameNumber(24)),
									   TRangeBound<FFrameNumber>::Open());
	const TRangeBound<FFrameNumber> Lower = Section.GetLowerBound();
	// Adding one works because frame numbers are whole: the first frame after an excluded 24 is
	// 25. The lower bound must be closed, as an open one has no value.
	const FFrameNumber InclusiveStart = Lower.IsInclusive() ? Lower.GetValue() : Lower.GetValue() + 1;
	EXPECT_EQ(InclusiveStart, FFrameNumber(25));
	EXPECT_TRUE(Section.Contains(FFrameNumber(25)));
	EXPECT_FALSE(Section.Contains(FFrameNumber(24)));
}
} // namespace

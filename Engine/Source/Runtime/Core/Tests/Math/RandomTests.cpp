/*
 * Checks the random helpers built on the C library generator, the separately seeded SRand
 * sequence, and independent random streams. The first group records raw draws, rewinds the
 * generator and recomputes each result with the same single-precision steps, so the order of calls
 * and the number of draws per call matter. The rest check repeatability, bounds and coverage.
 */
#include "Math/RandomStream.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
// Seeds rand(), records the next draws, then seeds it again so the code under test sees the
// same draws. Expected values are computed from the recorded draws, never hard-coded.
class MathRandTest : public testing::Test
{
protected:
	// The second seeding rewinds the generator. Callers then compare call by call, which holds as
	// long as the tested function takes one draw per call.
	std::vector<int> CaptureDraws(unsigned Seed, int Count)
	{
		std::srand(Seed);
		std::vector<int> Draws(Count);
		for (int& Draw : Draws)
		{
			Draw = std::rand();
		}
		std::srand(Seed);
		return Draws;
	}

	// The first seed whose first draw, masked to 15 bits, is Masked (found by trying seeds, so
	// the test holds for any C library).
	static unsigned FindSeedWhoseFirstDrawIs(int Masked)
	{
		// Stops at the first match and has no upper limit. The matching draw has been consumed by
		// then, so callers must seed again before using it.
		for (unsigned Seed = 1;; ++Seed)
		{
			std::srand(Seed);
			if ((std::rand() & 0x7FFF) == Masked)
			{
				return Seed;
			}
		}
	}
};

TEST_F(MathRandTest, RandMasksToFifteenBitsAndFRandDividesBy32767)
{
	const std::vector<int> Draws = CaptureDraws(17, 200);
	for (const int Draw : Draws)
	{
		const int32 Expected = Draw & 0x7FFF;
		ASSERT_EQ(FMath::Rand(), Expected);
	}
	// The loop above used up the recorded draws, so the generator is rewound for FRand.
	std::srand(17);
	for (const int Draw : Draws)
	{
		ASSERT_EQ(FMath::FRand(), static_cast<float>(Draw & 0x7FFF) / 32767.f);
	}
}

TEST_F(MathRandTest, RandRangeForTheResetBoundFollowsTheSinglePrecisionSteps)
{
	const std::vector<int> Draws = CaptureDraws(4242, 500);
	for (const int Draw : Draws)
	{
		// The range holds 1000000 values, and 1000000 / 32767 is about 30.518509. The top draw,
		// 32767, scales to 1000000 in single precision, and adding 2 would give 1000002, so it is
		// capped at 1000001.
		const int32 A = static_cast<int32>(std::trunc(static_cast<float>(Draw & 0x7FFF) * 30.518509f));
		const int32 Expected = A < 1000000 ? A + 2 : 1000001;
		ASSERT_EQ(FMath::RandRange(2, 1000001), Expected) << "draw " << Draw;
	}
}

TEST_F(MathRandTest, ExtremeDrawsReachBothEndsAndTheTopIsCapped)
{
	// Each call consumes a draw, so the seed is set again before each check.
	const unsigned TopSeed = FindSeedWhoseFirstDrawIs(0x7FFF);
	std::srand(TopSeed);
	EXPECT_EQ(FMath::FRand(), 1.f);
	std::srand(TopSeed);
	EXPECT_EQ(FMath::RandRange(2, 1000001), 1000001);
	std::srand(TopSeed);
	EXPECT_EQ(FMath::RandHelper(10), 9);
	std::srand(TopSeed);
	// As a float this bound rounds up to 2^31, too large for int32, so the cap must hold here as
	// well.
	EXPECT_EQ(FMath::RandHelper(2147483647), 2147483646);

	const unsigned BottomSeed = FindSeedWhoseFirstDrawIs(0);
	std::srand(BottomSeed);
	EXPECT_EQ(FMath::FRand(), 0.f);
	std::srand(BottomSeed);
	EXPECT_EQ(FMath::RandRange(2, 1000001), 2);
	std::srand(BottomSeed);
	EXPECT_EQ(FMath::FRandRange(3.f, 9.f), 3.f);
}

TEST_F(MathRandTest, RandHelperAndRangesOverCapturedDraws)
{
	const std::vector<int> Draws = CaptureDraws(99, 300);
	for (const int Draw : Draws)
	{
		// The scale is formed before multiplying, because another order could round differently
		// and break the exact comparison. The top draw gives 7, capped to 6.
		const float Scaled = static_cast<float>(Draw & 0x7FFF) * (7.f / 32767.f);
		const int32 Expected = std::min(static_cast<int32>(Scaled), 6);
		ASSERT_EQ(FMath::RandHelper(7), Expected);
	}
	std::srand(99);
	for (const int Draw : Draws)
	{
		const float Expected = -2.f + (5.f - -2.f) * (static_cast<float>(Draw & 0x7FFF) / 32767.f);
		ASSERT_EQ(FMath::FRandRange(-2.f, 5.f), Expected);
	}
	EXPECT_EQ(FMath::RandHelper(0), 0);
	EXPECT_EQ(FMath::RandHelper(-5), 0);
	EXPECT_EQ(FMath::RandRange(4, 4), 4);
}

TEST_F(MathRandTest, RangesStayInsideTheirBounds)
{
	std::srand(1);
	std::set<int32> Seen;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const int32 Value = FMath::RandRange(-3, 3);
		ASSERT_GE(Value, -3);
		ASSERT_LE(Value, 3);
		Seen.insert(Value);
		const FVector Direction = FMath::VRand();
		ASSERT_NEAR(Direction.Size(), 1.f, 1.e-5f);
		// The axis has length 5 to show that it needn't be normalised. A unit vector within 0.2
		// radians of Z has a Z of at least cos(0.2).
		const FVector InCone = FMath::VRandCone(FVector(0.f, 0.f, 5.f), 0.2f);
		ASSERT_GE(InCone.Z, std::cos(0.2f) - 1.e-5f);
	}
	// Both ends are inclusive, so -3 to 3 gives seven values, and each must turn up.
	EXPECT_EQ(Seen.size(), 7u);
}

TEST(MathSRandTest, ReseedingRepeatsTheSequenceInTheHalfOpenUnitRange)
{
	FMath::SRandInit(1029384756);
	std::vector<float> First;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		const float Value = FMath::SRand();
		ASSERT_GE(Value, 0.f);
		// One is excluded here, unlike FRand, whose top draw gives exactly 1.
		ASSERT_LT(Value, 1.f);
		First.push_back(Value);
	}
	// Comparing the final seed as well shows that the replay left the generator in the same state.
	const int32 StateAfter = FMath::GetRandSeed();
	FMath::SRandInit(1029384756);
	for (const float Expected : First)
	{
		ASSERT_EQ(FMath::SRand(), Expected);
	}
	EXPECT_EQ(FMath::GetRandSeed(), StateAfter);
	FMath::SRandInit(1);
	EXPECT_NE(FMath::SRand(), First[0]);
}

TEST(MathSRandTest, IsIndependentOfRand)
{
	FMath::SRandInit(5);
	const float Expected = FMath::SRand();
	FMath::SRandInit(5);
	// Seeding and drawing from the C library in between must not disturb the SRand state.
	std::srand(123);
	(void)std::rand();
	EXPECT_EQ(FMath::SRand(), Expected);
}

TEST(RandomStreamTest, SameSeedSameSequenceAndResetRewinds)
{
	FRandomStream A(0);
	FRandomStream B(0);
	std::vector<float> Values;
	for (int32 Index = 0; Index < 50; ++Index)
	{
		const float Value = A.GetFraction();
		ASSERT_EQ(Value, B.GetFraction());
		ASSERT_GE(Value, 0.f);
		ASSERT_LT(Value, 1.f);
		Values.push_back(Value);
	}
	// Drawing advances the current seed but keeps the initial one, which is what lets Reset
	// rewind.
	EXPECT_NE(A.GetCurrentSeed(), A.GetInitialSeed());
	A.Reset();
	EXPECT_EQ(A.GetFraction(), Values[0]);
	A.Initialize(7);
	FRandomStream C(7);
	EXPECT_EQ(A.GetFraction(), C.GetFraction());
	EXPECT_NE(FRandomStream(1).GetFraction(), FRandomStream(2).GetFraction());
}

TEST(RandomStreamTest, RangesAndVectors)
{
	FRandomStream Stream(12345);
	std::set<int32> Seen;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		const int32 Value = Stream.RandRange(1, 4);
		ASSERT_GE(Value, 1);
		ASSERT_LE(Value, 4);
		Seen.insert(Value);
		// The float range excludes its upper end, while the integer range above includes both.
		const float F = Stream.FRandRange(-1.f, 1.f);
		ASSERT_GE(F, -1.f);
		ASSERT_LT(F, 1.f);
		ASSERT_NEAR(Stream.GetUnitVector().Size(), 1.f, 1.e-5f);
		ASSERT_GE(Stream.VRandCone(FVector(1.f, 0.f, 0.f), 0.1f).X, std::cos(0.1f) - 1.e-5f);
	}
	EXPECT_EQ(Seen.size(), 4u);
	EXPECT_EQ(Stream.RandHelper(0), 0);
}
} // namespace

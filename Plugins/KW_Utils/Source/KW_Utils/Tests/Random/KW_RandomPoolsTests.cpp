/*
 * Pins the exact numbers behind the named random pools: the generator's state and outputs, the
 * seeds a reset computes, and what each draw function makes of an output. Expected seeds come from
 * replaying rand() after the same srand and from a frozen clock, so both parts of a seed are
 * known. Draw tests copy a pool as a shadow and step the copy beside the real one; equal states
 * afterwards show how many outputs were used. The fixture takes the pool map as ini text, and its
 * subclasses supply different maps.
 */
#include "KW_RandomSubsystem.h"
#include "KW_RandomUtils.h"
#include "KW_Settings.h"
#include "KW_UnrealXoshiroContainer.h"
#include "Logging/MessageLogTestHooks.h"
#include "Misc/ClockTestHooks.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
using UE::ClockTestHooks::FScopedClockOverride;

// What the overridden clock returns during a reset, which makes the clock's share of each seed a
// known constant.
constexpr int64 FixedTicks = 638000000000000000;

/** The seed part the reset draws, computed from one raw rand() value as the formula states it. */
uint64 SeedPartFromRaw(int32 Raw)
{
	// The product is taken in single precision and truncated. Raw 0 gives 2 and Raw 1 gives 30 + 2
	// = 32. For Raw 32767 the product rounds to 1000000, which fails the comparison and yields the
	// cap 1000001 instead of 1000002.
	const int32 Scaled = static_cast<int32>(static_cast<float>(Raw) * 30.518509f);
	return static_cast<uint64>(Scaled < 1000000 ? Scaled + 2 : 1000001);
}

/** The next Count values of rand() & 0x7FFF after srand(Seed). */
TArray<int32> RawDraws(unsigned Seed, int32 Count)
{
	// This reseeds the global generator, so the helper must not be called between an srand and the
	// code meant to draw from that seed.
	std::srand(Seed);
	TArray<int32> Draws;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// The mask keeps 15 bits, giving 0 to 32767 even where rand() has a wider range.
		Draws.Add(std::rand() & 0x7FFF);
	}
	return Draws;
}

bool SameState(const FKW_UnrealXoshiroContainer& A, const FKW_UnrealXoshiroContainer& B)
{
	return A.State == B.State;
}

FString PoolsIni(const TCHAR* RandomPools)
{
	return FString(TEXT("[/Script/KW_Utils.KW_Settings]\nRandomPools=")) + RandomPools + TEXT("\n");
}

class KW_RandomPoolsTest : public testing::Test
{
protected:
	// Null writes no configuration, so the settings' own defaults apply. That differs from "()",
	// which configures an empty map.
	explicit KW_RandomPoolsTest(const TCHAR* RandomPools = nullptr)
		: Engine(RandomPools != nullptr ? FTestEngine::FOptions().GameIni(PoolsIni(RandomPools))
										: FTestEngine::FOptions())
	{
		// Drops whatever was logged while the engine started, so message counts in the tests begin
		// at zero.
		FMessageLogTestHooks::Reset();
	}

	UKW_RandomSubsystem& Subsystem() const { return *UKW_RandomSubsystem::Get(); }

	/** Resets the pools with srand(Seed) and a clock frozen at FixedTicks. */
	void ResetWithSeed(unsigned Seed) const
	{
		// The clock is frozen only within this scope. The srand call comes directly before the
		// reset, since any other rand() call in between would shift the seeds.
		const FScopedClockOverride FrozenClock([] { return FixedTicks; }, nullptr);
		std::srand(Seed);
		Subsystem().ResetRandomPools();
	}

	FTestEngine Engine;
};
} // namespace

TEST(KW_UnrealXoshiroContainer, SeedZeroGivesThePublishedStateAndOutputs)
{
	// Seed zero must still expand to a nonzero state, because a xoshiro generator never leaves the
	// all-zero state.
	FKW_UnrealXoshiroContainer Container(0);
	EXPECT_EQ(Container.State[0], 0x7B1DCDAFu);
	EXPECT_EQ(Container.State[1], 0xA1B965F4u);
	EXPECT_EQ(Container.State[2], 0x8009454Fu);
	EXPECT_EQ(Container.State[3], 0x724C81ECu);
	EXPECT_EQ(Container.Next(), 0x30459BA5u);
	EXPECT_EQ(Container.Next(), 0xAD6054E3u);
	EXPECT_EQ(Container.Next(), 0xBE15F69Fu);
}

TEST(KW_UnrealXoshiroContainer, DefaultConstructorSeedsFromRand)
{
	// A seed whose first draw is the largest, where the single-precision
	// product rounds to 2^31 and the cap applies.
	unsigned TopSeed = 1;
	// The bound keeps the search finite where no early seed starts with the largest draw; the
	// assertion below then reports that.
	while (RawDraws(TopSeed, 1)[0] != 0x7FFF && TopSeed < 10000000u)
	{
		++TopSeed;
	}
	ASSERT_EQ(RawDraws(TopSeed, 1)[0], 0x7FFF);
	for (const unsigned Seed : {1u, 7u, 12345u, 99991u, TopSeed})
	{
		const int32 Raw = RawDraws(Seed, 1)[0];
		// trunc(Raw x (2147483647 / 32767)) with both factors and the product in single precision.
		const float Scaled = static_cast<float>(Raw) * (2147483647.0f / 32767.0f);
		// Compared in double because 2147483646 itself rounds to 2^31 as a float. Raw 1 gives
		// 65538; Raw 32767 gives 2147483648, which is over the limit and becomes 2147483646.
		const int64 Expected =
			static_cast<double>(Scaled) < 2147483646.0 ? static_cast<int64>(Scaled) : int64{2147483646};
		if (Raw == 0x7FFF)
		{
			EXPECT_EQ(Expected, 2147483646);
		}
		// Seeded again because RawDraws has already taken the first value.
		std::srand(Seed);
		const FKW_UnrealXoshiroContainer FromRand;
		EXPECT_TRUE(SameState(FromRand, FKW_UnrealXoshiroContainer(static_cast<uint64>(Expected)))) << "srand " << Seed;
	}
}

TEST(KW_RandomUtils, UnitDrawMapsTheTop24BitsOntoZeroToOne)
{
	EXPECT_EQ(UKW_RandomUtils::ToUnitFloat(0), 0.0f);
	EXPECT_EQ(UKW_RandomUtils::ToUnitFloat(0xFFu), 0.0f) << "the low 8 bits do not count";
	// 0x100 is the smallest output whose top 24 bits are not zero. The largest maps to 16777215 /
	// 16777216, which a float holds exactly, so the result never rounds up to one.
	EXPECT_EQ(UKW_RandomUtils::ToUnitFloat(0x100u), 1.0f / 16777216.0f);
	EXPECT_LT(UKW_RandomUtils::ToUnitFloat(0xFFFFFFFFu), 1.0f);
	EXPECT_EQ(UKW_RandomUtils::ToUnitFloat(0x80000000u), 0.5f);
}

TEST(KW_RandomPools, DrawsReturnNeutralValuesWithoutAnEngine)
{
	ASSERT_EQ(UKW_RandomSubsystem::Get(), nullptr);
	EXPECT_EQ(UKW_RandomUtils::KW_GetRandomFloat(NAME_None), 0.0f);
	EXPECT_EQ(UKW_RandomUtils::KW_GetRandomFloatInRange(NAME_None, 3.0f, 9.0f), 3.0f);
	// A weight of 2.0 would accept any unit draw, so false shows that no draw was made.
	EXPECT_FALSE(UKW_RandomUtils::KW_GetRandomBool(NAME_None, 2.0f));
}

TEST_F(KW_RandomPoolsTest, DefaultSettingsGiveOneDefaultPoolSeededFromRandAndClock)
{
	ResetWithSeed(42);
	const TArray<int32> Raw = RawDraws(42, 1);
	ASSERT_EQ(Subsystem().GetPools().Num(), 1);
	const FKW_UnrealXoshiroContainer* Pool = Subsystem().GetPools().Find(NAME_None);
	ASSERT_NE(Pool, nullptr);
	EXPECT_TRUE(
		SameState(*Pool, FKW_UnrealXoshiroContainer(static_cast<uint64>(FixedTicks) + SeedPartFromRaw(Raw[0]))));
}

TEST_F(KW_RandomPoolsTest, SeedPartFollowsTheRandRangeFormula)
{
	// FMath::RandRange(2, 1000001) on rand() must match the formula the seeds rely on.
	for (unsigned Seed = 1; Seed < 200; ++Seed)
	{
		const TArray<int32> Raw = RawDraws(Seed, 1);
		std::srand(Seed);
		EXPECT_EQ(static_cast<uint64>(FMath::RandRange(2, 1000001)), SeedPartFromRaw(Raw[0])) << "srand " << Seed;
	}
}

TEST_F(KW_RandomPoolsTest, ResetGivesEveryPoolANewSeed)
{
	ResetWithSeed(5);
	// Taken as a copy, since the second reset changes the subsystem's own map.
	const TMap<FName, FKW_UnrealXoshiroContainer> First = Subsystem().GetPools();
	ResetWithSeed(6);
	for (const auto& Pair : First)
	{
		const FKW_UnrealXoshiroContainer* Now = Subsystem().GetPools().Find(Pair.Key);
		ASSERT_NE(Now, nullptr);
		EXPECT_FALSE(SameState(*Now, Pair.Value));
	}
}

TEST_F(KW_RandomPoolsTest, InvalidPoolIsReportedOnEveryDrawAndServedByTheDefaultPool)
{
	const FName Missing(TEXT("Missing"));
	const FString Expected = TEXT("Tried to use invalid random pool: \"Missing\"");
	// Copied before the first draw, so its outputs predict what the default pool will return.
	FKW_UnrealXoshiroContainer Shadow = *Subsystem().GetPools().Find(NAME_None);

	const float First = UKW_RandomUtils::KW_GetRandomFloat(Missing);
	EXPECT_EQ(First, UKW_RandomUtils::ToUnitFloat(Shadow.Next()));
	EXPECT_EQ(FMessageLogTestHooks::CountMessages(FName(TEXT("PIE")), EMessageSeverity::Error, Expected), 1);

	// The result does not matter here. The draw still has to use one output of the default pool,
	// which the shadow's extra step mirrors.
	UKW_RandomUtils::KW_GetRandomBool(Missing, 0.5f);
	Shadow.Next();
	EXPECT_EQ(FMessageLogTestHooks::CountMessages(FName(TEXT("PIE")), EMessageSeverity::Error, Expected), 2);
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(NAME_None), Shadow));
	// Falling back must not create a pool under the unknown name, or later draws would stop being
	// reported.
	EXPECT_FALSE(Subsystem().GetPools().Contains(Missing));

	// An FName stores its number one above the suffix it displays, so number 3 reads as Pool_2.
	// The report has to use the displayed name.
	UKW_RandomUtils::KW_GetRandomFloat(FName(TEXT("Pool"), 3));
	EXPECT_EQ(FMessageLogTestHooks::CountMessages(FName(TEXT("PIE")), EMessageSeverity::Error,
												  TEXT("Tried to use invalid random pool: \"Pool_2\"")),
			  1);
}

TEST_F(KW_RandomPoolsTest, DrawsAdvanceOnlyTheirOwnPoolOneStepEach)
{
	FKW_UnrealXoshiroContainer Shadow = *Subsystem().GetPools().Find(NAME_None);
	const float Min = -4.0f;
	const float Max = 12.0f;
	const float InRange = UKW_RandomUtils::KW_GetRandomFloatInRange(NAME_None, Min, Max);
	// The comparison is exact, so the operations are repeated in the same order. A unit draw of
	// 0.5 would give 0.5 x 16 - 4 = 4.
	EXPECT_EQ(InRange, (UKW_RandomUtils::ToUnitFloat(Shadow.Next()) * (Max - Min)) + Min);
	const bool bDrawn = UKW_RandomUtils::KW_GetRandomBool(NAME_None, 0.25f);
	EXPECT_EQ(bDrawn, 0.25f >= UKW_RandomUtils::ToUnitFloat(Shadow.Next()));
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(NAME_None), Shadow));
	EXPECT_EQ(FMessageLogTestHooks::Num(), 0);
}

// A pool state whose next output is Output: with State[0] zero the
// generator returns State[3] rotated left by 7.
void SetNextOutput(FKW_UnrealXoshiroContainer& Pool, uint32 Output)
{
	// Rotating right by 7 cancels the generator's left rotation: Output 0x80000000 is stored as
	// 0x01000000 and comes back as 0x80000000. The state is prepared for one draw only, so it has
	// to be set again before the next.
	Pool.State = {0u, 0u, 0u, (Output >> 7) | (Output << 25)};
}

// The bool draw accepts a unit draw equal to the weight: weight 0.5 accepts
// the draws k / 2^24 for k <= 2^23 exactly, through the draw itself.
TEST_F(KW_RandomPoolsTest, BoolDrawAcceptsADrawEqualToTheWeight)
{
	// A reference into the subsystem, not a copy: writing to it decides what the next draw through
	// UKW_RandomUtils returns.
	FKW_UnrealXoshiroContainer& Pool = Subsystem().GetPool(NAME_None);
	// The values are both ends of the 24-bit range and the three around 2^23, where the answer
	// flips from true to false.
	for (const uint32 K : {0u, (1u << 23) - 1, 1u << 23, (1u << 23) + 1, (1u << 24) - 1})
	{
		// The low 8 bits are discarded by the unit conversion, so both settings must give the same
		// answer.
		for (const uint32 LowBits : {0x00u, 0xFFu})
		{
			SetNextOutput(Pool, (K << 8) | LowBits);
			EXPECT_EQ(UKW_RandomUtils::KW_GetRandomBool(NAME_None, 0.5f), K <= (1u << 23)) << K << " " << LowBits;
		}
	}
	// 1 << 31 is a unit draw of exactly 0.5, and the weight is the next float below it, so the
	// smallest possible step under equality already rejects.
	SetNextOutput(Pool, 1u << 31);
	EXPECT_FALSE(UKW_RandomUtils::KW_GetRandomBool(NAME_None, std::nextafter(0.5f, 0.0f)));
	SetNextOutput(Pool, 0u);
	EXPECT_TRUE(UKW_RandomUtils::KW_GetRandomBool(NAME_None, 0.0f)) << "weight 0 still accepts a zero draw";
}

TEST_F(KW_RandomPoolsTest, DrawBoundaries)
{
	for (int32 Draw = 0; Draw < 2000; ++Draw)
	{
		EXPECT_TRUE(UKW_RandomUtils::KW_GetRandomBool(NAME_None, 1.0f));
		// Unit draws start at zero, so no draw is small enough for a negative weight.
		EXPECT_FALSE(UKW_RandomUtils::KW_GetRandomBool(NAME_None, -0.001f));
		// Comparisons with NaN are false, which makes such a weight reject instead of accept.
		EXPECT_FALSE(UKW_RandomUtils::KW_GetRandomBool(NAME_None, std::numeric_limits<float>::quiet_NaN()));
		EXPECT_EQ(UKW_RandomUtils::KW_GetRandomFloatInRange(NAME_None, 7.5f, 7.5f), 7.5f);
		// The bounds are not swapped. Max - Min is -8, so a unit draw u gives 10 - 8u: exactly 10
		// for a zero draw, and always above 2 because u stays below one.
		const float Reversed = UKW_RandomUtils::KW_GetRandomFloatInRange(NAME_None, 10.0f, 2.0f);
		EXPECT_LE(Reversed, 10.0f);
		EXPECT_GT(Reversed, 2.0f);
		const float Unit = UKW_RandomUtils::KW_GetRandomFloat(NAME_None);
		EXPECT_GE(Unit, 0.0f);
		EXPECT_LT(Unit, 1.0f);
	}
}

namespace
{
// Two pools with opposite flags and no None entry, so the subsystem has to add the default pool
// itself.
class KW_ConfiguredPoolsTest : public KW_RandomPoolsTest
{
protected:
	KW_ConfiguredPoolsTest()
		: KW_RandomPoolsTest(
			  TEXT("((\"A\",(bAutoRandomizeOnGameStart=True)),(\"B\",(bAutoRandomizeOnGameStart=False)))"))
	{
	}
};

// None is listed after another pool, so the default pool takes the second place in the seeding
// order instead of being appended.
class KW_PoolsListingNoneTest : public KW_RandomPoolsTest
{
protected:
	KW_PoolsListingNoneTest()
		: KW_RandomPoolsTest(
			  TEXT("((\"Drops\",(bAutoRandomizeOnGameStart=True)),(None,(bAutoRandomizeOnGameStart=True)))"))
	{
	}
};

class KW_EmptyPoolsTest : public KW_RandomPoolsTest
{
protected:
	KW_EmptyPoolsTest() : KW_RandomPoolsTest(TEXT("()")) {}
};
} // namespace

TEST_F(KW_ConfiguredPoolsTest, ConfigurationReplacesTheConstructorsMapAndSeedsWithARunningSum)
{
	const UKW_Settings* Settings = GetDefault<UKW_Settings>();
	ASSERT_EQ(Settings->RandomPools.Num(), 2);
	ASSERT_NE(Settings->RandomPools.Find(FName(TEXT("B"))), nullptr);
	EXPECT_FALSE(Settings->RandomPools.Find(FName(TEXT("B")))->bAutoRandomizeOnGameStart);
	// Configuration replaces the map instead of merging into it, so no None entry may be left in
	// the settings, although the subsystem still has that pool.
	EXPECT_FALSE(Settings->RandomPools.Contains(NAME_None));

	ResetWithSeed(77);
	const TArray<int32> Raw = RawDraws(77, 3);
	const uint64 Ticks = static_cast<uint64>(FixedTicks);
	const uint64 R1 = SeedPartFromRaw(Raw[0]);
	const uint64 R2 = SeedPartFromRaw(Raw[1]);
	const uint64 R3 = SeedPartFromRaw(Raw[2]);

	// The order is checked because the seeds depend on it: a pool's seed includes the draws of the
	// pools before it.
	TArray<FName> Order;
	Subsystem().GetPools().GenerateKeyArray(Order);
	EXPECT_EQ(Order, (TArray<FName>{FName(TEXT("A")), FName(TEXT("B")), NAME_None}));
	// A gets R1, B gets R1 + R2, and the default pool, added last, gets all three, each with the
	// ticks on top. B is seeded although its flag is false, so an explicit reset does not look at
	// bAutoRandomizeOnGameStart.
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(FName(TEXT("A"))), FKW_UnrealXoshiroContainer(R1 + Ticks)));
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(FName(TEXT("B"))), FKW_UnrealXoshiroContainer(R1 + R2 + Ticks)));
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(NAME_None), FKW_UnrealXoshiroContainer(Ticks + R3 + R1 + R2)));
}

TEST_F(KW_PoolsListingNoneTest, ListedDefaultPoolGetsNoExtraPool)
{
	ResetWithSeed(3);
	const TArray<int32> Raw = RawDraws(3, 2);
	const uint64 Ticks = static_cast<uint64>(FixedTicks);
	EXPECT_EQ(Subsystem().GetPools().Num(), 2);
	// None comes second in the list, so its seed holds both draws.
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(NAME_None),
						  FKW_UnrealXoshiroContainer(SeedPartFromRaw(Raw[0]) + SeedPartFromRaw(Raw[1]) + Ticks)));
	const int32 NextDraw = std::rand() & 0x7FFF;
	EXPECT_EQ(NextDraw, RawDraws(3, 3)[2]) << "the reset drew exactly two values";
}

TEST_F(KW_EmptyPoolsTest, NoConfiguredPoolStillLeavesTheDefaultPool)
{
	EXPECT_EQ(GetDefault<UKW_Settings>()->RandomPools.Num(), 0);
	ResetWithSeed(11);
	const TArray<int32> Raw = RawDraws(11, 1);
	ASSERT_EQ(Subsystem().GetPools().Num(), 1);
	EXPECT_TRUE(SameState(*Subsystem().GetPools().Find(NAME_None),
						  FKW_UnrealXoshiroContainer(static_cast<uint64>(FixedTicks) + SeedPartFromRaw(Raw[0]))));
	// An unknown pool is served by the default one.
	FKW_UnrealXoshiroContainer Shadow = *Subsystem().GetPools().Find(NAME_None);
	EXPECT_EQ(UKW_RandomUtils::KW_GetRandomFloat(FName(TEXT("Drops"))), UKW_RandomUtils::ToUnitFloat(Shadow.Next()));
	EXPECT_EQ(FMessageLogTestHooks::Num(FName(TEXT("PIE"))), 1);
}

TEST_F(KW_ConfiguredPoolsTest, AlternatingDrawsAdvanceEachPoolInPlaceAcrossResets)
{
	// The first round draws from the pools as the engine's start left them, the second from those
	// the reset at the end of the first round seeded. A draw that held on to old pool state would
	// fail in the second.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		// Copied anew in each round, because the reset makes earlier shadows useless. One shadow
		// per pool shows that drawing from A leaves B alone, and the other way round.
		FKW_UnrealXoshiroContainer ShadowA = *Subsystem().GetPools().Find(FName(TEXT("A")));
		FKW_UnrealXoshiroContainer ShadowB = *Subsystem().GetPools().Find(FName(TEXT("B")));
		for (int32 Draw = 0; Draw < 5; ++Draw)
		{
			EXPECT_EQ(UKW_RandomUtils::KW_GetRandomFloat(FName(TEXT("A"))),
					  UKW_RandomUtils::ToUnitFloat(ShadowA.Next()));
			EXPECT_EQ(UKW_RandomUtils::KW_GetRandomFloat(FName(TEXT("b"))),
					  UKW_RandomUtils::ToUnitFloat(ShadowB.Next()))
				<< "pool names ignore case";
		}
		ResetWithSeed(100 + Round);
	}
	EXPECT_EQ(FMessageLogTestHooks::Num(), 0);
}

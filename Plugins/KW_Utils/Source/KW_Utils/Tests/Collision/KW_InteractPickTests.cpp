/*
 * Checks how UKW_BPHelpers::PickInteractHit chooses one interact hit while visibility hits may
 * block it, and how CompareInteractHits orders two candidates. Hits are built by hand around bare
 * actors, so no trace runs and no world is started; what matters is the distance, the blocking
 * flag and the "LowPri" tag, which sorts a hit first. A table drives the ordinary rules, and
 * separate tests cover dead actors, NaN distances and the comparison itself. The fixture owns the
 * test engine, which must exist before an actor is created.
 */
#include "GameFramework/Actor.h"
#include "KW_BPHelpers.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
class KW_InteractPickTest : public testing::Test
{
protected:
	AActor* MakeActor(bool bLowPri)
	{
		AActor* const Actor = NewObject<AActor>();
		if (bLowPri)
		{
			Actor->Tags.Add(TEXT("LowPri"));
		}
		return Actor;
	}

	static FHitResult MakeHit(AActor* Actor, float Distance, bool bBlocking)
	{
		FHitResult Hit;
		// The hit's Actor is a weak pointer, so a hit does not keep its actor alive.
		// DestroyedActorsSortAsUntagged depends on this.
		Hit.Actor = Actor;
		Hit.Distance = Distance;
		Hit.bBlockingHit = bBlocking;
		return Hit;
	}

	FTestEngine Engine;
};

struct FPickCase
{
	const char* Name;
	// Interact and visibility hits: distance, blocking, "LowPri"-tagged.
	std::vector<std::tuple<float, bool, bool>> Interact;
	std::vector<std::tuple<float, bool, bool>> Visibility;
	// The largest distance by which the hit may lie behind the blocker, inclusive: 300 - 250 = 50
	// passes with 50 and fails with 40.
	float InteractThroughDistance;
	bool bExpected;
	// Read only when bExpected is true; the rejected rows hold 0 as a filler.
	float ExpectedDistance; // of the selected hit
};

// A blocker matters only if it sorts ahead of the hit. An untagged blocker at 100 therefore cannot
// reject a tagged hit at 500, while a tagged one does, as 500 - 100 = 400 exceeds 50. A tagged
// blocker at 400 sorts ahead of an untagged hit at 100, but 100 - 400 is negative and within any
// reach of 0 or more.
const FPickCase PickCases[] = {
	{"ThroughWallWithinReach", {{300.f, true, false}}, {{250.f, true, false}}, 50.f, true, 300.f},
	{"ThroughWallBeyondReach", {{300.f, true, false}}, {{250.f, true, false}}, 40.f, false, 0.f},
	{"LowPriBeatsNearerUntagged", {{200.f, true, false}, {500.f, true, true}}, {}, 0.f, true, 500.f},
	{"UntaggedBlockerNeverCountsAgainstLowPri",
	 {{200.f, true, false}, {500.f, true, true}},
	 {{100.f, true, false}},
	 0.f,
	 true,
	 500.f},
	{"TaggedBlockerInFrontRejectsLowPri", {{500.f, true, true}}, {{100.f, true, true}}, 50.f, false, 0.f},
	{"TaggedFarBlockerStillSortsFirst", {{100.f, true, false}}, {{400.f, true, true}}, 0.f, true, 100.f},
	{"NonBlockingVisibilityIsNoBlocker", {{300.f, false, false}}, {{100.f, false, false}}, 0.f, true, 300.f},
	{"OnlyTheFirstInteractHitIsConsidered",
	 {{300.f, true, false}, {320.f, true, false}},
	 {{250.f, true, false}},
	 10.f,
	 false,
	 0.f},
	{"NoInteractHits", {}, {{100.f, true, false}}, 1000.f, false, 0.f},
};

class KW_InteractPickCaseTest : public KW_InteractPickTest, public testing::WithParamInterface<FPickCase>
{
};

TEST_P(KW_InteractPickCaseTest, PicksByTagThenDistanceWithinTheReachBehindBlockers)
{
	const FPickCase& Case = GetParam();
	const auto Build = [this](const std::vector<std::tuple<float, bool, bool>>& Specs)
	{
		TArray<FHitResult> Hits;
		for (const auto& [Distance, bBlocking, bLowPri] : Specs)
		{
			Hits.Add(MakeHit(MakeActor(bLowPri), Distance, bBlocking));
		}
		return Hits;
	};
	// The distance of -1 is a marker no row uses, so the last check can tell that a rejected pick
	// left Selected untouched.
	FHitResult Selected = MakeHit(nullptr, -1.f, false);
	const bool bPicked = UKW_BPHelpers::PickInteractHit(Build(Case.Interact), Build(Case.Visibility),
														Case.InteractThroughDistance, Selected);
	EXPECT_EQ(bPicked, Case.bExpected);
	EXPECT_EQ(Selected.Distance, Case.bExpected ? Case.ExpectedDistance : -1.f);
}

// The row name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(KW_Utils, KW_InteractPickCaseTest, testing::ValuesIn(PickCases),
						 [](const testing::TestParamInfo<FPickCase>& Info) { return std::string(Info.param.Name); });

TEST_F(KW_InteractPickTest, DestroyedActorsSortAsUntagged)
{
	// A "LowPri" actor behind an untagged one goes first only while it lives.
	enum class EFate
	{
		Alive,
		Dying,
		Collected
	};
	struct FCase
	{
		const char* What;
		EFate Fate;
		float ExpectedDistance;
	};
	for (const FCase& Case : {FCase{"alive", EFate::Alive, 300.f}, FCase{"marked for destruction", EFate::Dying, 200.f},
							  FCase{"collected", EFate::Collected, 200.f}})
	{
		AActor* const Tagged = MakeActor(true);
		// Built while Tagged is still alive, so the hits hold the actor before its fate is
		// applied. The untagged hit is nearer, so 300 can win only through the tag.
		const TArray<FHitResult> Interact = {MakeHit(MakeActor(false), 200.f, true), MakeHit(Tagged, 300.f, true)};
		if (Case.Fate != EFate::Alive)
		{
			Tagged->MarkPendingKill();
		}
		if (Case.Fate == EFate::Collected)
		{
			// Tagged may dangle from here on; the checks below read only the distance.
			Engine.CollectGarbage();
		}
		FHitResult Selected;
		ASSERT_TRUE(UKW_BPHelpers::PickInteractHit(Interact, {}, 0.f, Selected)) << Case.What;
		EXPECT_EQ(Selected.Distance, Case.ExpectedDistance) << Case.What;
	}
}

TEST_F(KW_InteractPickTest, NaNDistancesNeverCrashAndPickACandidate)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	TArray<FHitResult> Interact;
	TArray<FHitResult> Visibility;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// Mixes tags and NaN at different strides: interact hits at multiples of 6 are both tagged
		// and NaN, those at other multiples of 3 are tagged with a real distance. Visibility hits
		// use 5 and 4 instead.
		Interact.Add(MakeHit(MakeActor(Index % 3 == 0), Index % 2 == 0 ? NaN : float(Index * 10), true));
		Visibility.Add(MakeHit(MakeActor(Index % 5 == 0), Index % 4 == 0 ? NaN : float(Index * 7), true));
	}
	FHitResult Selected = MakeHit(nullptr, -1.f, false);
	const bool bPicked = UKW_BPHelpers::PickInteractHit(Interact, Visibility, 0.f, Selected);
	// Either answer is accepted here, because NaN leaves the order undefined; only a pick that is
	// not one of the inputs fails.
	if (bPicked)
	{
		bool bIsCandidate = false;
		for (const FHitResult& Hit : Interact)
		{
			// Compares actors, not distances: each hit has its own actor, while a NaN distance
			// would not even equal itself.
			bIsCandidate |= Hit.GetActor() == Selected.GetActor();
		}
		EXPECT_TRUE(bIsCandidate);
	}
	// The blocker distance being NaN selects: a NaN difference is not greater than the reach.
	FHitResult NaNSelected;
	EXPECT_TRUE(UKW_BPHelpers::PickInteractHit({MakeHit(MakeActor(false), 300.f, true)},
											   {MakeHit(MakeActor(false), NaN, true)}, 0.f, NaNSelected));
	EXPECT_EQ(NaNSelected.Distance, 300.f);
}

TEST_F(KW_InteractPickTest, CompareOrdersTagFirstThenDistanceAndAnswersTrueForNaN)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const FKW_InteractCandidate Near{MakeHit(MakeActor(false), 10.f, true), true};
	const FKW_InteractCandidate Far{MakeHit(MakeActor(false), 90.f, true), true};
	// Far behind Near, 500 against 10, so it can come first only if the tag outweighs the
	// distance.
	const FKW_InteractCandidate Tagged{MakeHit(MakeActor(true), 500.f, true), false};
	const FKW_InteractCandidate Unknown{MakeHit(MakeActor(false), NaN, true), true};
	EXPECT_TRUE(UKW_BPHelpers::CompareInteractHits(Near, Far));
	EXPECT_FALSE(UKW_BPHelpers::CompareInteractHits(Far, Near));
	EXPECT_TRUE(UKW_BPHelpers::CompareInteractHits(Tagged, Near));
	EXPECT_FALSE(UKW_BPHelpers::CompareInteractHits(Near, Tagged));
	// With NaN the answer is true in both directions, so the comparison is no strict ordering and
	// a sort using it must tolerate contradictory answers.
	EXPECT_TRUE(UKW_BPHelpers::CompareInteractHits(Unknown, Near));
	EXPECT_TRUE(UKW_BPHelpers::CompareInteractHits(Near, Unknown));
	EXPECT_FALSE(UKW_BPHelpers::CompareInteractHits(Near, Near));
}
} // namespace

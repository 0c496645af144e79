// Paths made by FNavigationPath::MakeRecycled reuse the memory of released
// ones; what a holder sees must stay that of a new path made by MakeShared.
#include "Components/SceneComponent.h"
#include "HeapAllocationCount.h"
#include "NavigationTestFixture.h"

namespace
{
/** A path with everything a path can carry set, as a follower leaves it. */
void FillPath(FNavigationPath& Path, AActor& Goal, int32 NumPoints)
{
	// Point Index lies at X = 100 * Index, so three points stand at 0, 100 and 200.
	for (int32 Index = 0; Index < NumPoints; ++Index)
	{
		Path.GetPathPoints().Emplace(FVector(100.0f * float(Index), 0.0f, 0.0f), uint64(Index + 1), 7u);
	}
	Path.SetGoalActorObservation(Goal, 50.0f);
	Path.SetIsPartial(true);
	// These two calls disturb the states that ExpectNewPath reads through IsReady and IsUpToDate.
	Path.MarkReady();
	Path.Invalidate();
	Path.SetQuerier(&Goal);
}

// Lists what a path without history must show; What is added to each failure to tell which path it
// was.
void ExpectNewPath(const FNavigationPath& Path, const char* What)
{
	EXPECT_EQ(Path.GetPathPoints().Num(), 0) << What;
	EXPECT_FALSE(Path.IsReady()) << What;
	EXPECT_TRUE(Path.IsUpToDate()) << What;
	EXPECT_FALSE(Path.IsPartial()) << What;
	EXPECT_EQ(Path.GetGoalActor(), nullptr) << What;
	EXPECT_EQ(Path.GetGoalActorLastLocation(), FVector::ZeroVector) << What;
	EXPECT_FALSE(Path.HasGoalActorMovedTooFar()) << What;
	EXPECT_EQ(Path.GetNavigationDataUsed(), nullptr) << What;
	EXPECT_EQ(Path.GetQuerier(), nullptr) << What;
}

TEST_F(FNavigationTest, ARecycledPathStartsAsANewPathWhateverTheReleasedOneHeld)
{
	AActor* const Goal = Engine.SpawnActor<AActor>();
	// An actor's location is that of its root component, so the component has to be there before
	// the location is set.
	Goal->SetRootComponent(NewObject<USceneComponent>(Goal));
	Goal->SetActorLocation(FVector(10.0f, 20.0f, 30.0f));
	ExpectNewPath(*FNavigationPath::MakeRecycled(), "first made");
	// The counts rise and then fall, so a short path of 2 points also follows a long one of 40.
	for (const int32 NumPoints : {1, 3, 40, 2})
	{
		FNavPathSharedPtr Released = FNavigationPath::MakeRecycled();
		FillPath(*Released, *Goal, NumPoints);
		// Released is the only holder, so this gives the path up before the next one is asked for.
		Released.Reset();
		const FNavPathSharedRef Made = FNavigationPath::MakeRecycled();
		ExpectNewPath(*Made, "made after a released path");
		// Num is 0 here while Max, the capacity, is not: the points are gone but their storage
		// stays.
		EXPECT_GE(Made->GetPathPoints().Max(), 1) << "it has the released path's point storage";
		EXPECT_TRUE(Made.IsUnique());
	}
}

TEST(RecycledNavigationPath, APathStillHeldIsNeverGivenOutAndAWeakPointerToAReleasedOneExpires)
{
	FNavPathSharedPtr Held = FNavigationPath::MakeRecycled();
	Held->GetPathPoints().Emplace(FVector(1.0f, 2.0f, 3.0f));
	const FNavPathSharedPtr SecondHolder = Held;
	// SecondHolder still shares the path, so this must not make it available for reuse.
	Held.Reset();
	const FNavPathSharedRef Other = FNavigationPath::MakeRecycled();
	EXPECT_NE(&Other.Get(), SecondHolder.Get());
	ASSERT_EQ(SecondHolder->GetPathPoints().Num(), 1) << "a path is kept while anyone holds it";
	EXPECT_EQ(SecondHolder->GetPathPoints()[0].Location, FVector(1.0f, 2.0f, 3.0f));

	TWeakPtr<FNavigationPath> Weak;
	{
		// The only strong reference ends with this block, while Weak lives on.
		const FNavPathSharedRef Released = FNavigationPath::MakeRecycled();
		Released->GetPathPoints().Emplace(FVector(4.0f, 5.0f, 6.0f));
		Weak = Released;
	}
	EXPECT_FALSE(Weak.IsValid()) << "a released path is gone for its weak pointers";
	const FNavPathSharedRef Next = FNavigationPath::MakeRecycled();
	EXPECT_FALSE(Weak.IsValid()) << "even once its memory holds the next path";
	EXPECT_EQ(Weak.Pin(), nullptr);
}

TEST(RecycledNavigationPath, PathsMadeAsOftenAsOthersAreReleasedAllocateNothing)
{
	TArray<FNavPathSharedPtr> Live;
	Live.SetNum(8);
	const auto Turn = [&Live](int32 Round)
	{
		// Paths of varying lengths, released in another order than they were made.
		const int32 Slot = (Round * 5) % Live.Num();
		// 5 and 8 share no factor, so eight rounds visit every slot once: 0, 5, 2, 7, 4, 1, 6, 3.
		// The new path is made before the assignment releases the slot's old one, so for a moment
		// nine paths are alive.
		Live[Slot] = FNavigationPath::MakeRecycled();
		TArray<FNavPathPoint>& Points = Live[Slot]->GetPathPoints();
		const int32 NumPoints = 2 + Round % 4;
		Points.Reserve(NumPoints);
		for (int32 Index = 0; Index < NumPoints; ++Index)
		{
			Points.Emplace(FVector(float(Index), float(Round), 0.0f));
		}
	};
	// Warm-up: these rounds fill the slots and let the reused storage grow, and their allocations
	// are not counted.
	for (int32 Round = 0; Round < 64; ++Round)
	{
		Turn(Round);
	}
	const int64 Before = GetThreadAllocationCount();
	for (int32 Round = 64; Round < 512; ++Round)
	{
		Turn(Round);
	}
	EXPECT_EQ(GetThreadAllocationCount() - Before, 0);
}
} // namespace

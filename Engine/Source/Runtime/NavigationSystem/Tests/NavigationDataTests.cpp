/*
 * Tests how the system chooses among the navigation data of several agents, how it announces its
 * first data, and how a path measures itself and watches its goal. The agent tests share a fixture
 * that builds three meshes over one floor, so choosing by size can be checked by name and by the
 * paths that result. The last tests make paths by hand from a few points, which keeps their
 * lengths and distances exact.
 */
#include "Components/SceneComponent.h"
#include "NavigationTestFixture.h"

namespace
{
FNavDataConfig Agent(const TCHAR* Name, float Radius, float Height)
{
	FNavDataConfig Config;
	Config.Name = FName(Name);
	Config.AgentRadius = Radius;
	Config.AgentHeight = Height;
	return Config;
}

// A height left at -1 counts as unset and fits any agent, so a test can choose by radius alone.
FNavAgentProperties Props(float Radius, float Height = -1.0f)
{
	FNavAgentProperties Properties;
	Properties.AgentRadius = Radius;
	Properties.AgentHeight = Height;
	return Properties;
}

class FNavDataSetTest : public FNavigationTest
{
protected:
	// The agents have to be set before Build, which makes one navigation data for each. Default
	// comes first and so is also the fallback when no agent fits.
	FNavDataSetTest()
	{
		SpawnTestFloor(*World, FVector2D(-500.0f, -500.0f), FVector2D(500.0f, 500.0f));
		NavSys->SupportedAgents = {Agent(TEXT("Default"), 34.0f, 144.0f), Agent(TEXT("Small"), 20.0f, 100.0f),
								   Agent(TEXT("Large"), 80.0f, 200.0f)};
		NavSys->Build();
	}

	// Turns null into NAME_None, so a failed lookup shows up as a wrong name instead of a crash.
	FName NameOf(const ANavigationData* NavData) const { return NavData != nullptr ? NavData->GetConfig().Name : NAME_None; }
};

TEST_F(FNavDataSetTest, EveryAgentGetsItsOwnDataAndTheBestFitIsChosen)
{
	ASSERT_EQ(NavSys->NavDataSet.Num(), 3);
	struct FCase
	{
		float Radius;
		float Height;
		const TCHAR* Expected;
	};
	// An agent fits when it is at least as wide and as tall as asked, and the smallest that fits
	// wins. Radius 21 is too wide for Small (20), so Default (34) is chosen. Height 150 is too
	// tall for Small (100) and Default (144), which leaves Large (200). Radius 200 exceeds them
	// all and falls back to Default.
	const FCase Cases[] = {
		{10.0f, 50.0f, TEXT("Small")},	  {20.0f, 100.0f, TEXT("Small")}, {30.0f, -1.0f, TEXT("Default")},
		{21.0f, 90.0f, TEXT("Default")}, {20.0f, 150.0f, TEXT("Large")}, {50.0f, 150.0f, TEXT("Large")},
		{-1.0f, -1.0f, TEXT("Small")},	  {200.0f, 100.0f, TEXT("Default")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(NameOf(NavSys->GetNavDataForProps(Props(Case.Radius, Case.Height))), FName(Case.Expected))
			<< "radius " << Case.Radius << ", height " << Case.Height << " (nothing fits: the default)";
	}
	// The invalid location turns off the test against the data's bounds, so the choice is by size,
	// as above.
	EXPECT_EQ(NameOf(NavSys->GetNavDataForProps(Props(30.0f), FNavigationSystem::InvalidLocation, FVector::ZeroVector)),
			  FName(TEXT("Default")));
	EXPECT_EQ(NameOf(NavSys->GetNavDataForAgentName(TEXT("Large"))), FName(TEXT("Large")));
	EXPECT_EQ(NavSys->GetNavDataForAgentName(TEXT("Nobody")), nullptr);
	EXPECT_EQ(NameOf(NavSys->GetDefaultNavDataInstance()), FName(TEXT("Default")));
}

// The query names no navigation data, so the agent properties passed beside it decide which mesh
// is searched.
TEST_F(FNavDataSetTest, AgentsFindPathsOnTheirOwnMeshes)
{
	FPathFindingQuery Query;
	Query.StartLocation = FVector(-400.0f, 0.0f, 0.0f);
	Query.EndLocation = FVector(400.0f, 0.0f, 0.0f);
	const FPathFindingResult Large = NavSys->FindPathSync(Props(80.0f), Query);
	ASSERT_TRUE(Large.IsSuccessful());
	EXPECT_EQ(NameOf(Large.Path->GetNavigationDataUsed()), FName(TEXT("Large")));
	EXPECT_GT(Large.Path->GetStartLocation().X, -500.0f + 75.0f) << "the wide agent keeps farther from the edge";
	const FPathFindingResult Small = NavSys->FindPathSync(Props(10.0f), Query);
	ASSERT_TRUE(Small.IsSuccessful());
	EXPECT_EQ(NameOf(Small.Path->GetNavigationDataUsed()), FName(TEXT("Small")));
	// The small agent's start stays at about X -400 as asked, instead of being moved inwards.
	EXPECT_LT(Small.Path->GetStartLocation().X, -400.0f + 1.0f);
}

// After Small is gone, radius 10 gets Default, the smallest agent left that fits. The old pointer
// is just compared with the set's entries, not followed.
TEST_F(FNavDataSetTest, DestroyedDataLeavesTheSet)
{
	ANavigationData* const Small = NavSys->GetNavDataForAgentName(TEXT("Small"));
	ASSERT_NE(Small, nullptr);
	Small->Destroy();
	EXPECT_EQ(NavSys->GetNavDataForAgentName(TEXT("Small")), nullptr);
	EXPECT_FALSE(NavSys->NavDataSet.Contains(Small));
	EXPECT_EQ(NameOf(NavSys->GetNavDataForProps(Props(10.0f))), FName(TEXT("Default")));
}

/** Waits for the navigation system as a path-following component does. */
struct FInitListener
{
	// Can unbind itself while the broadcast that calls it is still running, the case in which a
	// delegate's list changes under its own loop.
	void OnInitDone()
	{
		++Calls;
		if (bLeaveOnCall)
		{
			NavSys->OnNavigationInitDone.RemoveAll(this);
		}
	}
	UNavigationSystemV1* NavSys = nullptr;
	int32 Calls = 0;
	bool bLeaveOnCall = false;
};

TEST_F(FNavigationTest, ComponentsWaitingForNavigationHearOnceWhenDataFirstExists)
{
	FInitListener Leaving{NavSys, 0, true};
	FInitListener Staying{NavSys, 0, false};
	// AddRaw keeps a plain pointer and does not track the listener's life. Both must be unbound
	// before they go out of scope: Leaving does it in its callback, Staying on the test's last
	// line.
	NavSys->OnNavigationInitDone.AddRaw(&Leaving, &FInitListener::OnInitDone);
	NavSys->OnNavigationInitDone.AddRaw(&Staying, &FInitListener::OnInitDone);
	// This build finds no geometry and makes no data, so the one broadcast is not used up. The
	// next build sends it, and the one after that must stay silent.
	NavSys->Build();
	EXPECT_EQ(Leaving.Calls, 0) << "an empty world builds no data";
	SpawnTestFloor(*World, FVector2D(-500.0f, -500.0f), FVector2D(500.0f, 500.0f));
	NavSys->Build();
	NavSys->Build();
	EXPECT_EQ(Leaving.Calls, 1);
	EXPECT_EQ(Staying.Calls, 1) << "a listener removed during the broadcast does not stop the others";
	NavSys->OnNavigationInitDone.RemoveAll(&Staying);
}

// One call of GetLengthFromPosition: a position, the index of the next path point and the length
// expected.
struct FLengthCase
{
	const char* Name;
	FVector From;
	uint32 NextIndex;
	float Expected;
};

// The path has two legs, 300 along X and 400 along Y, 700 in all. From halfway along the first leg
// it is 150 + 400 = 550. From (300, -100) to the last point it is 500, with nothing left to add.
TEST(NavigationPath, LengthFromAPositionRunsStraightToTheNextPointThenAlongThePath)
{
	const FNavigationPath Path({FNavPathPoint(FVector(0.0f, 0.0f, 0.0f)), FNavPathPoint(FVector(300.0f, 0.0f, 0.0f)),
								FNavPathPoint(FVector(300.0f, 400.0f, 0.0f))});
	const FLengthCase Cases[] = {
		{"from the first point", FVector(0.0f, 0.0f, 0.0f), 1, 700.0f},
		{"from the first point, counting it", FVector(0.0f, 0.0f, 0.0f), 0, 700.0f},
		{"halfway along the first segment", FVector(150.0f, 0.0f, 0.0f), 1, 550.0f},
		{"off the path", FVector(300.0f, -100.0f, 0.0f), 2, 500.0f},
		{"on the last point", FVector(300.0f, 400.0f, 0.0f), 2, 0.0f},
		{"past the last point", FVector(0.0f, 0.0f, 0.0f), 3, 0.0f},
	};
	for (const FLengthCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(Path.GetLengthFromPosition(Case.From, Case.NextIndex), Case.Expected) << Case.Name;
	}
	EXPECT_FLOAT_EQ(Path.GetLength(), 700.0f);
	EXPECT_TRUE(Path.IsValid());
	EXPECT_FALSE(FNavigationPath({FNavPathPoint(FVector::ZeroVector)}).IsValid()) << "a path needs two points";
	EXPECT_FALSE(FNavigationPath().IsValid());
	// Works on a copy, since Path is const. It keeps its points and just loses its up-to-date
	// mark, which is enough to make it invalid.
	FNavigationPath Stale = Path;
	Stale.Invalidate();
	EXPECT_FALSE(Stale.IsValid());
	EXPECT_EQ(FNavigationPath().GetEndLocation(), FNavigationSystem::InvalidLocation);
}

TEST_F(FNavigationTest, APathObservesItsGoalActorUntilItMovesPastTheTether)
{
	AActor* const Goal = Engine.SpawnActor<AActor>();
	// The root component holds the actor's location; the moves below need one.
	Goal->SetRootComponent(NewObject<USceneComponent>(Goal));
	FNavigationPath Path({FNavPathPoint(FVector::ZeroVector), FNavPathPoint(FVector(100.0f, 0.0f, 0.0f))});
	EXPECT_EQ(Path.GetGoalActor(), nullptr);
	// The tether is measured from where the goal stands now, the origin, and not from the path's
	// end at X 100. At X 40 it has moved 40, within the 50 allowed, though it is 60 from the
	// path's end; at X 60 it is past the tether.
	Path.SetGoalActorObservation(*Goal, 50.0f);
	EXPECT_EQ(Path.GetGoalActor(), Goal);
	Goal->SetActorLocation(FVector(40.0f, 0.0f, 0.0f));
	EXPECT_FALSE(Path.HasGoalActorMovedTooFar());
	Goal->SetActorLocation(FVector(60.0f, 0.0f, 0.0f));
	EXPECT_TRUE(Path.HasGoalActorMovedTooFar());
	Goal->Destroy();
	EXPECT_EQ(Path.GetGoalActor(), nullptr) << "the path does not keep its goal alive";
	EXPECT_FALSE(Path.HasGoalActorMovedTooFar());
}
} // namespace

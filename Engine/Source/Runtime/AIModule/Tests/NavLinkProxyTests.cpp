/*
 * Checks how agents cross the gap between two islands, through a proxy's plain links or its smart
 * link. The fixture leaves its proxy with no plain link and a smart link from X -250 to X 250, so
 * each test opens just the crossing it needs. Links are set up before the mesh is built, which
 * SpawnAgent does.
 */
#include "AITestFixture.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "NavLinkCustomComponent.h"
#include "Navigation/NavLinkProxy.h"

namespace
{
const FVector OnWest(-800.0f, 0.0f, 0.0f);
const FVector OnEast(800.0f, 0.0f, 0.0f);

class FNavLinkProxyTest : public FAITest
{
protected:
	FNavLinkProxyTest()
	{
		SpawnTestIslands(*World);
		Proxy = Engine.SpawnActor<ANavLinkProxy>(ANavLinkProxy::StaticClass(), FTransform(FVector::ZeroVector));
		// A new proxy comes with one plain link; dropping it keeps it from offering a second way
		// across.
		Proxy->PointLinks.Reset();
		Proxy->GetSmartLinkComp()->SetLinkData(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f),
											   ENavLinkDirection::BothWays);
	}

	ANavLinkProxy* Proxy = nullptr;
};

TEST_F(FNavLinkProxyTest, AProxyCarriesOnePlainLinkAndAnIrrelevantSmartLinkByDefault)
{
	const ANavLinkProxy* const Fresh = Engine.SpawnActor<ANavLinkProxy>(ANavLinkProxy::StaticClass());
	EXPECT_EQ(Fresh->PointLinks.Num(), 1);
	EXPECT_FALSE(Fresh->bSmartLinkIsRelevant);
	EXPECT_FALSE(Fresh->GetSmartLinkComp()->IsLinkNavigationRelevant());
	EXPECT_EQ(Fresh->GetSmartLinkComp()->GetOwner(), Fresh);

	NavSys->Build();
	FPathFindingQuery Query;
	Query.StartLocation = OnWest;
	Query.EndLocation = OnEast;
	// With partial paths allowed, a route ending at the western edge would count as success and
	// hide the missing link.
	Query.bAllowPartialPaths = false;
	EXPECT_FALSE(NavSys->FindPathSync(Query).IsSuccessful()) << "an irrelevant smart link is not in the mesh";
}

TEST_F(FNavLinkProxyTest, AnAgentWaitsAtTheSmartLinkUntilScriptsMoveItAcross)
{
	Proxy->bSmartLinkIsRelevant = true;
	// Registration is repeated so that the proxy takes up the changed flag before SpawnAgent
	// builds the mesh.
	Proxy->PostRegisterAllComponents();
	SpawnAgent(OnWest);

	TArray<FVector> Reached;
	OverrideInstanceEvent(Proxy, TEXT("ReceiveSmartLinkReached"),
						  [&Reached, this](ANavLinkProxy*, AActor* Who, const FVector& Destination)
						  {
							  EXPECT_EQ(Who, Agent);
							  Reached.Add(Destination);
						  });
	ASSERT_EQ(Controller()->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::RequestSuccessful);
	// Stops at the first event, or after 300 frames, which is 5 seconds.
	for (int32 Frame = 0; Frame < 300 && Reached.Num() == 0; ++Frame)
	{
		Engine.Tick();
	}
	ASSERT_EQ(Reached.Num(), 1);
	EXPECT_NEAR(Reached[0].X, 250.0f, 35.0f);
	EXPECT_NEAR(Feet().X, -250.0f, 40.0f) << "it walked to the link's start";
	EXPECT_EQ(Controller()->GetMoveStatus(), EPathFollowingStatus::Paused);
	EXPECT_TRUE(Proxy->HasMovingAgents());
	const FVector Waiting = Feet();
	Engine.Advance(0.5f);
	EXPECT_TRUE(Feet().Equals(Waiting, 0.01f)) << "the agent waits for the script";

	// The destination is a point on the ground, so 88 is added for the capsule's centre. The agent
	// is moved before resuming, so that the follower continues from the eastern side.
	Agent->SetActorLocation(Reached[0] + FVector(0.0f, 0.0f, 88.0f));
	Proxy->ResumePathFollowing(Agent);
	ASSERT_TRUE(RunUntilIdle(5.0f));
	EXPECT_EQ(Recorder->Completed.Last().Value, EPathFollowingResult::Success);
	EXPECT_LT(FVector::Dist2D(Feet(), OnEast), 35.0f);
	EXPECT_FALSE(Proxy->HasMovingAgents()) << "done with the link";
	EXPECT_EQ(Reached.Num(), 1);
}

TEST_F(FNavLinkProxyTest, TheSmartLinkOpensAndClosesThroughTheProxy)
{
	Proxy->bSmartLinkIsRelevant = true;
	Proxy->PostRegisterAllComponents();
	SpawnAgent(OnWest);
	// The link is switched after the build, and no rebuild is requested before either move.
	// Refusing partial paths turns a closed link into a failed request.
	Proxy->SetSmartLinkEnabled(false);
	EXPECT_FALSE(Proxy->IsSmartLinkEnabled());
	EXPECT_EQ(Controller()->MoveTo(FAIMoveRequest(OnEast).SetAllowPartialPath(false)).Code,
			  EPathFollowingRequestResult::Failed);
	Proxy->SetSmartLinkEnabled(true);
	EXPECT_EQ(Controller()->MoveTo(FAIMoveRequest(OnEast).SetAllowPartialPath(false)).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
}

TEST_F(FNavLinkProxyTest, PlainLinksAreWalkedAcrossWithoutStopping)
{
	// The smart link stays irrelevant here, so the plain link is the one that joins the islands.
	Proxy->PointLinks.Add(FNavigationLink(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f)));
	SpawnAgent(OnWest);
	ASSERT_EQ(Controller()->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_TRUE(RunUntilIdle(6.0f));
	EXPECT_EQ(Recorder->Completed.Last().Value, EPathFollowingResult::Success);
	EXPECT_LT(FVector::Dist2D(Feet(), OnEast), 35.0f);
}
} // namespace

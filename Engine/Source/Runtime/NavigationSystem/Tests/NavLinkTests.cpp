#include "Components/SceneComponent.h"
#include "NavLinkCustomComponent.h"
#include "NavLinkHostInterface.h"
#include "NavigationTestFixture.h"

/** An actor placing one smart link across the gap between the two islands. */
UCLASS()
class ATestSmartLinkActor : public AActor
{
	// Reflection lists the members by hand in the IMPLEMENT_UCLASS block further down, so a new
	// UPROPERTY here needs its entry there as well.
	DECLARE_UCLASS(ATestSmartLinkActor, AActor)
public:
	// Builds the link as a default subobject, so each spawned actor brings its own. The end points
	// are relative to the actor: spawned at the origin they are also the world points, X -250 on
	// the west island and X 250 on the east one.
	ATestSmartLinkActor()
	{
		SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		Link = CreateDefaultSubobject<UNavLinkCustomComponent>(TEXT("Link"));
		Link->SetLinkData(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f), ENavLinkDirection::BothWays);
	}

	UPROPERTY()
	UNavLinkCustomComponent* Link = nullptr;
};

IMPLEMENT_UCLASS(ATestSmartLinkActor, "/Script/NavigationSystemTests")
{
	Builder.Property(TEXT("Link"), &ATestSmartLinkActor::Link);
}

/** An actor holding plain links, as a link proxy does. */
UCLASS()
class ATestLinkHost : public AActor, public INavLinkHostInterface
{
	DECLARE_UCLASS(ATestLinkHost, AActor)
public:
	ATestLinkHost() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }

	// Appends to OutLink, so links gathered from other hosts stay in it. The result tells whether
	// this host has links, not whether OutLink holds some.
	bool GetNavigationLinksArray(TArray<FNavigationLink>& OutLink) const override
	{
		OutLink.Append(Links);
		return Links.Num() > 0;
	}

	// Filled by the test after spawning and before Build, which is when the links are gathered.
	// Positions are in the host's space.
	TArray<FNavigationLink> Links;
};

IMPLEMENT_UCLASS(ATestLinkHost, "/Script/NavigationSystemTests")
{
	// Puts the interface into the class's reflection data, next to the C++ inheritance above.
	Builder.Interface<INavLinkHostInterface>();
}

namespace
{
// The two ends differ in Y as well as X, so a path between them has to turn to reach a link at Y 0
// or Y 200.
const FVector OnWest(-800.0f, 100.0f, 0.0f);
const FVector OnEast(800.0f, -100.0f, 0.0f);

class FNavLinkTest : public FNavigationTest
{
protected:
	// Both islands stand before a test body runs, but nothing is built yet: each test places its
	// links first and then calls Build.
	FNavLinkTest() { SpawnTwoIslands(); }

	ATestSmartLinkActor* SpawnSmartLink()
	{
		return Engine.SpawnActor<ATestSmartLinkActor>(ATestSmartLinkActor::StaticClass(), FTransform(FVector::ZeroVector));
	}

	/** The index of the first point that starts a link; INDEX_NONE without one. */
	static int32 FindLinkStart(const FNavigationPath& Path)
	{
		// Masks the NavLink bit instead of comparing the whole value, since a point may carry
		// other bits of the flag set too.
		return Path.GetPathPoints().IndexOfByPredicate([](const FNavPathPoint& Point)
													   { return (Point.Flags & ENavPathPointFlag::NavLink) != 0; });
	}
};

// Follows one link through registration, lookup by id and a path in each direction. The id has to
// sit on the point where the link starts, because a follower reads it there to know that the next
// segment is a link.
TEST_F(FNavLinkTest, APathAcrossASmartLinkCarriesItsIdWhereTheLinkStarts)
{
	ATestSmartLinkActor* const LinkActor = SpawnSmartLink();
	NavSys->Build();
	const uint32 LinkId = LinkActor->Link->GetLinkId();
	EXPECT_NE(LinkId, 0u) << "registration gave the link an id";
	EXPECT_EQ(NavSys->GetCustomLink(LinkId), static_cast<INavLinkCustomInterface*>(LinkActor->Link));
	EXPECT_EQ(NavSys->GetCustomLink(LinkId)->GetLinkOwner()->GetOuter(), LinkActor) << "the link's owner lives in its actor";

	// With partial paths off, success means that the path really got to the other island; the same
	// holds for the queries in the tests below.
	const FPathFindingResult Result = FindPath(OnWest, OnEast, false);
	ASSERT_TRUE(Result.IsSuccessful());
	const int32 Start = FindLinkStart(*Result.Path);
	ASSERT_NE(Start, INDEX_NONE);
	const TArray<FNavPathPoint>& Points = Result.Path->GetPathPoints();
	// Guards the read of the landing point at Start + 1.
	ASSERT_LT(Start + 1, Points.Num());
	EXPECT_EQ(Points[Start].CustomLinkId, LinkId);
	EXPECT_NEAR(Points[Start].Location.X, -250.0f, 35.0f) << "the link starts on the west island";
	EXPECT_NEAR(Points[Start + 1].Location.X, 250.0f, 35.0f) << "and lands on the east one";
	// The landing point is checked here too: it must not repeat the id, or the link would seem to
	// start twice.
	for (int32 Index = 0; Index < Points.Num(); ++Index)
	{
		if (Index != Start)
		{
			EXPECT_EQ(Points[Index].CustomLinkId, 0u) << "point " << Index;
		}
	}

	const FPathFindingResult Back = FindPath(OnEast, OnWest, false);
	ASSERT_TRUE(Back.IsSuccessful()) << "the link goes both ways";
	const int32 BackStart = FindLinkStart(*Back.Path);
	ASSERT_NE(BackStart, INDEX_NONE);
	// On the way back the link is entered at its right end, so the starting point is now near X
	// 250.
	EXPECT_NEAR(Back.Path->GetPathPoints()[BackStart].Location.X, 250.0f, 35.0f);
}

// Between SetEnabled and the query there is neither a Build nor a tick, so the enabled state has
// to reach the built data directly. The second half disables the link before a Build, to show that
// remaking the mesh does not open it again.
TEST_F(FNavLinkTest, DisablingALinkClosesItAtOnce)
{
	ATestSmartLinkActor* const LinkActor = SpawnSmartLink();
	NavSys->Build();
	LinkActor->Link->SetEnabled(false);
	EXPECT_FALSE(FindPath(OnWest, OnEast, false).IsSuccessful());
	LinkActor->Link->SetEnabled(true);
	EXPECT_TRUE(FindPath(OnWest, OnEast, false).IsSuccessful());

	LinkActor->Link->SetEnabled(false);
	NavSys->Build();
	EXPECT_FALSE(FindPath(OnWest, OnEast, false).IsSuccessful()) << "a rebuild keeps it closed";
}

// Left is the first point given to SetLinkData, here X -250, so LeftToRight means west to east.
TEST_F(FNavLinkTest, OneWayLinksAreCrossedOneWayOnly)
{
	ATestSmartLinkActor* const LinkActor = SpawnSmartLink();
	LinkActor->Link->SetLinkData(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f),
								 ENavLinkDirection::LeftToRight);
	NavSys->Build();
	EXPECT_TRUE(FindPath(OnWest, OnEast, false).IsSuccessful());
	EXPECT_FALSE(FindPath(OnEast, OnWest, false).IsSuccessful());

	// The points stay the same and just the direction flips. Unlike the enabled state, this change
	// waits for the dirty area to be rebuilt, hence the tick before the queries.
	LinkActor->Link->SetLinkData(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f),
								 ENavLinkDirection::RightToLeft);
	Engine.Tick();
	EXPECT_FALSE(FindPath(OnWest, OnEast, false).IsSuccessful()) << "moved links take effect with the rebuild";
	EXPECT_TRUE(FindPath(OnEast, OnWest, false).IsSuccessful());
}

TEST_F(FNavLinkTest, APlainLinkJoinsTheMeshWithoutACustomId)
{
	// The host stands at Y 200 while its link is given at Y 0. A start found near Y 200 proves the
	// host's transform was applied; untransformed, it would be 200 units off, far outside the
	// tolerance of 35.
	ATestLinkHost* const Host =
		Engine.SpawnActor<ATestLinkHost>(ATestLinkHost::StaticClass(), FTransform(FVector(0.0f, 200.0f, 0.0f)));
	Host->Links.Add(FNavigationLink(FVector(-250.0f, 0.0f, 0.0f), FVector(250.0f, 0.0f, 0.0f)));
	NavSys->Build();
	const FPathFindingResult Result = FindPath(OnWest, OnEast, false);
	ASSERT_TRUE(Result.IsSuccessful());
	const int32 Start = FindLinkStart(*Result.Path);
	ASSERT_NE(Start, INDEX_NONE);
	EXPECT_EQ(Result.Path->GetPathPoints()[Start].CustomLinkId, 0u);
	EXPECT_NEAR(Result.Path->GetPathPoints()[Start].Location.Y, 200.0f, 35.0f) << "in the host's space";
}

// No Build is called here: ids are given out when a link registers, which happens on spawning.
TEST_F(FNavLinkTest, LinkIdsStayUniqueAndFollowTheirLinks)
{
	ATestSmartLinkActor* const First = SpawnSmartLink();
	ATestSmartLinkActor* const Second = SpawnSmartLink();
	EXPECT_NE(First->Link->GetLinkId(), 0u);
	EXPECT_NE(First->Link->GetLinkId(), Second->Link->GetLinkId());
	EXPECT_EQ(NavSys->GetNumCustomLinks(), 2);

	// A link given the id of another is moved to a fresh one when it registers.
	const uint32 Taken = First->Link->GetLinkId();
	Second->Link->SetLinkId(Taken);
	EXPECT_NE(Second->Link->GetLinkId(), Taken);
	EXPECT_EQ(NavSys->GetCustomLink(Taken), static_cast<INavLinkCustomInterface*>(First->Link));

	// Picks a free id above those in use. If the second link holds 3, it moves to 103, and the
	// next generated id has to be above 103 or it would one day collide.
	const uint32 Chosen = Second->Link->GetLinkId() + 100;
	Second->Link->SetLinkId(Chosen);
	EXPECT_EQ(Second->Link->GetLinkId(), Chosen);
	EXPECT_EQ(NavSys->GetCustomLink(Chosen), static_cast<INavLinkCustomInterface*>(Second->Link));
	EXPECT_GT(INavLinkCustomInterface::GetUniqueId(), Chosen) << "ids handed out later stay clear of it";

	Second->Destroy();
	EXPECT_EQ(NavSys->GetCustomLink(Chosen), nullptr) << "an unregistered link is gone";
	EXPECT_EQ(NavSys->GetNumCustomLinks(), 1);
	// Id 0 stands for no link, so looking it up finds nothing.
	EXPECT_EQ(NavSys->GetCustomLink(0), nullptr);
}

TEST_F(FNavLinkTest, LinksPlacedBeforeTheNavigationSystemAreFoundByTheBuild)
{
	// Without a navigation system in the world, the link spawned next has nowhere to register. The
	// new system therefore starts with none, and its Build has to search the world's actors.
	World->SetNavigationSystem(nullptr);
	ATestSmartLinkActor* const LinkActor = SpawnSmartLink();
	UNavigationSystemV1* const Fresh = UNavigationSystemV1::InitializeForWorld(*World);
	EXPECT_EQ(Fresh->GetNumCustomLinks(), 0);
	Fresh->Build();
	EXPECT_EQ(Fresh->GetCustomLink(LinkActor->Link->GetLinkId()), static_cast<INavLinkCustomInterface*>(LinkActor->Link));
	// Asks the new system directly. The query names no navigation data, so the default data is
	// used.
	FPathFindingQuery Query;
	Query.StartLocation = OnWest;
	Query.EndLocation = OnEast;
	Query.bAllowPartialPaths = false;
	EXPECT_TRUE(Fresh->FindPathSync(Query).IsSuccessful());
}
} // namespace

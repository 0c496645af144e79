/*
 * Drives enemies over small navigation meshes to check path following, the reservation of jump
 * links and the choice of navigation data. A move that succeeds reserves the links on its path.
 * Finishing a link or the move releases them, and a timer then clears the link's ReservedBy. Some
 * tests tick the whole world, while the path following tests call FollowPathSegment themselves to
 * control the frame time and catch the resulting move in a delegate. Geometry has to be in place
 * before the mesh is built, and the mesh before a move is ordered. The last test compares the
 * registered members with the access they should offer.
 */
#include "Engine/World.h"
#include "EnemyNavigationFixture.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavLinkCustomComponent.h"
#include "UObject/CoreUObjectTestHooks.h"

/** A script that sends its controller to Goal again as soon as a move ends, once. */
UCLASS()
class UTestMoveAgainScript : public UObject
{
	DECLARE_UCLASS(UTestMoveAgainScript, UObject)
public:
	UFUNCTION()
	void OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result)
	{
		if (Controller != nullptr && !bMovedAgain)
		{
			// Set before the move is ordered, so a move that ends at once and calls back into this
			// function does not start another.
			bMovedAgain = true;
			Code = Controller->MoveTo(FAIMoveRequest(Goal)).Code;
		}
	}

	AHV_AIController* Controller = nullptr;
	FVector Goal = FVector::ZeroVector;
	bool bMovedAgain = false;
	// Starts as a failure, so a script that was never called cannot pass for a successful move.
	EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;
};

IMPLEMENT_UCLASS(UTestMoveAgainScript, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnMoveCompleted"), &UTestMoveAgainScript::OnMoveCompleted, FUNC_None,
					 {TEXT("RequestID"), TEXT("Result")});
}

namespace
{
// Feet positions on either side of the gap, well beyond the link's ends at X -250 and 250, so a
// path between them has to use the link.
const FVector OnWest(-800.0f, 0.0f, 0.0f);
const FVector OnEast(800.0f, 0.0f, 0.0f);

/** Calls a script-callable function that takes nothing, as a script of a subclass would. */
template <typename T>
T CallScriptFunction(UObject* Object, const TCHAR* Name)
{
	// Looks the function up by name, as the queries read this way are protected and cannot be
	// called from a test directly. A name that is not found fails the test and yields a default
	// value instead of crashing.
	UFunction* const Function = Object->FindFunction(FName(Name));
	EXPECT_NE(Function, nullptr) << "a script function of that name";
	T Result{};
	if (Function != nullptr)
	{
		// ProcessEvent takes one block holding the parameters and then the return value. With no
		// parameters the block is just the return value, so T must match the function's return
		// type exactly.
		Object->ProcessEvent(Function, &Result);
	}
	return Result;
}

// The studio's component takes the place of the engine's under the same name, so both getters
// return one object. The controller ignores the team it is given and always answers 1, which makes
// two enemies friendly to each other, while the player is neutral to them.
TEST_F(FEnemyNavigationTest, TheControllerUsesTheStudiosPathFollowingAndTeam)
{
	SpawnTestWalledRoom(*Test.World);
	NavSys->Build();
	AHV_AIController* Controller = nullptr;
	SpawnEnemyWithAI(FVector(-500.0f, 0.0f, 0.0f), &Controller);
	UHV_PathFollowingComponent* const PathFollowing = Controller->GetVQ_PathFollowingComponent();
	ASSERT_NE(PathFollowing, nullptr);
	EXPECT_EQ(PathFollowing, Controller->GetPathFollowingComponent());
	EXPECT_EQ(PathFollowing->GetName(), TEXT("PathFollowingComponent"));
	EXPECT_FLOAT_EQ(PathFollowing->NoStrafeTurnSpeed, 200.0f);
	EXPECT_EQ(PathFollowing->AgentName, FName(TEXT("Default")));
	EXPECT_FALSE(Controller->bClaimNavLinksOnMove);

	Controller->SetGenericTeamId(FGenericTeamId(7));
	EXPECT_EQ(Controller->GetGenericTeamId(), FGenericTeamId(1)) << "every enemy is on team 1";
	AHV_AIController* Other = nullptr;
	SpawnEnemyWithAI(FVector(-500.0f, 300.0f, 0.0f), &Other);
	EXPECT_EQ(Controller->GetTeamAttitudeTowards(*Other), ETeamAttitude::Friendly);
	EXPECT_EQ(Controller->GetTeamAttitudeTowards(*Test.Player), ETeamAttitude::Neutral);
}

// GetWorld first looks through the object's outers. Moving the controller to the transient package
// cuts that route, and only the game instance remembered at begin play still leads to the world. A
// controller that never began play has neither.
TEST_F(FEnemyNavigationTest, TheControllerFindsItsWorldThroughTheGameInstanceOnceItHasNone)
{
	AHV_AIController* Controller = nullptr;
	SpawnEnemyWithAI(FVector::ZeroVector, &Controller);
	ASSERT_EQ(Controller->GetWorld(), Test.World);
	AHV_AIController* const Unplaced = NewObject<AHV_AIController>(GetTransientPackage());
	EXPECT_EQ(Unplaced->GetWorld(), nullptr) << "no world and no game instance seen at begin play";
	ASSERT_TRUE(Controller->Rename(nullptr, GetTransientPackage()));
	EXPECT_EQ(Controller->GetWorld(), Test.World) << "the game instance cached at begin play";
}

TEST_F(FEnemyNavigationTest, EnemiesFollowPathsAroundWallsAndScriptsHearTheEnd)
{
	SpawnTestWalledRoom(*Test.World, 500.0f);
	NavSys->Build();
	AHV_AIController* Controller = nullptr;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemyWithAI(FVector(-500.0f, 0.0f, 0.0f), &Controller);
	// A reference to the listener's own array, so it shows moves that end later.
	const TArray<EPathFollowingResult::Type>& Ended = ListenTo(Controller)->Ended;

	ASSERT_EQ(Controller->MoveToLocation(FVector(500.0f, 0.0f, 0.0f), 10.0f),
			  EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(Controller->ReservedNavLinks.IsEmpty()) << "no link on this path";
	FVector Previous = FeetOf(Enemy);
	for (int32 Frame = 0; Frame < 600 && Controller->GetMoveStatus() != EPathFollowingStatus::Idle; ++Frame)
	{
		Test.Engine.Tick();
		// Checks the whole step between two frames rather than the position alone, so an enemy
		// that passed through the wall within one frame is caught too.
		ASSERT_FALSE(CrossesTestWallBelow(Previous, FeetOf(Enemy), 500.0f)) << "frame " << Frame;
		Previous = FeetOf(Enemy);
	}
	ASSERT_EQ(Ended.Num(), 1);
	EXPECT_EQ(Ended[0], EPathFollowingResult::Success);
	// The enemy may stop at the acceptance radius of 10 plus its own radius of 34, and 1 unit is
	// left for rounding, 45 in all.
	EXPECT_LT(FVector::Dist2D(FeetOf(Enemy), FVector(500.0f, 0.0f, 0.0f)), 10.0f + 34.0f + 1.0f);
}

// Two islands joined by one jump link. The link is spawned before the build so that it is part of
// the navigation data when the first path is sought.
class FEnemyJumpLinkTest : public FEnemyNavigationTest
{
protected:
	FEnemyJumpLinkTest()
	{
		SpawnTestIslands(*Test.World);
		Link = SpawnJumpLink();
		NavSys->Build();
	}

	AHV_NavLinkProxy* Link = nullptr;
};

// The engine's proxy starts with a simple point link, which an agent would walk without asking the
// script. The studio's proxy drops it, so a crossing has to go through the smart link and its
// reservation.
TEST_F(FEnemyJumpLinkTest, AJumpLinkIsOnlyItsSmartLinkAndTakesPartInNavigation)
{
	EXPECT_TRUE(Link->PointLinks.IsEmpty());
	EXPECT_TRUE(Link->bSmartLinkIsRelevant);
	EXPECT_TRUE(Link->GetSmartLinkComp()->IsLinkNavigationRelevant()) << "applied when its components registered";
	EXPECT_FLOAT_EQ(Link->ReleaseDelay, 0.35f);
	EXPECT_EQ(Link->ReservedBy, nullptr);
	EXPECT_EQ(NavSys->GetCustomLink(Link->GetSmartLinkComp()->GetLinkId())->GetLinkOwner()->GetOuter(), Link);
	Link->RefreshPathVisualizer();
	const ANavLinkProxy* const Plain = Test.Engine.SpawnActor<ANavLinkProxy>(ANavLinkProxy::StaticClass());
	EXPECT_EQ(Plain->PointLinks.Num(), 1) << "the engine's proxy keeps its point link";
}

// Follows one reservation through its whole life: taken when the move is accepted, held while the
// enemy waits at the edge, given up by the controller after the crossing, and cleared from the
// link when the timer fires.
TEST_F(FEnemyJumpLinkTest, TheLinkOnAPathIsReservedCrossedByTheScriptAndReleasedAfterTheDelay)
{
	AHV_AIController* Controller = nullptr;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemyWithAI(OnWest, &Controller);
	const TArray<EPathFollowingResult::Type>& Ended = ListenTo(Controller)->Ended;
	// The script now only records the request, which leaves the enemy waiting at the link so that
	// the test can look at that state and make the jump itself.
	bJumpAtOnce = false;

	FNavPathSharedPtr Path;
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(OnEast), &Path).Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_EQ(Controller->ReservedNavLinks.Num(), 1);
	EXPECT_EQ(Controller->ReservedNavLinks[0], Link);
	EXPECT_EQ(Link->ReservedBy, Controller);

	// Allows up to five seconds for the walk to the edge. The assertion after the loop tells a
	// jump request from a timeout.
	for (int32 Frame = 0; Frame < 300 && Jumps.Num() == 0; ++Frame)
	{
		Test.Engine.Tick();
	}
	ASSERT_EQ(Jumps.Num(), 1) << "the script is asked to jump once the enemy reaches the link";
	EXPECT_EQ(Jumps[0].Key, Link);
	EXPECT_NEAR(Jumps[0].Value.X, 250.0f, 35.0f);
	EXPECT_NEAR(FeetOf(Enemy).X, -250.0f, 40.0f);
	Test.Engine.Advance(0.5f);
	EXPECT_NEAR(FeetOf(Enemy).X, -250.0f, 40.0f) << "the enemy waits for the jump";
	EXPECT_EQ(Link->ReservedBy, Controller);

	// Does by hand what the fixture's script would have done: places the enemy at the far end
	// first, then lets the path go on.
	Enemy->SetActorLocation(Jumps[0].Value + FVector(0.0f, 0.0f, 88.0f));
	Link->ResumePathFollowing(Enemy);
	Test.Engine.Tick();
	EXPECT_TRUE(Controller->ReservedNavLinks.IsEmpty()) << "finished with the link: it is released";
	EXPECT_EQ(Link->ReservedBy, Controller) << "releasing: still named until the timer";
	// Closed on purpose, so that finding the link open later can only be the work of the release.
	Link->SetSmartLinkEnabled(false);
	// The release delay is 0.35 s times 0.5 to 1.5, or 0.175 to 0.525 s. One frame plus 0.15 s is
	// about 0.167 s, just short of the earliest release. Another 0.4 s goes past the latest.
	Test.Engine.Advance(0.15f);
	EXPECT_EQ(Link->ReservedBy, Controller) << "the shortest delay is 0.175 s";
	Test.Engine.Advance(0.4f);
	EXPECT_EQ(Link->ReservedBy, nullptr) << "the longest delay is 0.525 s";
	EXPECT_TRUE(Link->IsSmartLinkEnabled()) << "the release opens the smart link";

	ASSERT_TRUE(RunUntilIdle(Controller, 5.0f));
	ASSERT_EQ(Ended.Num(), 1);
	EXPECT_EQ(Ended[0], EPathFollowingResult::Success);
	EXPECT_LT(FVector::Dist2D(FeetOf(Enemy), OnEast), 35.0f);
}

// Reads the remaining time from the timer right after each release instead of waiting for it, so
// forty draws cost no frames.
TEST_F(FEnemyJumpLinkTest, TheReleaseDelayIsDrawnFromHalfToOneAndAHalfTimesTheDelay)
{
	AHV_AIController* Controller = nullptr;
	SpawnEnemyWithAI(OnWest, &Controller);
	float Shortest = MAX_FLT;
	float Longest = 0.0f;
	for (int32 Trial = 0; Trial < 40; ++Trial)
	{
		Link->ReservedBy = Controller;
		Link->ReleaseReservation();
		const float Delay = Test.World->GetTimerManager().GetTimerRemaining(Link->ReleaseTimerHandle);
		Shortest = FMath::Min(Shortest, Delay);
		Longest = FMath::Max(Longest, Delay);
		// Releasing again while the timer is pending must leave a running timer on the same
		// handle.
		Link->ReleaseReservation();
		EXPECT_EQ(Test.World->GetTimerManager().GetTimerRemaining(Link->ReleaseTimerHandle) > 0.0f, true)
			<< "a second release replaces the pending timer";
	}
	EXPECT_GE(Shortest, 0.175f - 1e-4f);
	EXPECT_LE(Longest, 0.525f + 1e-4f);
	// A constant delay would also satisfy both bounds, so the spread is what shows that it is
	// random.
	EXPECT_GT(Longest - Shortest, 0.1f) << "the delays spread over the range";
}

// A link has a single ReservedBy, while each controller keeps its own list. A second reservation
// replaces the name but leaves the first controller's list as it was, so the lists and the link
// can disagree.
TEST_F(FEnemyJumpLinkTest, ASecondReservationOverwritesTheFirstAndTheFirstReleaseFreesTheLink)
{
	AHV_AIController* First = nullptr;
	AHV_AIController* Second = nullptr;
	SpawnEnemyWithAI(OnWest, &First);
	SpawnEnemyWithAI(OnWest + FVector(0.0f, 200.0f, 0.0f), &Second);
	ASSERT_EQ(First->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_EQ(Second->MoveTo(FAIMoveRequest(OnEast + FVector(0.0f, 200.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(Link->ReservedBy, Second);
	EXPECT_TRUE(First->ReservedNavLinks.Contains(Link));
	EXPECT_TRUE(Second->ReservedNavLinks.Contains(Link));

	First->StopMovement();
	EXPECT_TRUE(First->ReservedNavLinks.IsEmpty()) << "a completed move releases its links";
	// Longer than the longest release delay of 0.525 s, so the timer has fired whatever was drawn.
	Test.Engine.Advance(0.6f);
	EXPECT_EQ(Link->ReservedBy, nullptr) << "the first controller's release frees the link for both";
	EXPECT_TRUE(Second->ReservedNavLinks.Contains(Link));
}

// Reservations change hands only when a new move is accepted. A refused request leaves both the
// controller's list and the link's name untouched.
TEST_F(FEnemyJumpLinkTest, AFailedMoveKeepsTheReservationsAndANewMoveReplacesThem)
{
	AHV_AIController* Controller = nullptr;
	SpawnEnemyWithAI(OnWest, &Controller);
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_EQ(Controller->ReservedNavLinks.Num(), 1);

	// The goal lies on neither island, so no path can be found.
	EXPECT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(0.0f, 2000.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::Failed);
	EXPECT_EQ(Controller->ReservedNavLinks.Num(), 1);
	EXPECT_EQ(Link->ReservedBy, Controller);
	// Waits past the longest delay, so a release started by the refused move would have shown by
	// now.
	Test.Engine.Advance(0.6f);
	EXPECT_EQ(Link->ReservedBy, Controller) << "nothing released it";

	// The goal is on the enemy's own island. The accepted path needs no link, so the old
	// reservation is released and nothing takes its place.
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(OnWest + FVector(100.0f, 100.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(Controller->ReservedNavLinks.IsEmpty()) << "the new path has no link";
	Test.Engine.Advance(0.6f);
	EXPECT_EQ(Link->ReservedBy, nullptr);
}

// The script orders its move from inside the callback of the one that is ending. If the links were
// released after that callback, the release would take away what the new move had just reserved.
TEST_F(FEnemyJumpLinkTest, AMoveTheScriptStartsAsTheLastOneEndsKeepsItsReservation)
{
	AHV_AIController* Controller = nullptr;
	SpawnEnemyWithAI(OnWest, &Controller);
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::RequestSuccessful);
	UTestMoveAgainScript* const Script = NewObject<UTestMoveAgainScript>(Test.World);
	Script->Controller = Controller;
	Script->Goal = OnEast;
	Controller->ReceiveMoveCompleted.AddDynamic(Script, &UTestMoveAgainScript::OnMoveCompleted);

	// Stopping ends the move and calls the script before it returns, so the second move has
	// already been ordered on the next line.
	Controller->StopMovement();
	ASSERT_TRUE(Script->bMovedAgain);
	ASSERT_EQ(Script->Code, EPathFollowingRequestResult::RequestSuccessful);
	// The ended move's links are released before scripts hear of the end, so the new move's stay reserved.
	EXPECT_EQ(Controller->ReservedNavLinks, (TArray<AHV_NavLinkProxy*>{Link}));
	EXPECT_EQ(Link->ReservedBy, Controller);
}

// The whole crossing with no help from the test: walk to the link, jump once, walk on, and finish
// a single move with its reservation given up.
TEST_F(FEnemyJumpLinkTest, AnEnemyCrossesTheLinkAndGoesOnWhenTheScriptJumpsAtOnce)
{
	AHV_AIController* Controller = nullptr;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemyWithAI(OnWest, &Controller);
	const TArray<EPathFollowingResult::Type>& Ended = ListenTo(Controller)->Ended;
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_TRUE(RunUntilIdle(Controller, 6.0f));
	EXPECT_EQ(Jumps.Num(), 1);
	ASSERT_EQ(Ended.Num(), 1);
	EXPECT_EQ(Ended[0], EPathFollowingResult::Success);
	EXPECT_LT(FVector::Dist2D(FeetOf(Enemy), OnEast), 35.0f);
	EXPECT_TRUE(Controller->ReservedNavLinks.IsEmpty());
}

// An open floor with one enemy at its centre facing +X. Paths on it are straight, so the expected
// directions and lengths can be worked out by hand.
class FEnemyPathFollowingTest : public FEnemyNavigationTest
{
protected:
	FEnemyPathFollowingTest()
	{
		SpawnTestFloor(*Test.World, FVector2D(-2000.0f, -2000.0f), FVector2D(2000.0f, 2000.0f));
		NavSys->Build();
		Enemy = SpawnEnemyWithAI(FVector::ZeroVector, &Controller);
		PathFollowing = Controller->GetVQ_PathFollowingComponent();
		// Records the move of each frame. The delegate holds a single binding, so a test that
		// binds its own lambda stops this recording.
		PathFollowing->PostProcessMove.BindLambda([this](UPathFollowingComponent*, FVector& Move) { Moves.Add(Move); });
		// Overridden on this enemy alone, which keeps its class as the other tests know it.
		OverrideInstanceEvent(Enemy, TEXT("BP_DoRootMotionMove"),
							  [this](AHV_EnemyCharacterBase*, FVector Move) { RootMotionMoves.Add(Move); });
	}

	AHV_EnemyCharacterBase* Enemy = nullptr;
	AHV_AIController* Controller = nullptr;
	UHV_PathFollowingComponent* PathFollowing = nullptr;
	/** What each frame asked for, as the post-process delegate saw it. */
	TArray<FVector> Moves;
	TArray<FVector> RootMotionMoves;
};

// A frame length and the direction, in degrees, that the input should take in it.
struct FNoStrafeCase
{
	float DeltaTime;
	float ExpectedYaw;
};

// The input turns from the enemy's facing towards the path by the angle between them times
// DeltaTime times the turn speed, without a limit at the path's direction. With 90 degrees to turn
// and a speed of 5, a frame of 0.1 s gives 90 * 0.5 = 45, 0.2 s gives exactly 90, and 0.4 s gives
// 180, past the target.
TEST_F(FEnemyPathFollowingTest, WithoutStrafingTheInputTurnsGraduallyAndOvershoots)
{
	PathFollowing->bDisableStrafing = true;
	PathFollowing->NoStrafeTurnSpeed = 5.0f;
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(0.0f, 1500.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful)
		<< "the path runs 90 degrees to the enemy's right";
	const FNoStrafeCase Cases[] = {{0.1f, 45.0f}, {0.4f, 180.0f}, {0.2f, 90.0f}};
	for (const FNoStrafeCase& Case : Cases)
	{
		Moves.Reset();
		// Called directly, with no world tick between the cases. The enemy therefore keeps facing
		// +X, and each case starts from the same angle.
		PathFollowing->FollowPathSegment(Case.DeltaTime);
		ASSERT_EQ(Moves.Num(), 1);
		// Normalising the difference makes 180 and -180 degrees count as the same direction.
		EXPECT_NEAR(FMath::Abs(FRotator::NormalizeAxis(Moves[0].Rotation().Yaw - Case.ExpectedYaw)), 0.0f, 0.01f)
			<< "frame of " << Case.DeltaTime << " s";
		EXPECT_NEAR(Moves[0].Size(), 1.0f, 1e-4f) << "far from the goal: no braking";
	}
	EXPECT_FALSE(Enemy->GetCharacterMovement()->HasRequestedVelocity()) << "an input, not a velocity";
	EXPECT_GT(Enemy->GetPendingMovementInputVector().Size(), 0.0f);
	EXPECT_EQ(PathFollowing->GetLastMoveInput(), Moves.Last());
}

// By default the follower asks for the velocity that covers the rest of the segment within the
// frame: 300 / 0.5 = 600 units per second.
TEST_F(FEnemyPathFollowingTest, VelocityDrivenMovesReachTheTargetInAFrame)
{
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(300.0f, 0.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	PathFollowing->FollowPathSegment(0.5f);
	ASSERT_EQ(Moves.Num(), 1);
	EXPECT_NEAR(Moves[0].X, 600.0f, 1.0f) << "300 units in half a second";
	EXPECT_TRUE(Enemy->GetCharacterMovement()->HasRequestedVelocity());
	EXPECT_TRUE(RootMotionMoves.IsEmpty());
}

// The direction goes to the enemy's event and to RootMotionMoveReq, and the movement component
// receives neither a velocity nor an input. If it did, the enemy would be moved twice, by the
// animation and by the movement.
TEST_F(FEnemyPathFollowingTest, RootMotionNavigationLeavesTheMoveToTheAnimation)
{
	PathFollowing->bRootMotionNav = true;
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(0.0f, 600.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	PathFollowing->FollowPathSegment(0.1f);
	ASSERT_EQ(RootMotionMoves.Num(), 1);
	EXPECT_TRUE(RootMotionMoves[0].Equals(FVector(0.0f, 1.0f, 0.0f), 0.03f)) << "the mesh lies up to a cell height above the floor";
	EXPECT_TRUE(Enemy->RootMotionMoveReq.Equals(FVector(0.0f, 1.0f, 0.0f), 0.03f));
	EXPECT_FALSE(Enemy->GetCharacterMovement()->HasRequestedVelocity()) << "the movement gets no request";
	EXPECT_TRUE(Enemy->GetPendingMovementInputVector().IsZero());
	const FVector Before = FeetOf(Enemy);
	// The test script plays no animation, so the feet must stay where they are over these frames.
	Test.Engine.TickFrames(10);
	EXPECT_TRUE(FeetOf(Enemy).Equals(Before, 0.01f)) << "only the animation would move it";
}

// The delegate runs after the frame's move has been worked out but before it is handed on, so it
// can switch root motion on in between. What the enemy then receives is the stored last input, not
// the velocity worked out in that frame.
TEST_F(FEnemyPathFollowingTest, ARootMotionSwitchMidFrameHandsOnTheLastMoveInput)
{
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(1500.0f, 0.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	// Velocity-driven: switched on by the post-process delegate before any input frame, the request is zero.
	PathFollowing->PostProcessMove.BindLambda([this](UPathFollowingComponent*, FVector&)
											  { PathFollowing->bRootMotionNav = true; });
	PathFollowing->FollowPathSegment(0.1f);
	ASSERT_EQ(RootMotionMoves.Num(), 1);
	EXPECT_TRUE(RootMotionMoves[0].IsZero());
	EXPECT_TRUE(Enemy->RootMotionMoveReq.IsZero());

	// One input-driven frame (no strafing) stores its input; the next velocity frame hands it on.
	PathFollowing->bRootMotionNav = false;
	// Removes the switching lambda, which would otherwise turn root motion on again during the
	// frame meant to store an input.
	PathFollowing->PostProcessMove.Unbind();
	PathFollowing->bDisableStrafing = true;
	PathFollowing->FollowPathSegment(0.1f);
	const FVector Stored = PathFollowing->GetLastMoveInput();
	EXPECT_NEAR(Stored.Rotation().Yaw, 0.0f, 0.01f) << "straight on along the path";
	EXPECT_GT(Stored.X, 0.9f);
	PathFollowing->bDisableStrafing = false;
	PathFollowing->PostProcessMove.BindLambda([this](UPathFollowingComponent*, FVector&)
											  { PathFollowing->bRootMotionNav = true; });
	PathFollowing->FollowPathSegment(0.1f);
	ASSERT_EQ(RootMotionMoves.Num(), 2);
	EXPECT_EQ(RootMotionMoves[1], Stored);
	EXPECT_EQ(Enemy->RootMotionMoveReq, Stored);
}

// A plain character has no event to take a root motion move. The follower must not fall back to a
// velocity or an input, so nothing is requested.
TEST_F(FEnemyPathFollowingTest, RootMotionForAnAgentThatIsNoEnemyRequestsNothing)
{
	ACharacter* const Plain =
		Test.Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(0.0f, 500.0f, 88.0f)));
	AHV_AIController* const PlainController = Test.Engine.SpawnActor<AHV_AIController>(ControllerClass);
	PlainController->Possess(Plain);
	UHV_PathFollowingComponent* const PlainFollowing = PlainController->GetVQ_PathFollowingComponent();
	PlainFollowing->bRootMotionNav = true;
	ASSERT_EQ(PlainController->MoveTo(FAIMoveRequest(FVector(500.0f, 500.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	PlainFollowing->FollowPathSegment(0.1f);
	EXPECT_FALSE(Plain->GetCharacterMovement()->HasRequestedVelocity());
	EXPECT_TRUE(Plain->GetPendingMovementInputVector().IsZero());
}

// A feet position and whether the follower should count the goal as reached from there.
struct FReachCase
{
	const char* Name;
	FVector Agent;
	bool bReached;
};

// Besides the radius, the follower counts a target as reached once the agent has passed the plane
// through it, across the path. The path runs along +X to 500: at (499, 200) the agent is still 1
// unit short, so it has not arrived, while at (600, 300) it is 100 units past and has, though it
// is far outside the radius of 5.
TEST_F(FEnemyPathFollowingTest, AnAgentPastItsTargetHasReachedItEvenOutsideTheRadius)
{
	// Leaves the agent's own radius out of the test, so that exactly 5 units decide. At 497 the
	// agent is 3 units away and inside.
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(500.0f, 0.0f, 0.0f))
									 .SetAcceptanceRadius(5.0f)
									 .SetReachTestIncludesAgentRadius(false))
				  .Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	const FReachCase Cases[] = {
		{"short of the goal", FVector(400.0f, 0.0f, 0.0f), false},
		{"beside the goal, not past it", FVector(499.0f, 200.0f, 0.0f), false},
		{"within the radius", FVector(497.0f, 0.0f, 0.0f), true},
		{"past the goal and off to the side", FVector(600.0f, 300.0f, 0.0f), true},
	};
	for (const FReachCase& Case : Cases)
	{
		Enemy->SetActorLocation(Case.Agent + FVector(0.0f, 0.0f, 88.0f));
		EXPECT_EQ(PathFollowing->HasReachedCurrentTarget(FeetOf(Enemy)), Case.bReached) << Case.Name;
	}
	// An engine follower is given a copy of the same path for comparison. The enemy still stands
	// at the last case's place, past the goal and to the side, where the two classes answer
	// differently.
	UPathFollowingComponent* const Plain = NewObject<UPathFollowingComponent>(Controller);
	Plain->RegisterComponent();
	Plain->SetMovementComponent(Enemy->GetCharacterMovement());
	FNavPathSharedPtr Path = PathFollowing->GetPath();
	Plain->RequestMove(FAIMoveRequest(FVector(500.0f, 0.0f, 0.0f)).SetAcceptanceRadius(5.0f).SetReachTestIncludesAgentRadius(false),
					   MakeShared<FNavigationPath, ESPMode::ThreadSafe>(*Path));
	EXPECT_FALSE(Plain->HasReachedCurrentTarget(FeetOf(Enemy))) << "the engine's test keeps to the radius at the goal";
}

// Covers the queries without a path, at the start of a move and part of the way along. The length
// does not shrink as the enemy walks, so it cannot be used to tell how far the enemy still has to
// go.
TEST_F(FEnemyPathFollowingTest, TheRemainingPathIsMeasuredFromItsFirstPoint)
{
	EXPECT_FLOAT_EQ(CallScriptFunction<float>(PathFollowing, TEXT("GetRemainingPathLength")), 0.0f) << "no path";
	EXPECT_TRUE(CallScriptFunction<TArray<FVector>>(PathFollowing, TEXT("GetRemainingPathNodes")).IsEmpty());
	EXPECT_FALSE(CallScriptFunction<bool>(PathFollowing, TEXT("IsOnValidPath")));

	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(500.0f, 0.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_EQ(PathFollowing->GetPath()->GetPathPoints().Num(), 2);
	EXPECT_NEAR(CallScriptFunction<float>(PathFollowing, TEXT("GetRemainingPathLength")), 500.0f, 1.0f);
	EXPECT_TRUE(CallScriptFunction<bool>(PathFollowing, TEXT("IsOnValidPath")));
	for (int32 Frame = 0; Frame < 25; ++Frame)
	{
		Test.Engine.Tick();
	}
	ASSERT_GT(FeetOf(Enemy).X, 200.0f) << "halfway";
	EXPECT_NEAR(CallScriptFunction<float>(PathFollowing, TEXT("GetRemainingPathLength")), 500.0f, 1.0f)
		<< "still the whole path: it is measured from the first point";
	// A straight path has two points and one segment. The enemy is still on that segment, so both
	// points are returned.
	const TArray<FVector> Nodes = CallScriptFunction<TArray<FVector>>(PathFollowing, TEXT("GetRemainingPathNodes"));
	ASSERT_EQ(Nodes.Num(), 2);
	EXPECT_NEAR(Nodes[1].X, 500.0f, 1.0f);
	EXPECT_EQ(CallScriptFunction<AActor*>(PathFollowing, TEXT("GetPathTargetActor")), nullptr);
	EXPECT_FALSE(CallScriptFunction<bool>(PathFollowing, TEXT("IsFollowingTargetActor")));
}

// With several segments the two queries differ. The nodes leave out the points before the current
// segment, while the length still includes the segments already walked.
TEST_F(FEnemyPathFollowingTest, AWalledPathsRemainingNodesStartAtTheCurrentSegment)
{
	SpawnTestBlock(*Test.World, FVector(300.0f, 0.0f, 100.0f), FVector(20.0f, 400.0f, 100.0f));
	// The constructor built the mesh from the bare floor, so it has to be built again for the path
	// to bend around the block.
	NavSys->Build();
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(600.0f, 0.0f, 0.0f))).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	const TArray<FNavPathPoint> Points = PathFollowing->GetPath()->GetPathPoints();
	ASSERT_GE(Points.Num(), 3);
	// Ticks until the follower moves on to its second segment, for at most five seconds.
	for (int32 Frame = 0; Frame < 300 && PathFollowing->GetCurrentPathIndex() == 0; ++Frame)
	{
		Test.Engine.Tick();
	}
	ASSERT_EQ(PathFollowing->GetCurrentPathIndex(), 1u);
	const TArray<FVector> Nodes = CallScriptFunction<TArray<FVector>>(PathFollowing, TEXT("GetRemainingPathNodes"));
	ASSERT_EQ(Nodes.Num(), Points.Num() - 1);
	EXPECT_EQ(Nodes[0], Points[1].Location);
	// Adds the first segment to what follows the second point, which makes the full length of the
	// path although the enemy is already past its first corner.
	const float Expected = FVector::Dist(Points[0].Location, Points[1].Location) +
						   PathFollowing->GetPath()->GetLengthFromPosition(Points[1].Location, 2);
	EXPECT_NEAR(CallScriptFunction<float>(PathFollowing, TEXT("GetRemainingPathLength")), Expected, 0.5f);
}

// The target is looked up when asked for, so destroying the goal changes both answers at once,
// without a tick in between.
TEST_F(FEnemyPathFollowingTest, AGoalActorIsTheTargetWhileItLives)
{
	ACharacter* const Goal =
		Test.Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(800.0f, 0.0f, 88.0f)));
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(Goal)).Code, EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(CallScriptFunction<AActor*>(PathFollowing, TEXT("GetPathTargetActor")), Goal);
	EXPECT_TRUE(CallScriptFunction<bool>(PathFollowing, TEXT("IsFollowingTargetActor")));
	Goal->Destroy();
	EXPECT_EQ(CallScriptFunction<AActor*>(PathFollowing, TEXT("GetPathTargetActor")), nullptr);
	EXPECT_FALSE(CallScriptFunction<bool>(PathFollowing, TEXT("IsFollowingTargetActor")));
}

// Describes an agent by name and radius. The other settings keep their defaults, so the radius is
// what separates the meshes.
FNavDataConfig Agent(const TCHAR* Name, float Radius)
{
	FNavDataConfig Config;
	Config.Name = FName(Name);
	Config.AgentRadius = Radius;
	return Config;
}

// Goes through the choice in order: data with the follower's agent name, then, if there is none or
// it was destroyed, the data that suits the agent's own properties. Without a movement component
// there is no data at all.
TEST_F(FEnemyNavigationTest, PathFollowingChoosesItsNavigationDataByAgentName)
{
	SpawnTestFloor(*Test.World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	// Has to be set before the build, which makes one set of navigation data for each agent
	// listed.
	NavSys->SupportedAgents = {Agent(TEXT("Default"), 34.0f), Agent(TEXT("Big"), 90.0f)};
	NavSys->Build();
	AHV_AIController* Controller = nullptr;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemyWithAI(FVector::ZeroVector, &Controller);
	UHV_PathFollowingComponent* const PathFollowing = Controller->GetVQ_PathFollowingComponent();
	const auto NameOf = [](const ANavigationData* Data) { return Data != nullptr ? Data->GetConfig().Name : NAME_None; };
	EXPECT_EQ(NameOf(PathFollowing->GetNavData()), FName(TEXT("Default")));

	PathFollowing->AgentName = TEXT("Big");
	// The name is looked up when the movement component is set. Changing AgentName alone does not
	// switch the data, so each case sets the component again.
	PathFollowing->SetMovementComponent(Enemy->GetCharacterMovement());
	EXPECT_EQ(NameOf(PathFollowing->GetNavData()), FName(TEXT("Big"))) << "by name, though the agent fits the default";
	FNavPathSharedPtr Path;
	ASSERT_EQ(Controller->MoveTo(FAIMoveRequest(FVector(900.0f, 0.0f, 0.0f)).SetProjectGoalLocation(false), &Path).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(NameOf(Path->GetNavigationDataUsed()), FName(TEXT("Big"))) << "paths are found on it";
	EXPECT_LT(Path->GetEndLocation().X, 1000.0f - 85.0f) << "the big agent's mesh keeps it from the edge";

	PathFollowing->AgentName = TEXT("Nobody");
	PathFollowing->SetMovementComponent(Enemy->GetCharacterMovement());
	EXPECT_EQ(NameOf(PathFollowing->GetNavData()), FName(TEXT("Default"))) << "the data for the agent's properties";

	PathFollowing->AgentName = TEXT("Big");
	NavSys->GetNavDataForAgentName(TEXT("Big"))->Destroy();
	PathFollowing->SetMovementComponent(Enemy->GetCharacterMovement());
	EXPECT_EQ(NameOf(PathFollowing->GetNavData()), FName(TEXT("Default"))) << "destroyed data is passed over";
	PathFollowing->SetMovementComponent(nullptr);
	EXPECT_EQ(PathFollowing->GetNavData(), nullptr);
}

// Here the enemy exists before the mesh does. The follower subscribes to the end of the build and
// looks its data up then, so a name set while it waits is still honoured.
TEST_F(FEnemyNavigationTest, AFollowerWaitingForNavigationTakesItsNamedDataAndStopsWaiting)
{
	SpawnTestFloor(*Test.World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	NavSys->SupportedAgents = {Agent(TEXT("Default"), 34.0f), Agent(TEXT("Big"), 90.0f)};
	AHV_AIController* Controller = nullptr;
	const TCHAR* const Name = TEXT("Big");
	SpawnEnemyWithAI(FVector::ZeroVector, &Controller);
	UHV_PathFollowingComponent* const PathFollowing = Controller->GetVQ_PathFollowingComponent();
	PathFollowing->AgentName = Name;
	EXPECT_EQ(PathFollowing->GetNavData(), nullptr) << "nothing built yet";
	EXPECT_TRUE(NavSys->OnNavigationInitDone.IsBoundToObject(PathFollowing)) << "it waits for the navigation";
	// Building announces that the navigation is ready, which is when the follower takes its data
	// and drops the subscription.
	NavSys->Build();
	ASSERT_NE(PathFollowing->GetNavData(), nullptr);
	EXPECT_EQ(PathFollowing->GetNavData()->GetConfig().Name, FName(Name));
	EXPECT_FALSE(NavSys->OnNavigationInitDone.IsBoundToObject(PathFollowing)) << "and waits no more";
}

// The mesh and link exist when the enemy is spawned, and then the system is taken from the world.
// Looking up data must give null and ordering a move must fail, with no link reserved along the
// way.
TEST_F(FEnemyNavigationTest, WithoutANavigationSystemNothingIsReservedOrLookedUp)
{
	SpawnTestIslands(*Test.World);
	AHV_NavLinkProxy* const Link = SpawnJumpLink();
	NavSys->Build();
	AHV_AIController* Controller = nullptr;
	SpawnEnemyWithAI(OnWest, &Controller);
	Test.World->SetNavigationSystem(nullptr);
	// Sets the same movement component again to make the follower repeat its lookup, as it already
	// holds data from before the system was removed.
	Controller->GetVQ_PathFollowingComponent()->SetMovementComponent(
		Cast<ACharacter>(Controller->GetPawn())->GetCharacterMovement());
	EXPECT_EQ(Controller->GetVQ_PathFollowingComponent()->GetNavData(), nullptr);
	EXPECT_EQ(Controller->MoveTo(FAIMoveRequest(OnEast)).Code, EPathFollowingRequestResult::Failed);
	EXPECT_TRUE(Controller->ReservedNavLinks.IsEmpty());
	EXPECT_EQ(Link->ReservedBy, nullptr);
}

// Unlike an exact comparison, each row names flags that must all be present and flags of which
// none may be. Flags in neither list are ignored, so adding an unrelated one does not break the
// test.
TEST(EnemyNavigationReflection, MembersAreRegisteredWithTheAccessScriptsAndEditorsGet)
{
	FTestEngine Engine;
	struct FPropertyCase
	{
		UClass* Class;
		const TCHAR* Name;
		EPropertyFlags Required;
		EPropertyFlags Refused;
	};
	const EPropertyFlags ScriptReadWrite = CPF_Edit | CPF_BlueprintVisible;
	const EPropertyFlags ScriptReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	const FPropertyCase Properties[] = {
		{AHV_AIController::StaticClass(), TEXT("ReservedNavLinks"), CPF_Transient, CPF_BlueprintVisible | CPF_Edit},
		{AHV_AIController::StaticClass(), TEXT("bClaimNavLinksOnMove"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("NoStrafeTurnSpeed"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("bDisableStrafing"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("bRootMotionNav"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("AgentName"), CPF_Edit | ScriptReadOnly, CPF_EditConst},
		{AHV_NavLinkProxy::StaticClass(), TEXT("JumpLength"), CPF_Edit | CPF_EditConst | ScriptReadOnly, CPF_None},
		{AHV_NavLinkProxy::StaticClass(), TEXT("LinkRightPos"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{AHV_NavLinkProxy::StaticClass(), TEXT("LinkLeftPos"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{AHV_NavLinkProxy::StaticClass(), TEXT("ArcHeight"), ScriptReadWrite, CPF_BlueprintReadOnly},
		{AHV_NavLinkProxy::StaticClass(), TEXT("JumpPath"), CPF_Edit | ScriptReadOnly, CPF_EditConst},
		{AHV_NavLinkProxy::StaticClass(), TEXT("ReservedBy"), CPF_Transient, CPF_BlueprintVisible | CPF_Edit},
		{ANavLinkProxy::StaticClass(), TEXT("bSmartLinkIsRelevant"), CPF_Edit | ScriptReadOnly, CPF_EditConst},
		{ANavLinkProxy::StaticClass(), TEXT("SmartLinkComp"), CPF_Edit | CPF_EditConst, CPF_BlueprintVisible},
		{AAIController::StaticClass(), TEXT("PathFollowingComponent"), CPF_Edit | CPF_EditConst, CPF_BlueprintVisible},
	};
	for (const FPropertyCase& Case : Properties)
	{
		const FProperty* const Property = Case.Class->FindPropertyByName(Case.Name);
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(Property->HasAllPropertyFlags(Case.Required)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_FALSE(Property->HasAnyPropertyFlags(Case.Refused)) << TCHAR_TO_UTF8(Case.Name);
	}

	struct FFunctionCase
	{
		UClass* Class;
		const TCHAR* Name;
		EFunctionFlags Required;
		EFunctionFlags Refused;
	};
	// Protected queries are open to scripts of a subclass but not to other scripts, which is why
	// the tests above reach them through CallScriptFunction.
	constexpr EFunctionFlags SubclassQuery = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Protected;
	// The refused column also fixes what a function is not: the jump event must have no native
	// body, and the two remaining-path queries are not registered as const.
	const FFunctionCase Functions[] = {
		{AHV_AIController::StaticClass(), TEXT("GetVQ_PathFollowingComponent"),
		 FUNC_BlueprintCallable | FUNC_BlueprintPure, FUNC_Protected},
		{AHV_AIController::StaticClass(), TEXT("ExecuteNavLinkAction"), FUNC_BlueprintImplementableEvent, FUNC_Native},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("GetPathTargetActor"), SubclassQuery | FUNC_Const, FUNC_None},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("IsFollowingTargetActor"), SubclassQuery | FUNC_Const,
		 FUNC_None},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("GetRemainingPathLength"), SubclassQuery, FUNC_Const},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("GetRemainingPathNodes"), SubclassQuery, FUNC_Const},
		{UHV_PathFollowingComponent::StaticClass(), TEXT("IsOnValidPath"), SubclassQuery | FUNC_Const, FUNC_None},
		{AHV_NavLinkProxy::StaticClass(), TEXT("RefreshPathVisualizer"), FUNC_Native, FUNC_BlueprintCallable},
	};
	for (const FFunctionCase& Case : Functions)
	{
		const UFunction* const Function = Case.Class->FindFunctionByName(Case.Name);
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(Function->HasAllFunctionFlags(Case.Required)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Function->FunctionFlags & Case.Refused, FUNC_None) << TCHAR_TO_UTF8(Case.Name);
	}
	// The parameters are looked up by name too, so renaming one in the declaration fails here.
	const UFunction* const Jump = AHV_AIController::StaticClass()->FindFunctionByName(TEXT("ExecuteNavLinkAction"));
	ASSERT_NE(Jump, nullptr);
	EXPECT_NE(Jump->FindPropertyByName(TEXT("NavLink")), nullptr);
	EXPECT_NE(Jump->FindPropertyByName(TEXT("Destination")), nullptr);
}
} // namespace

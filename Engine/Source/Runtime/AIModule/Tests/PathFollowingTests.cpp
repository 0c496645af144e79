/*
 * Runs whole moves through an AI controller: finding a path, following it, braking, being blocked,
 * chasing an actor and being aborted. Each fixture test lays out geometry, then calls SpawnAgent,
 * which normally builds the mesh over it, then requests a move and steps the engine. Outcomes are
 * read from three places: the request's result code, the follower's state and the recorder's list
 * of ended moves. Some endings are recorded inside the call that causes them, so those tests check
 * the list without ticking.
 */
#include "AITestFixture.h"
#include "Components/CapsuleComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "ReflectionChecks.h"

namespace
{
const FVector West(-500.0f, 0.0f, 0.0f);
const FVector East(500.0f, 0.0f, 0.0f);

TEST_F(FAITest, TheControllerFollowsAPathAroundTheWallToItsGoal)
{
	SpawnTestWalledRoom(*World, 500.0f);
	SpawnAgent(West);
	ASSERT_NE(Follower(), nullptr) << "the subclass's path follower replaced the default one";
	EXPECT_EQ(Follower()->GetName(), TEXT("PathFollowingComponent"));
	EXPECT_EQ(Follower()->GetNavData(), NavSys->GetDefaultNavDataInstance());

	FNavPathSharedPtr Path;
	const FPathFollowingRequestResult Result =
		Controller()->MoveTo(FAIMoveRequest(East).SetAcceptanceRadius(10.0f), &Path);
	ASSERT_EQ(Result.Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_TRUE(Path.IsValid());
	EXPECT_EQ(Path, Follower()->GetPath()) << "the caller and the follower share the path";
	// Three points are the least a path with a bend can have: start, corner and goal.
	EXPECT_GE(Path->GetPathPoints().Num(), 3);
	EXPECT_TRUE(Follower()->IsOnPath());

	FVector Previous = Feet();
	float Travelled = 0.0f;
	// The loop is written out instead of calling RunUntilIdle because each frame's step is tested
	// against the wall. It gives up after 600 frames, or 10 seconds.
	for (int32 Frame = 0; Frame < 600 && Controller()->GetMoveStatus() != EPathFollowingStatus::Idle; ++Frame)
	{
		Engine.Tick();
		ASSERT_FALSE(CrossesTestWallBelow(Previous, Feet(), 500.0f)) << "frame " << Frame << " walked through the wall";
		Travelled += FVector::Dist2D(Previous, Feet());
		Previous = Feet();
	}
	ASSERT_EQ(Recorder->Completed.Num(), 1);
	EXPECT_EQ(Recorder->Completed[0].Key, Result.MoveId.GetID());
	EXPECT_EQ(Recorder->Completed[0].Value, EPathFollowingResult::Success);
	// The limit is 45: an acceptance radius of 10, an agent radius of 34 and 1 of slack.
	EXPECT_LT(FVector::Dist2D(Feet(), East), 10.0f + 34.0f + 1.0f) << "within the acceptance radius and the agent's";
	// West and East are 1000 apart in a straight line, so more than 1400 walked shows a detour.
	EXPECT_GT(Travelled, 1400.0f) << "it went round the wall";
	EXPECT_FALSE(Follower()->IsOnPath());
	EXPECT_FALSE(Follower()->GetPath().IsValid());
}

TEST_F(FAITest, MovesThatCannotStartFailWithoutEnding)
{
	SpawnTestIslands(*World);
	SpawnAgent(FVector(-800.0f, 0.0f, 0.0f));
	struct FCase
	{
		const char* Name;
		FAIMoveRequest Request;
	};
	// Each request fails for a different reason. The island case also turns goal projection off,
	// so that the goal is used as given.
	const FCase Cases[] = {
		{"no goal", FAIMoveRequest()},
		{"a goal actor that is gone", FAIMoveRequest(static_cast<AActor*>(nullptr))},
		{"the other island, partial paths refused",
		 FAIMoveRequest(FVector(800.0f, 0.0f, 0.0f)).SetAllowPartialPath(false).SetProjectGoalLocation(false)},
		{"a goal off the mesh", FAIMoveRequest(FVector(0.0f, 3000.0f, 0.0f))},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Controller()->MoveTo(Case.Request).Code, EPathFollowingRequestResult::Failed) << Case.Name;
	}
	EXPECT_EQ(Recorder->Completed.Num(), 0) << "a move that never started does not end";
	EXPECT_EQ(Controller()->GetMoveStatus(), EPathFollowingStatus::Idle);

	// The same far goal as in the refused case, now with partial paths left at their default.
	const FPathFollowingRequestResult Partial =
		Controller()->MoveTo(FAIMoveRequest(FVector(800.0f, 0.0f, 0.0f)).SetProjectGoalLocation(false));
	EXPECT_EQ(Partial.Code, EPathFollowingRequestResult::RequestSuccessful) << "a partial path is followed";
	ASSERT_TRUE(RunUntilIdle(5.0f));
	// The agent began at X -800, so passing -300 shows that it walked towards the gap.
	EXPECT_GT(Feet().X, -300.0f) << "as far as the island goes";
}

TEST_F(FAITest, AMoveToWhereTheAgentStandsEndsAtOnce)
{
	SpawnTestWalledRoom(*World);
	SpawnAgent(West);
	// The goal is 20 away, inside the agent's radius of 34, so the move is complete before a frame
	// has run. It still gets an ID and a recorded success.
	const FPathFollowingRequestResult Result = Controller()->MoveTo(FAIMoveRequest(West + FVector(20.0f, 0.0f, 0.0f)));
	EXPECT_EQ(Result.Code, EPathFollowingRequestResult::AlreadyAtGoal) << "within the agent's radius";
	ASSERT_EQ(Recorder->Completed.Num(), 1);
	EXPECT_EQ(Recorder->Completed[0].Key, Result.MoveId.GetID());
	EXPECT_EQ(Recorder->Completed[0].Value, EPathFollowingResult::Success);
	// Without the agent's radius the goal must be within 5, and it is about 60 away, so a real
	// move starts.
	EXPECT_EQ(Controller()->MoveTo(FAIMoveRequest(West + FVector(60.0f, 0.0f, 0.0f))
									   .SetReachTestIncludesAgentRadius(false)
									   .SetAcceptanceRadius(5.0f))
				  .Code,
			  EPathFollowingRequestResult::RequestSuccessful);
}

TEST_F(FAITest, ANewMoveAbortsTheOneInProgress)
{
	SpawnTestWalledRoom(*World);
	SpawnAgent(West);
	const FAIRequestID First = Controller()->MoveTo(FAIMoveRequest(East)).MoveId;
	// A few frames put the first move under way before it is replaced.
	Engine.TickFrames(5);
	const FAIRequestID Second = Controller()->MoveTo(FAIMoveRequest(FVector(-500.0f, -500.0f, 0.0f))).MoveId;
	// No frame has run since the second request, so the abort was reported from within MoveTo. Its
	// ID tells which of the two moves ended.
	ASSERT_EQ(Recorder->Completed.Num(), 1);
	EXPECT_EQ(Recorder->Completed[0].Key, First.GetID());
	EXPECT_EQ(Recorder->Completed[0].Value, EPathFollowingResult::Aborted);
	EXPECT_NE(First, Second);
	Controller()->StopMovement();
	ASSERT_EQ(Recorder->Completed.Num(), 2);
	EXPECT_EQ(Recorder->Completed[1].Key, Second.GetID());
	EXPECT_EQ(Recorder->Completed[1].Value, EPathFollowingResult::Aborted);
	// The second stop finds no active move and must not record another ending.
	Controller()->StopMovement();
	EXPECT_EQ(Recorder->Completed.Num(), 2) << "nothing left to stop";
}

TEST_F(FAITest, InputDrivenAgentsBrakeIntoTheGoal)
{
	SpawnTestFloor(*World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	SpawnAgent(West);
	UCharacterMovementComponent* const Movement = Agent->GetCharacterMovement();
	// Braking depends on the agent being driven by acceleration; both movement settings are made
	// before MoveTo because the braking distance is read right after it.
	Movement->bUseAccelerationForPaths = true;
	Movement->MaxWalkSpeed = 300.0f;
	// The small radius, without the agent's own, makes the agent come almost to the goal, so the
	// whole slowdown can be observed.
	ASSERT_EQ(Controller()->MoveTo(FAIMoveRequest(East).SetAcceptanceRadius(2.0f).SetReachTestIncludesAgentRadius(false))
				  .Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_FLOAT_EQ(Follower()->GetCachedBrakingDistance(), 300.0f) << "a second at the walking speed";
	EXPECT_EQ(Follower()->GetDecelerationSegmentIndex(), 0);

	bool bSawFullSpeed = false;
	bool bSawBraking = false;
	for (int32 Frame = 0; Frame < 1200 && Controller()->GetMoveStatus() != EPathFollowingStatus::Idle; ++Frame)
	{
		Engine.Tick();
		const float Speed = Movement->Velocity.Size2D();
		const float Left = FVector::Dist2D(Feet(), East);
		// Full speed is looked for beyond 400, well outside the braking distance of 300. Between
		// 150 and 400 nothing is checked, which leaves room for the change.
		if (Left > 400.0f)
		{
			bSawFullSpeed |= FMath::IsNearlyEqual(Speed, 300.0f, 1.0f);
		}
		else if (Left < 150.0f && Speed > 0.0f)
		{
			bSawBraking |= Follower()->IsDecelerating();
			// Speed should fall with distance: at 100 left the bound is 300 * 110 / 300 + 1, or
			// 111. The extra 10 and 1 are tolerances.
			EXPECT_LT(Speed, 300.0f * (Left + 10.0f) / 300.0f + 1.0f) << "slowed in proportion to the distance left";
		}
	}
	EXPECT_TRUE(bSawFullSpeed);
	EXPECT_TRUE(bSawBraking);
	ASSERT_EQ(Recorder->Completed.Num(), 1);
	EXPECT_EQ(Recorder->Completed[0].Value, EPathFollowingResult::Success);
	EXPECT_LT(FVector::Dist2D(Feet(), East), 2.0f + 0.5f);

	// A fixed distance replaces the one derived from speed, and takes effect with the next move
	// request.
	Movement->bUseFixedBrakingDistanceForPaths = true;
	Movement->FixedPathBrakingDistance = 120.0f;
	Controller()->MoveTo(FAIMoveRequest(West));
	EXPECT_FLOAT_EQ(Follower()->GetCachedBrakingDistance(), 120.0f);
}

TEST_F(FAITest, AnAgentThatCannotMoveIsBlocked)
{
	SpawnTestFloor(*World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	SpawnAgent(West);
	// At zero speed the request can still be made, but the agent never leaves its place, which is
	// what block detection looks for.
	Agent->GetCharacterMovement()->MaxWalkSpeed = 0.0f;
	Follower()->SetBlockDetection(5.0f, 0.1f, 4);
	EXPECT_FLOAT_EQ(Follower()->GetBlockDetectionDistance(), 5.0f);
	EXPECT_FLOAT_EQ(Follower()->GetBlockDetectionInterval(), 0.1f);
	EXPECT_EQ(Follower()->GetBlockDetectionSampleCount(), 4);
	Controller()->MoveTo(FAIMoveRequest(East));
	// After 0.25 seconds at most three samples fit, at 0, 0.1 and 0.2. The next advance brings the
	// total to 0.45, enough for the fourth.
	Engine.Advance(0.25f);
	EXPECT_EQ(Recorder->Completed.Num(), 0) << "four samples a tenth of a second apart are not taken yet";
	Engine.Advance(0.2f);
	ASSERT_EQ(Recorder->Completed.Num(), 1);
	EXPECT_EQ(Recorder->Completed[0].Value, EPathFollowingResult::Blocked);

	// The same detection settings stay in force, so this move shows that they let a walking agent
	// through.
	Agent->GetCharacterMovement()->MaxWalkSpeed = 600.0f;
	Controller()->MoveTo(FAIMoveRequest(East));
	EXPECT_TRUE(RunUntilIdle(3.0f));
	EXPECT_EQ(Recorder->Completed.Last().Value, EPathFollowingResult::Success) << "a moving agent is not blocked";
}

TEST_F(FAITest, AMovingGoalActorIsFollowed)
{
	SpawnTestFloor(*World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	SpawnAgent(West);
	ACharacter* const Goal =
		Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(500.0f, 0.0f, 88.0f)));
	FNavPathSharedPtr Path;
	ASSERT_EQ(Controller()->MoveTo(FAIMoveRequest(Goal), &Path).Code, EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(Path->GetGoalActor(), Goal);
	Engine.TickFrames(10);
	// The goal moves after the path was made, so reaching it requires the path to be updated. The
	// old goal lay at Y 0, hence the later check that Y exceeds 500.
	Goal->SetActorLocation(FVector(0.0f, 700.0f, 88.0f));
	ASSERT_TRUE(RunUntilIdle(5.0f));
	EXPECT_EQ(Recorder->Completed.Last().Value, EPathFollowingResult::Success);
	// Two capsule radii of 34 plus 1 of slack give 69. The distance is horizontal, so comparing
	// feet with a capsule centre does no harm.
	EXPECT_LT(FVector::Dist2D(Feet(), Goal->GetActorLocation()), 34.0f * 2.0f + 1.0f)
		<< "it reached the goal where it went, touching its capsule";
	EXPECT_GT(Feet().Y, 500.0f);
}

TEST_F(FAITest, AFollowerMadeBeforeTheMeshFindsItsDataWhenTheMeshIsBuilt)
{
	SpawnTestFloor(*World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	// Skipping the build leaves the follower without navigation data, which it must pick up once
	// Build runs.
	SpawnAgent(West, false);
	EXPECT_EQ(Follower()->GetNavData(), nullptr);
	NavSys->Build();
	EXPECT_EQ(Follower()->GetNavData(), NavSys->GetDefaultNavDataInstance());
	EXPECT_EQ(Controller()->MoveTo(FAIMoveRequest(East)).Code, EPathFollowingRequestResult::RequestSuccessful);
}

TEST_F(FAITest, MovesWithoutPathfindingGoStraight)
{
	SpawnTestWalledRoom(*World, 500.0f);
	SpawnAgent(West);
	FNavPathSharedPtr Path;
	ASSERT_EQ(Controller()->MoveTo(FAIMoveRequest(FVector(-500.0f, 400.0f, 0.0f)).SetUsePathfinding(false), &Path).Code,
			  EPathFollowingRequestResult::RequestSuccessful);
	// Just the start and the goal, with no corners from the mesh.
	EXPECT_EQ(Path->GetPathPoints().Num(), 2);
	EXPECT_TRUE(RunUntilIdle(3.0f));
	EXPECT_EQ(Recorder->Completed.Last().Value, EPathFollowingResult::Success);
}

TEST_F(FAITest, LosingThePawnAbortsTheMove)
{
	SpawnTestWalledRoom(*World);
	SpawnAgent(West);
	Controller()->MoveTo(FAIMoveRequest(East));
	// The abort is recorded during UnPossess itself. The controller and its follower remain
	// usable, but with no pawn to move a new request fails.
	Controller()->UnPossess();
	ASSERT_EQ(Recorder->Completed.Num(), 1);
	EXPECT_EQ(Recorder->Completed[0].Value, EPathFollowingResult::Aborted);
	EXPECT_EQ(Follower()->GetMovementComponent(), nullptr);
	EXPECT_EQ(Controller()->MoveTo(FAIMoveRequest(East)).Code, EPathFollowingRequestResult::Failed);
}

TEST(AIModuleReflection, TypesRoundTripTheirProperties)
{
	// Uses no agent or world, so it makes its own engine, which lives until the check is over.
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace

/*
 * Checks how an enemy picks a turn speed, a facing direction and an offset, and how far one update
 * rotates it. CalculateTurnSpeed stores speed and offset; UpdateCharacterRotation then chooses
 * what to face and rotates by at most speed times LocalDT; DoBasicCharacterRotationUpdate runs the
 * whole chain. Attacking, circling or aggressive enemies face the player or a scripted point,
 * while others face their velocity or root motion request, which needs the studio's path
 * following. Most tests call these steps directly without ticking the engine, so LocalDT has to be
 * set by hand.
 */
#include "AIController.h"
#include "EnemyNavigationFixture.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "ReflectionChecks.h"
#include "UObject/CoreUObjectTestHooks.h"

namespace
{
// Starts with the enemy at the origin facing yaw 0 and the player at +Y, which is yaw 90. With
// LocalDT at 0.1 a speed of 90 gives steps of 9 degrees.
class FEnemyTurningTest : public FEnemyNavigationTest
{
protected:
	FEnemyTurningTest()
	{
		Enemy = SpawnEnemyWithAI(FVector::ZeroVector, &Controller);
		Enemy->LocalDT = 0.1f;
		Test.Player->SetActorLocation(FVector(0.0f, 1000.0f, 0.0f));
	}

	// Reads the root component's world yaw in degrees, so a turn towards -Y shows as a negative
	// angle.
	float Yaw() const { return Enemy->GetRootComponent()->GetComponentRotation().Yaw; }

	/** One update with the turn speed given directly. */
	void Turn(float TurnSpeed, bool bDisableUprighting = false, float RotationTargetOffset = 0.0f)
	{
		// Leaves out CalculateTurnSpeed and the animation modifier, so the speed given here is the
		// one that applies.
		Enemy->UpdateCharacterRotation(TurnSpeed, Test.Player, bDisableUprighting, RotationTargetOffset);
	}

	AHV_EnemyCharacterBase* Enemy = nullptr;
	AHV_AIController* Controller = nullptr;
};

// One row of inputs and expected results; Name labels the row in failure messages.
struct FTurnSpeedCase
{
	const char* Name;
	bool bAttacking;
	bool bCircling;
	bool bOffsetDirection;
	float ExpectedSpeed;
	float ExpectedOffset;
};

// Attacking is checked before circling, and circling before plain movement. An attack scales the
// base speed, 120 x 0.5 = 60; circling uses a fixed 70 whatever the base. The direction flag flips
// the sign of the base offset when moving, but leaves the attack offset alone.
TEST_F(FEnemyTurningTest, TheTurnSpeedAndOffsetFollowTheBehaviour)
{
	// AttackTurnSpeedMult 0.5, BaseTargetOffset 15, BaseTurnSpeed 120, AttackTargetoffset -25.
	const FTurnSpeedCase Cases[] = {
		{"attacking", true, false, true, 60.0f, -25.0f},
		{"attacking while circling", true, true, false, 60.0f, -25.0f},
		{"circling", false, true, true, 70.0f, 15.0f},
		{"moving, offset to one side", false, false, true, 120.0f, 15.0f},
		{"moving, offset to the other", false, false, false, 120.0f, -15.0f},
	};
	for (const FTurnSpeedCase& Case : Cases)
	{
		Enemy->bIsAttacking = Case.bAttacking;
		Enemy->bIsCirclingEnabled = Case.bCircling;
		Enemy->CalculateTurnSpeed(0.5f, 15.0f, Case.bOffsetDirection, 120.0f, -25.0f);
		EXPECT_FLOAT_EQ(Enemy->CurrentTurnSpeed, Case.ExpectedSpeed) << Case.Name;
		EXPECT_FLOAT_EQ(Enemy->CurrentTargetRotationOffset, Case.ExpectedOffset) << Case.Name;
	}
}

// A multiplier of 0 gives the floor speed of 0.001 instead of 0. That is too slow to rotate, yet
// the root motion request is still moved to LastRootMotionMoveReq, so it cannot be acted on in a
// later update.
TEST_F(FEnemyTurningTest, AnAttackWithoutTurningKeepsTheEnemyStillButUsesUpTheRequest)
{
	Enemy->bIsAttacking = true;
	Enemy->RootMotionMoveReq = FVector(0.0f, 1.0f, 0.0f);
	Enemy->DoBasicCharacterRotationUpdate(0.0f, 0.0f, true, 120.0f, 0.0f, 1.0f, Test.Player);
	EXPECT_FLOAT_EQ(Enemy->CurrentTurnSpeed, 0.001f);
	EXPECT_FLOAT_EQ(Yaw(), 0.0f) << "a turn speed of 0.001 is below 0.1";
	EXPECT_TRUE(Enemy->RootMotionMoveReq.IsZero());
	EXPECT_EQ(Enemy->LastRootMotionMoveReq, FVector(0.0f, 1.0f, 0.0f));
}

TEST_F(FEnemyTurningTest, CirclingTurnsOnAtSeventyDegreesASecondTimesTheMultipliers)
{
	Enemy->bIsCirclingEnabled = true;
	Enemy->AnimCurveRotationModifier = 0.5f;
	for (int32 Step = 1; Step <= 4; ++Step)
	{
		// The base speed of 500 has no effect while circling. The last multiplier and the cached
		// curve modifier cancel out, 2 x 0.5 = 1, which leaves 7 degrees a step.
		Enemy->DoBasicCharacterRotationUpdate(1.0f, 0.0f, true, 500.0f, 0.0f, 2.0f, Test.Player);
		EXPECT_NEAR(Yaw(), 7.0f * float(Step), 1e-3f) << "70 x 2 x 0.5 degrees a second for 0.1 s";
	}
}

// An enemy that is aggressive and sees the player aims beside it by the offset. A scripted offset
// takes the place of the one passed in until it is cleared.
TEST_F(FEnemyTurningTest, AnAggressiveEnemySettlesAtItsOffsetFromThePlayer)
{
	Enemy->bAggrod = true;
	Enemy->bPlayerIsSeen = true;
	// Thirty steps of up to 9 degrees are far more than needed, so the yaw checked is where the
	// enemy comes to rest, not a point on its way.
	for (int32 Step = 0; Step < 30; ++Step)
	{
		Turn(90.0f, false, 30.0f);
	}
	EXPECT_NEAR(Yaw(), 90.0f + 30.0f, 1e-3f) << "the player is at 90 degrees; 30 beside it";
	Enemy->SetAttackScriptedTargetRotationOffset(-10.0f);
	EXPECT_TRUE(Enemy->bEnableAttackScriptedTargetRotationOffset);
	for (int32 Step = 0; Step < 30; ++Step)
	{
		Turn(90.0f, false, 30.0f);
	}
	EXPECT_NEAR(Yaw(), 90.0f - 10.0f, 1e-3f) << "the scripted offset replaces it";
	Enemy->ClearAttackScriptedTargetRotationOffset();
	EXPECT_FALSE(Enemy->bEnableAttackScriptedTargetRotationOffset);
	EXPECT_FLOAT_EQ(Enemy->AttackScriptedTargetRotationOffset, 0.0f);

	// Chasing takes precedence over facing the player. With the scripted offset cleared, facing
	// the player would have led back to 120, so staying at 80 shows the player is ignored.
	Enemy->bIsChasing = true;
	for (int32 Step = 0; Step < 30; ++Step)
	{
		Turn(90.0f, false, 30.0f);
	}
	EXPECT_NEAR(Yaw(), 80.0f, 1e-3f) << "a chasing enemy faces where it goes (standing still: it keeps its yaw)";
}

TEST_F(FEnemyTurningTest, OneUpdateTurnsAtMostTheSpeedTimesTheEnemysFrameTime)
{
	Enemy->bIsAttacking = true;
	// The player is now at about 179.4 degrees, just on the positive side, so the shorter turn
	// goes up from 0.
	Test.Player->SetActorLocation(FVector(-1000.0f, 10.0f, 0.0f));
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), 9.0f, 1e-3f) << "90 degrees a second for LocalDT 0.1 s, the short way round";
	// 90 degrees a second for 0.5 s adds 45 to the 9 already turned.
	Enemy->LocalDT = 0.5f;
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), 54.0f, 1e-3f);
}

// Each row names a function, the flags it must have and those it must not. Three functions are
// plain calls that scripts cannot override, two can be both called and overridden, and the
// location override is an event that scripts implement but cannot call.
TEST_F(FEnemyTurningTest, ScriptsCallTheTurningStepsButOnlyOverrideTheLookAtLocation)
{
	constexpr EFunctionFlags Callable = FUNC_Native | FUNC_BlueprintCallable;
	constexpr EFunctionFlags CallableEvent = FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable;
	ExpectFunctionFlags(AHV_EnemyCharacterBase::StaticClass(),
						{
							{TEXT("DoBasicCharacterRotationUpdate"), Callable, FUNC_BlueprintEvent},
							{TEXT("CalculateTurnSpeed"), CallableEvent, FUNC_None},
							{TEXT("UpdateCharacterRotation"), CallableEvent, FUNC_None},
							{TEXT("GetRotationTargetLocationOverride"), FUNC_BlueprintNativeEvent,
							 FUNC_BlueprintCallable},
							{TEXT("SetAttackScriptedTargetRotationOffset"), Callable, FUNC_BlueprintEvent},
							{TEXT("ClearAttackScriptedTargetRotationOffset"), Callable, FUNC_BlueprintEvent},
						});
}

// The override is put on a derived script class, so the fixture's own enemy keeps the default
// answer and serves as the counterpart at the end.
TEST_F(FEnemyTurningTest, ALocationOverrideReplacesThePlayerAsTheLookAtPoint)
{
	Enemy->bIsAttacking = true;
	UClass* const OverridingClass = DeclareScriptClass(TEXT("BP_TestLookingEnemy_C"), EnemyClass);
	OverrideScriptEvent(OverridingClass, TEXT("GetRotationTargetLocationOverride"),
						[](AHV_EnemyCharacterBase*, bool& bOverride, FVector& Location)
						{
							bOverride = true;
							Location = FVector(0.0f, -500.0f, 300.0f);
						});
	AHV_EnemyCharacterBase* const Looking =
		Test.Engine.SpawnActor<AHV_EnemyCharacterBase>(OverridingClass, FTransform(FVector(0.0f, 0.0f, 88.0f)));
	Looking->bIsAttacking = true;
	// 360 degrees a second for a full second lets a single update reach any yaw, so the final
	// direction can be checked at once.
	Looking->LocalDT = 1.0f;
	Looking->UpdateCharacterRotation(360.0f, Test.Player, false, 0.0f);
	const FRotator Rotation = Looking->GetRootComponent()->GetComponentRotation();
	// The point lies at -Y, opposite the player at +Y. Its height of 300 is ignored, otherwise the
	// enemy would pitch upwards.
	EXPECT_NEAR(Rotation.Yaw, -90.0f, 1e-3f);
	EXPECT_NEAR(Rotation.Pitch, 0.0f, 1e-3f) << "the look-at direction is horizontal";

	Enemy->UpdateCharacterRotation(90.0f, nullptr, false, 0.0f);
	EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << "no target and no override: it keeps its rotation";
}

// The player is straight ahead, so the yaw is already right and only the pitch can change.
TEST_F(FEnemyTurningTest, UprightingOnlyWhenNotDisabled)
{
	Enemy->bIsAttacking = true;
	Test.Player->SetActorLocation(FVector(1000.0f, 0.0f, 0.0f));
	Enemy->GetRootComponent()->SetWorldRotation(FRotator(20.0f, 0.0f, 0.0f));
	Turn(50.0f, true);
	EXPECT_NEAR(Enemy->GetRootComponent()->GetComponentRotation().Pitch, 20.0f, 1e-3f) << "disabled: leaning stays";
	// Uprighting is bound by the same limit as turning: 50 degrees a second for 0.1 s takes the
	// pitch from 20 to 15.
	Turn(50.0f, false);
	EXPECT_NEAR(Enemy->GetRootComponent()->GetComponentRotation().Pitch, 15.0f, 1e-3f) << "5 degrees back upright";
}

// Neither attacking nor aggressive, the enemy faces where it moves. The vertical part of the
// velocity is left out first, so purely vertical movement gives no direction and no turn.
TEST_F(FEnemyTurningTest, AMovingEnemyFacesItsVelocityAndAStillOneKeepsItsRotation)
{
	Enemy->GetCharacterMovement()->Velocity = FVector(0.0f, 0.0f, 300.0f);
	Turn(90.0f);
	EXPECT_FLOAT_EQ(Yaw(), 0.0f) << "no horizontal speed";
	Enemy->GetCharacterMovement()->Velocity = FVector(0.0f, -300.0f, 50.0f);
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), -9.0f, 1e-3f) << "towards the horizontal velocity";
	Enemy->GetCharacterMovement()->Velocity = FVector(0.05f, 0.0f, 0.0f);
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), 0.0f, 1e-3f) << "the direction counts, not the speed: even a crawl is faced";
}

// With bRootMotionNav set, the pending request gives the direction instead of the velocity. Each
// update consumes it, so whoever drives the movement must set it again for the next one.
TEST_F(FEnemyTurningTest, RootMotionNavigationFacesTheRequestAndUsesItUp)
{
	Controller->GetVQ_PathFollowingComponent()->bRootMotionNav = true;
	Enemy->GetCharacterMovement()->Velocity = FVector(0.0f, -300.0f, 0.0f);
	Enemy->RootMotionMoveReq = FVector(0.0f, 0.5f, 0.0f);
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), 9.0f, 1e-3f) << "the request, not the velocity";
	EXPECT_TRUE(Enemy->RootMotionMoveReq.IsZero());
	EXPECT_EQ(Enemy->LastRootMotionMoveReq, FVector(0.0f, 0.5f, 0.0f));
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), 9.0f, 1e-3f) << "the request was used up: nothing to face";

	Enemy->RootMotionMoveReq = FVector(0.0f, 1.0f, 0.0f);
	// A speed of 0.05 is under the 0.1 threshold for rotating.
	Turn(0.05f);
	EXPECT_NEAR(Yaw(), 9.0f, 1e-3f) << "too slow a turn does not rotate";
	EXPECT_TRUE(Enemy->RootMotionMoveReq.IsZero()) << "but the request is used up";
}

// Facing the movement direction relies on the studio's path following component. Without it the
// update stops early and leaves the request untouched, unlike the slow turn, which consumes it.
TEST_F(FEnemyTurningTest, WithoutTheStudiosPathFollowingAWalkingEnemyDoesNotTurn)
{
	Enemy->GetCharacterMovement()->Velocity = FVector(0.0f, 300.0f, 0.0f);
	Enemy->RootMotionMoveReq = FVector(1.0f, 0.0f, 0.0f);
	Controller->UnPossess();
	Turn(90.0f);
	EXPECT_FLOAT_EQ(Yaw(), 0.0f) << "no AI controller";
	EXPECT_EQ(Enemy->RootMotionMoveReq, FVector(1.0f, 0.0f, 0.0f)) << "and the request is kept";

	// This controller brings only the engine's own path following, which is treated like having no
	// controller.
	AAIController* const Engine = Test.Engine.SpawnActor<AAIController>(AAIController::StaticClass());
	Engine->Possess(Enemy);
	Turn(90.0f);
	EXPECT_FLOAT_EQ(Yaw(), 0.0f) << "the engine's path following";
	EXPECT_EQ(Enemy->RootMotionMoveReq, FVector(1.0f, 0.0f, 0.0f));

	// Facing the player does not go through path following, so the same enemy now turns and its
	// request is consumed.
	Enemy->bAggrod = true;
	Enemy->bPlayerIsSeen = true;
	Turn(90.0f);
	EXPECT_NEAR(Yaw(), 9.0f, 1e-3f) << "facing the player needs no path following";
	EXPECT_TRUE(Enemy->RootMotionMoveReq.IsZero());
}

// Runs the real chain: a navigation path moves the enemy, and its velocity gives the direction.
// The navigation data must be built after the floor exists and before the move is requested, or
// there is no path to follow.
TEST_F(FEnemyTurningTest, AnEnemyFollowingAPathTurnsTowardsItsWay)
{
	SpawnTestFloor(*Test.World, FVector2D(-2000.0f, -2000.0f), FVector2D(2000.0f, 2000.0f));
	NavSys->Build();
	Controller->GetVQ_PathFollowingComponent()->SetMovementComponent(Enemy->GetCharacterMovement());
	ASSERT_EQ(Controller->MoveToLocation(FVector(0.0f, -1500.0f, 0.0f)), EPathFollowingRequestResult::RequestSuccessful);
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Test.Engine.Tick();
		// Called after the engine tick, so it sees this frame's velocity and the LocalDT the actor
		// tick has just stored. The goal at -Y needs a 90 degree turn, half a second at this
		// speed.
		Enemy->DoBasicCharacterRotationUpdate(1.0f, 0.0f, true, 180.0f, 0.0f, 1.0f, Test.Player);
	}
	EXPECT_NEAR(Yaw(), -90.0f, 0.5f) << "it turned to face its path at 180 degrees a second";
}
} // namespace

/*
 * Drives a character through a test engine and checks walking, jumping, crouching and the choice
 * of mesh class. The fixture starts a game and spawns a character at height 100 for each test.
 * Tests then queue input or requests, advance time by fixed steps and compare the resulting
 * position, velocity and state. Requests such as Jump and Crouch are followed by a tick before
 * their effect is checked, because movement is worked out there.
 */
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponentBudgeted.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

// A character whose mesh is the budgeted component, as the enemies' is.
UCLASS()
class ABudgetedMeshCharacter : public ACharacter
{
	DECLARE_UCLASS(ABudgetedMeshCharacter, ACharacter)
public:
	// The mesh class has to be replaced in the initializer passed to Super, since the ACharacter
	// constructor creates the mesh and a change in this body would come too late.
	explicit ABudgetedMeshCharacter(const FObjectInitializer& ObjectInitializer)
		: Super(
			  ObjectInitializer.SetDefaultSubobjectClass<USkeletalMeshComponentBudgeted>(ACharacter::MeshComponentName))
	{
	}
};

IMPLEMENT_UCLASS(ABudgetedMeshCharacter, "/Script/EngineTests") {}

namespace
{
class FCharacterTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal assertion in SetUp keeps the test body from running, so the tests use Character
		// and Movement without checking them again.
		ASSERT_NE(Engine.StartGame(), nullptr);
		Character = Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(0, 0, 100)));
		ASSERT_NE(Character, nullptr);
		Movement = Character->GetCharacterMovement();
		ASSERT_NE(Movement, nullptr);
	}

	FTestEngine Engine;
	ACharacter* Character = nullptr;
	UCharacterMovementComponent* Movement = nullptr;
};
} // namespace

TEST_F(FCharacterTest, DefaultSubobjectsAndTheBudgetedMeshClass)
{
	EXPECT_EQ(Character->GetRootComponent(), Character->GetCapsuleComponent());
	EXPECT_EQ(Movement->UpdatedComponent, Character->GetCapsuleComponent());
	ASSERT_NE(Character->GetMesh(), nullptr);
	EXPECT_EQ(Character->GetMesh()->GetClass(), USkeletalMeshComponent::StaticClass());
	EXPECT_EQ(Character->GetMesh()->GetAttachParent(), Character->GetCapsuleComponent());

	// Spawned through the ACharacter type but with the derived class, which shows that the
	// replacement follows the class passed in.
	ACharacter* const Budgeted = Engine.SpawnActor<ACharacter>(ABudgetedMeshCharacter::StaticClass());
	ASSERT_NE(Budgeted, nullptr);
	EXPECT_EQ(Budgeted->GetMesh()->GetClass(), USkeletalMeshComponentBudgeted::StaticClass());
	EXPECT_EQ(USkeletalMeshComponentBudgeted::StaticClass()->GetPackageName(),
			  TEXT("/Script/AnimationBudgetAllocator"));
}

TEST_F(FCharacterTest, WalksAlongInputAndPathVelocity)
{
	// The two inputs add up to (0.5, 0.5, 0), shorter than 1 and so not scaled down. Half input
	// gives 300 units per second on each axis, and 0.1 s of that moves the character by 30.
	Character->AddMovementInput(FVector(1, 0, 0), 0.5f);
	Character->AddMovementInput(FVector(0, 1, 0), 0.5f);
	EXPECT_TRUE(Character->GetPendingMovementInputVector().Equals(FVector(0.5f, 0.5f, 0)));
	Engine.Tick(0.1f);
	EXPECT_TRUE(Character->GetActorLocation().Equals(FVector(30, 30, 100), 1e-3f));
	EXPECT_TRUE(Character->GetVelocity().Equals(FVector(300, 300, 0), 1e-3f));
	EXPECT_TRUE(Character->GetLastMovementInputVector().Equals(FVector(0.5f, 0.5f, 0)));
	EXPECT_TRUE(Character->GetPendingMovementInputVector().IsZero());
	// The previous tick used up the input, so this one leaves the character in place, with no
	// coasting.
	Engine.Tick(0.1f);
	EXPECT_TRUE(Character->GetActorLocation().Equals(FVector(30, 30, 100), 1e-3f));

	// A direct move supplies a velocity instead of input: 100 units per second for 0.5 s takes X
	// from 30 to 80.
	Movement->RequestDirectMove(FVector(100, 0, 0), false);
	Engine.Tick(0.5f);
	EXPECT_TRUE(Character->GetActorLocation().Equals(FVector(80, 30, 100), 1e-3f));
	// A path move, by contrast, arrives as pending input, which is why it can be checked without a
	// tick.
	Movement->RequestPathMove(FVector(0, -1, 0));
	EXPECT_TRUE(Character->GetPendingMovementInputVector().Equals(FVector(0, -1, 0)));
	EXPECT_FALSE(Movement->UseAccelerationForPathFollowing());
	EXPECT_TRUE(Movement->GetNavAgentPropertiesRef().bCanWalk);
}

TEST_F(FCharacterTest, FeetLocationIsHalfTheBoundsBelowTheUpdatedComponent)
{
	Engine.Tick();
	const float HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	EXPECT_TRUE(Movement->GetActorFeetLocation().Equals(FVector(0, 0, 100 - HalfHeight), 1e-3f));
	// With no component to measure from, the result is the InvalidLocation marker, compared
	// exactly rather than within a tolerance.
	Movement->SetUpdatedComponent(nullptr);
	EXPECT_EQ(Movement->GetActorFeetLocation(), UNavMovementComponent::InvalidLocation);
	EXPECT_EQ(UNavMovementComponent::InvalidLocation.X, MAX_FLT);
}

TEST_F(FCharacterTest, JumpFallsUnderGravityAndLandsWhereItLeft)
{
	EXPECT_TRUE(Character->CanJump());
	Character->Jump();
	Engine.Tick(0.05f);
	EXPECT_TRUE(Movement->IsFalling());
	EXPECT_EQ(Character->JumpCurrentCount, 1);
	EXPECT_GT(Character->GetActorLocation().Z, 100.0f);
	// One jump allowed: no second one in the air.
	EXPECT_FALSE(Character->CanJump());
	// Two seconds in 0.05 s steps leave enough time to come down. Landing restores the starting
	// height and sets the jump count back to 0, which allows the next jump.
	Engine.Advance(2.0f, 0.05f);
	EXPECT_TRUE(Movement->IsMovingOnGround());
	EXPECT_FLOAT_EQ(Character->GetActorLocation().Z, 100.0f);
	EXPECT_EQ(Character->JumpCurrentCount, 0);
	EXPECT_TRUE(Character->CanJump());

	// A double jump is allowed in the air after the first.
	Character->JumpMaxCount = 2;
	// Each jump gets its own tick so that it is counted before the next check: 1 of 2 still allows
	// a jump, 2 of 2 does not.
	Character->Jump();
	Engine.Tick(0.05f);
	EXPECT_TRUE(Character->CanJump());
	Character->Jump();
	Engine.Tick(0.05f);
	EXPECT_EQ(Character->JumpCurrentCount, 2);
	EXPECT_FALSE(Character->CanJump());
}

TEST_F(FCharacterTest, CrouchingBlocksJumpsAndSlowsTheWalk)
{
	// This first request has no effect because the agent properties do not allow crouching until
	// bCanCrouch is set below.
	Character->Crouch();
	Engine.Tick();
	EXPECT_FALSE(Character->bIsCrouched);
	Movement->NavAgentProps.bCanCrouch = true;
	Character->Crouch();
	Engine.Tick();
	EXPECT_TRUE(Character->bIsCrouched);
	EXPECT_TRUE(Movement->IsCrouching());
	EXPECT_FALSE(Character->CanJump());
	EXPECT_EQ(Movement->GetMaxSpeed(), Movement->MaxWalkSpeedCrouched);
	Character->UnCrouch();
	Engine.Tick();
	EXPECT_FALSE(Character->bIsCrouched);
	EXPECT_TRUE(Character->CanJump());
}

TEST_F(FCharacterTest, HeldJumpKeepsRisingWithinTheHoldTime)
{
	Character->JumpMaxHoldTime = 0.2f;
	Character->Jump();
	Engine.Tick(0.05f);
	const float Rising = Movement->Velocity.Z;
	// True in mid-air even though the jump has been used, because the hold time has not run out.
	EXPECT_TRUE(Character->CanJump());
	// While held, each frame starts again from the jump speed: gravity does not build up.
	Engine.Advance(0.1f, 0.05f);
	EXPECT_FLOAT_EQ(Movement->Velocity.Z, Rising);
	// Held time goes from 0.05 s to 0.15 s in the earlier advance, within the 0.2 s limit, and to
	// 0.35 s here, past it, so gravity now slows the rise.
	Engine.Advance(0.2f, 0.05f);
	EXPECT_FALSE(Character->CanJump());
	EXPECT_LT(Movement->Velocity.Z, Rising);
	// Releasing in the air ends the hold; a fixed jump count stays used up.
	Character->StopJumping();
	EXPECT_FALSE(Character->CanJump());
}

TEST_F(FCharacterTest, ScriptOverrideOfCanJumpInternalDecides)
{
	UClass* const Script = Engine.DeclareScriptClass<ACharacter>(TEXT("BP_NoJumpCharacter_C"));
	// The override refuses every jump, even for a character standing on the ground, so the result
	// can only come from the script.
	OverrideScriptEvent(Script, TEXT("CanJumpInternal"), [](ACharacter*) { return false; });
	ACharacter* const Scripted = Engine.SpawnActor<ACharacter>(Script);
	ASSERT_NE(Scripted, nullptr);
	EXPECT_FALSE(Scripted->CanJump());
	Scripted->Jump();
	// Without this tick the request from Jump would not have been handled yet, and the check below
	// would pass for the wrong reason.
	Engine.Tick();
	EXPECT_FALSE(Scripted->GetCharacterMovement()->IsFalling());
}

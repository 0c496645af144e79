/*
 * Runs a started game and checks what the player camera manager looks at, how it blends between
 * targets and how it handles camera shakes. SetUp takes the manager from the first player
 * controller and spawns a target actor at a known pose. The tests then change the view target, let
 * time pass through the engine or by calling UpdateCamera directly, and compare the resulting
 * view. Time matters throughout, as blends and shakes end only once enough of it has passed.
 */
#include "Camera/CameraShakeBase.h"
#include "Camera/CameraShakeSourceComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

// A concrete shake that lasts 0.5 seconds, short enough for a test to outlast it. The base class
// cannot stand in for it, as starting that one is expected to return null.
UCLASS()
class UTimedTestShake : public UCameraShakeBase
{
	DECLARE_UCLASS(UTimedTestShake, UCameraShakeBase)
public:
	UTimedTestShake() { Duration = 0.5f; }
};

IMPLEMENT_UCLASS(UTimedTestShake, "/Script/EngineTests") {}

namespace
{
class FPlayerCameraManagerTest : public testing::Test
{
protected:
	// Each step needs the pointer from the one before, so each is asserted. A fatal failure here
	// makes gtest skip the test body, which can therefore use the pointers unchecked.
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Controller = UGameplayStatics::GetPlayerController(World, 0);
		ASSERT_NE(Controller, nullptr);
		Camera = Controller->PlayerCameraManager;
		ASSERT_NE(Camera, nullptr);
		Target = Engine.SpawnActor<AActor>(AStaticMeshActor::StaticClass(),
										   FTransform(FRotator(0, 45, 0), FVector(100, 200, 300), FVector(1.0f)));
		ASSERT_NE(Target, nullptr);
	}

	// Owns the running game; the pointers below refer to objects in it and are not owned by the
	// fixture.
	FTestEngine Engine;
	UWorld* World = nullptr;
	APlayerController* Controller = nullptr;
	APlayerCameraManager* Camera = nullptr;
	AActor* Target = nullptr;
};
} // namespace

TEST_F(FPlayerCameraManagerTest, ViewTargetFallsBackToTheController)
{
	EXPECT_EQ(Camera->GetViewTarget(), Controller);
	Camera->SetViewTarget(Target);
	EXPECT_EQ(Camera->GetViewTarget(), Target);
	Camera->SetViewTarget(nullptr);
	EXPECT_EQ(Camera->GetViewTarget(), Controller);
}

TEST_F(FPlayerCameraManagerTest, ADestroyedViewTargetGivesWayToThePawnElseTheController)
{
	ACharacter* const Character =
		Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(10.0f, 20.0f, 30.0f)));
	ASSERT_NE(Character, nullptr);
	// The possessed pawn becomes the first fallback, ahead of the controller.
	Controller->Possess(Character);
	Camera->SetViewTarget(Target);
	// A frame with the living target comes first, so that the view has really been on it before it
	// is destroyed.
	Engine.Tick();
	ASSERT_EQ(Camera->GetViewTarget(), Target);

	Target->Destroy();
	Engine.Tick();
	EXPECT_EQ(Camera->GetViewTarget(), Character);
	EXPECT_TRUE(Camera->GetCameraLocation().Equals(FVector(10.0f, 20.0f, 30.0f), 1e-3f))
		<< "the view follows the pawn, not the origin a destroyed actor reports";

	AActor* const Blended = Engine.SpawnActor<AActor>(AStaticMeshActor::StaticClass(), FTransform(FVector(500.0f)));
	FViewTargetTransitionParams Blend;
	Blend.BlendTime = 1.0f;
	Camera->SetViewTarget(Blended, Blend);
	Engine.Tick();
	// With the blend's target and the pawn both gone, the controller is the one fallback left.
	Blended->Destroy();
	Character->Destroy();
	Engine.TickFrames(3);
	// Goes past the blend time of 1 second, so the blend has to end.
	Engine.Advance(1.0f);
	EXPECT_EQ(Camera->GetViewTarget(), Controller) << "a blend towards a destroyed target ends on the fallback";
	// A collection may free the destroyed actors, so the next frame must not depend on pointers to
	// them.
	Engine.CollectGarbage();
	Engine.Tick();
	EXPECT_EQ(Camera->GetViewTarget(), Controller);
}

TEST_F(FPlayerCameraManagerTest, UpdateFollowsTheTargetAndMovesTheRootEvenWhilePaused)
{
	Camera->SetViewTarget(Target);
	Engine.SetPaused(true);
	// A zero time step still takes over the target's pose, as no blend was asked for.
	Camera->UpdateCamera(0.0f);
	EXPECT_TRUE(Camera->GetCameraLocation().Equals(FVector(100, 200, 300), 1e-3f));
	EXPECT_TRUE(Camera->GetCameraRotation().Equals(FRotator(0, 45, 0), 1e-3f));
	// The manager's own actor moves with the view, not just the cached camera values.
	EXPECT_TRUE(Camera->GetActorLocation().Equals(FVector(100, 200, 300), 1e-3f));
	EXPECT_TRUE(Camera->GetRootComponent()->GetForwardVector().Equals(FRotator(0, 45, 0).Vector(), 1e-4f));

	// The frame's camera slot runs while paused too.
	Target->SetActorLocation(FVector(0, 0, 50));
	Engine.Tick();
	EXPECT_TRUE(Camera->GetCameraLocation().Equals(FVector(0, 0, 50), 1e-3f));

	// The controller's own view looks along its control rotation.
	Engine.SetPaused(false);
	Controller->SetControlRotation(FRotator(-10, 90, 0));
	Camera->SetViewTarget(nullptr);
	Engine.Tick();
	EXPECT_TRUE(Camera->GetCameraRotation().Equals(FRotator(-10, 90, 0), 1e-3f));
}

TEST_F(FPlayerCameraManagerTest, BlendsToANewTargetOverTheBlendTime)
{
	AActor* const Other =
		Engine.SpawnActor<AActor>(AStaticMeshActor::StaticClass(), FTransform(FVector(200, 200, 300)));
	Camera->SetViewTarget(Target);
	// Settles the view on Target at X 100, where the blend is to start.
	Camera->UpdateCamera(0.0f);
	FViewTargetTransitionParams Blend;
	Blend.BlendTime = 1.0f;
	Blend.BlendFunction = VTBlend_Linear;
	Camera->SetViewTarget(Other, Blend);
	// The old target is still reported until the blend is complete.
	EXPECT_EQ(Camera->GetViewTarget(), Target);
	Camera->UpdateCamera(0.25f);
	// A quarter of the linear blend is done: 100 + 0.25 * (200 - 100) = 125. Y and Z are equal at
	// both ends.
	EXPECT_TRUE(Camera->GetCameraLocation().Equals(FVector(125, 200, 300), 1e-2f));
	// This brings the total to 1.25 seconds; the view must stop at 200 and not run on to 225.
	Camera->UpdateCamera(1.0f);
	EXPECT_EQ(Camera->GetViewTarget(), Other);
	EXPECT_TRUE(Camera->GetCameraLocation().Equals(FVector(200, 200, 300), 1e-3f));
}

TEST_F(FPlayerCameraManagerTest, EveryStartMakesItsOwnShakeInstance)
{
	// Neither a null class nor the bare base class gives a shake.
	EXPECT_EQ(Camera->StartCameraShake(nullptr), nullptr);
	EXPECT_EQ(Camera->StartCameraShake(UCameraShakeBase::StaticClass()), nullptr);
	UCameraShakeBase* const First =
		Camera->StartCameraShake(UTimedTestShake::StaticClass(), 2.0f, ECameraShakePlaySpace::World);
	// Same class while First is still active: a second instance is made instead of restarting the
	// first.
	UCameraShakeBase* const Second = Camera->StartCameraShake(UTimedTestShake::StaticClass());
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(First, Second);
	EXPECT_EQ(First->ShakeScale, 2.0f);
	EXPECT_EQ(First->PlaySpace, ECameraShakePlaySpace::World);
	EXPECT_EQ(First->CameraManager, Camera);

	UCameraShakeSourceComponent* const Source = NewObject<UCameraShakeSourceComponent>(Target);
	UCameraShakeBase* const FromSource = Camera->StartCameraShakeFromSource(
		UTimedTestShake::StaticClass(), Source, 1.0f, ECameraShakePlaySpace::UserDefined, FRotator(0, 30, 0));
	ASSERT_NE(FromSource, nullptr);
	EXPECT_EQ(FromSource->SourceComponent, Source);
	EXPECT_EQ(FromSource->UserPlaySpaceRotation, FRotator(0, 30, 0));
	// Two direct starts and one from the source; the two refused starts left no entry.
	EXPECT_EQ(Camera->ActiveShakes.Num(), 3);

	// Timed shakes finish and leave the active list.
	Engine.Advance(0.6f);
	// 0.6 seconds have passed against a duration of 0.5.
	EXPECT_TRUE(First->IsFinished());
	Engine.Tick();
	EXPECT_TRUE(Camera->ActiveShakes.IsEmpty());
}

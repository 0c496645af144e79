/*
 * Ticks a jiggle component in a started game and checks its rotation and the simulated tip behind
 * it. The fixture hangs the component on a root that tests can move; they change tuning or wind,
 * advance the engine and read back the tip and the bone's direction. Where the result has no
 * simple closed form, PredictTick steps a copy of the simulation with the inputs of the coming
 * tick, and the two are compared. A prediction has to be taken after the inputs are changed and
 * before the tick it stands for.
 */
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Jiggle/HV_JiggleComponent.h"
#include "SceneInterface.h"
#include "SceneTestHooks.h"
#include "TestEngine.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Used both for the prediction and for the tick it is compared with; the two steps agree only if
// their time is the same.
constexpr float Frame60 = 1.f / 60.f;

/** A started game with an actor at (100, 0, 0) whose root carries a jiggle component 50 above it. */
class HV_JiggleComponentTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Owner = Engine.SpawnActor<AActor>(AActor::StaticClass(), FTransform(FVector(100.f, 0.f, 0.f)));
		Root = NewObject<USceneComponent>(Owner);
		Owner->SetRootComponent(Root);
		Root->RegisterComponent();
		// A plain actor has no root while it is being spawned, so the spawn transform does not
		// reach this component and the location has to be set here.
		Root->SetWorldLocation(FVector(100.f, 0.f, 0.f));
		Jiggle = NewObject<UHV_JiggleComponent>(Owner);
		Jiggle->SetupAttachment(Root);
		// Set before registration: the actor is already in play, so registering begins play for
		// the component, which then records this transform as its starting one.
		Jiggle->SetRelativeLocation(FVector(0.f, 0.f, 50.f));
		Jiggle->RegisterComponent();
	}

	// The scene may be a local of the test body, already gone by now, so the world must not keep
	// the pointer while the engine shuts down.
	void TearDown() override { World->Scene = nullptr; }

	/** The bone's direction in world space. */
	FVector BoneDirection() const { return Jiggle->GetComponentQuat().RotateVector(FVector(0.f, -1.f, 0.f)); }

	/** What one tick should do: a copy of the component's simulation stepped with the tick's inputs. */
	FHV_JiggleSimulation PredictTick() const
	{
		// A copy, so stepping it leaves the component's own state alone. An input that the
		// component starts to use has to be added below as well, or prediction and tick drift
		// apart.
		FHV_JiggleSimulation Prediction = Jiggle->GetSimulation();
		FHV_JiggleFrame Frame;
		Frame.ParentWorld = Root->GetComponentTransform();
		Frame.StartingRelative = Jiggle->StartingRelativeLocation;
		Frame.ComponentWorld = Jiggle->GetComponentTransform();
		Frame.DeltaSeconds = Frame60;
		Frame.Scene = World->Scene;
		FHV_JiggleTuning Tuning;
		Tuning.PhysicsSettings = Jiggle->PhysicsSettings;
		Tuning.Gravity = Jiggle->Gravity;
		Tuning.bEnableWind = Jiggle->bEnableWind;
		Tuning.WindScale = Jiggle->WindScale;
		Prediction.Step(Frame, Tuning);
		return Prediction;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	AActor* Owner = nullptr;
	USceneComponent* Root = nullptr;
	UHV_JiggleComponent* Jiggle = nullptr;
};

TEST_F(HV_JiggleComponentTest, BeginPlayRecordsTheAuthoredRelativeTransformAndTheDefaultsSettleAtRest)
{
	EXPECT_TRUE(Jiggle->StartingRelativeLocation.Equals(FTransform(FVector(0.f, 0.f, 50.f))));
	EXPECT_EQ(Jiggle->BoneForwardAxis, EVQ_BoneForwardAxis::Y_Negative);
	EXPECT_EQ(Jiggle->PhysicsSettings.Stiffness, 0.05f);
	// Ten seconds let the tip settle, as it begins at the world origin and not at the bone's end.
	Engine.Advance(10.f);
	EXPECT_TRUE(BoneDirection().Equals(FVector(0.f, -1.f, 0.f), 1e-3f)) << TCHAR_TO_UTF8(*BoneDirection().ToString());
	EXPECT_TRUE(Jiggle->GetComponentLocation().Equals(FVector(100.f, 0.f, 50.f), 1e-3f)) << "only the rotation changes";
	// The tip rests 10 units along negative Y from the component: (100, 0, 50) + (0, -10, 0).
	EXPECT_TRUE(Jiggle->GetSimulation().TipLocation.Equals(FVector(100.f, -10.f, 50.f), 1e-2f));
}

TEST_F(HV_JiggleComponentTest, EachTickStepsTheTipWithTheComponentsGravityAndTheWorldsWind)
{
	FSceneInterface Scene;
	SceneTestHooks::SetDirectionalWind(Scene, FVector(0.f, 0.f, 1.f), 3.f, 0.f, 0.f);
	World->Scene = &Scene;
	Jiggle->Gravity = FVector(0.f, 0.f, -980.f);
	Jiggle->bEnableWind = true;
	// Gets the simulation moving under gravity and wind before the comparison begins.
	Engine.TickFrames(30);
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		// The step draws random numbers, so the same seed is set before the prediction and again
		// before the tick. Without the second call the tick would continue the sequence and get a
		// different wind.
		std::srand(77 + Frame);
		const FHV_JiggleSimulation Prediction = PredictTick();
		std::srand(77 + Frame);
		Engine.Tick(Frame60);
		EXPECT_TRUE(Jiggle->GetSimulation().TipLocation.Equals(Prediction.TipLocation, 1e-4f)) << Frame;
		// The bone has to point from the component's fixed location to the tip.
		const FVector Expected = (Prediction.TipLocation - FVector(100.f, 0.f, 50.f)).GetSafeNormal();
		EXPECT_TRUE(BoneDirection().Equals(Expected, 1e-4f)) << Frame;
	}
}

TEST_F(HV_JiggleComponentTest, MovingTheParentSwingsTheTipBehind)
{
	Engine.Advance(5.f);
	// A small move of 5 units: the root goes towards positive X while the tip trails, so the bone
	// leans to negative X.
	Root->SetWorldLocation(FVector(105.f, 0.f, 0.f));
	Engine.Tick(Frame60);
	EXPECT_LT(BoneDirection().X, -1e-3f) << "the tip lags against the move";
	// A jump of 395 units in one frame counts as a teleport. The prediction is taken after it, so
	// it sees the same jump as the tick.
	Root->SetWorldLocation(FVector(500.f, 0.f, 0.f));
	const FHV_JiggleSimulation Prediction = PredictTick();
	Engine.Tick(Frame60);
	EXPECT_TRUE(Jiggle->GetSimulation().MoveOffset.IsZero()) << "a teleport is not followed";
	EXPECT_TRUE(Jiggle->GetSimulation().TipLocation.Equals(Prediction.TipLocation, 1e-3f));
}

TEST_F(HV_JiggleComponentTest, DisablingPhysicsHoldsTheStartingRelativeTransform)
{
	Engine.TickFrames(3);
	EXPECT_FALSE(Jiggle->GetRelativeTransform().Equals(Jiggle->StartingRelativeLocation, 1e-3f))
		<< "the first frames pull the tip in from the origin";
	// The tip is still away from rest here, so a simulation that kept running would move it and
	// fail the exact comparison below.
	Jiggle->bDisablePhysics = true;
	const FVector TipBefore = Jiggle->GetSimulation().TipLocation;
	Engine.TickFrames(2);
	EXPECT_TRUE(Jiggle->GetRelativeTransform().Equals(Jiggle->StartingRelativeLocation, 1e-4f));
	EXPECT_EQ(Jiggle->GetSimulation().TipLocation, TipBefore) << "the simulation is not updated";
}

TEST_F(HV_JiggleComponentTest, AJiggleWithoutAParentIsLeftAlone)
{
	AActor* const Lone = Engine.SpawnActor<AActor>();
	// The jiggle component is the actor's root itself, hence without a parent to follow. The name
	// hides the fixture's Root in this test.
	UHV_JiggleComponent* const Root = NewObject<UHV_JiggleComponent>(Lone);
	Lone->SetRootComponent(Root);
	Root->RegisterComponent();
	Root->SetWorldRotation(FRotator(10.f, 20.f, 0.f));
	Engine.TickFrames(5);
	EXPECT_TRUE(Root->GetComponentRotation().Equals(FRotator(10.f, 20.f, 0.f), 1e-3f));
	// The tip still has its initial value, so the simulation was never stepped and the rotation
	// set above was not overwritten.
	EXPECT_EQ(Root->GetSimulation().TipLocation, FVector::ZeroVector);
}

TEST_F(HV_JiggleComponentTest, TheTypesAreReflectedWithTheirNamesValuesAndDefaults)
{
	const UEnum* const Axis = StaticEnum<EVQ_BoneForwardAxis>();
	ASSERT_NE(Axis, nullptr);
	// Looked up by name, so moving an entry to another number fails here even if the code still
	// compiles.
	EXPECT_EQ(Axis->GetValueByName(FName(TEXT("Z_Negative"))), 5);
	EXPECT_EQ(Axis->GetValueByName(FName(TEXT("X_Positive"))), 0);
	const UEnum* const Plane = StaticEnum<EVQ_PlanarConstraint>();
	ASSERT_NE(Plane, nullptr);
	EXPECT_EQ(Plane->GetValueByName(FName(TEXT("Z"))), 3);

	const UScriptStruct* const Settings = FVQ_JiggleBonePhysicsSettings::StaticStruct();
	// Compared by position below, so the order of declaration is checked along with the names.
	const TCHAR* const Fields[] = {TEXT("Damping"),
								   TEXT("WorldDampingLocation"),
								   TEXT("WorldDampingRotation"),
								   TEXT("Stiffness"),
								   TEXT("Radius"),
								   TEXT("LimitAngle")};
	ASSERT_EQ(Settings->GetAllProperties().Num(), 6);
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_EQ(Settings->GetAllProperties()[Index]->GetName(), Fields[Index]);
	}
	const FVQ_JiggleBonePhysicsSettings Defaults;
	EXPECT_EQ(Defaults.Damping, 0.1f);
	EXPECT_EQ(Defaults.WorldDampingLocation, 0.95f);
	EXPECT_EQ(Defaults.Radius, 3.f);
	EXPECT_EQ(Defaults.LimitAngle, 0.f);

	const UClass* const Class = UHV_JiggleComponent::StaticClass();
	ASSERT_NE(Class->FindPropertyByName(TEXT("DummyBoneLength")), nullptr);
	// The property is found by reflection but is not exposed to Blueprints, unlike
	// bDisablePhysics.
	EXPECT_FALSE(Class->FindPropertyByName(TEXT("DummyBoneLength"))->HasAnyPropertyFlags(CPF_BlueprintVisible));
	EXPECT_TRUE(Class->FindPropertyByName(TEXT("bDisablePhysics"))->HasAnyPropertyFlags(CPF_BlueprintVisible));
}
} // namespace

/*
 * Checks a scripted camera manager that is spawned for the first player's controller and driven
 * directly by the tests. SetUp overrides the view-target event so that its argument lands in
 * Raised, and each test starts with that list empty. The tests cover what the event receives, how
 * a console switch blocks new shakes, and how a blend advances when a script supplies the frame
 * time.
 */
#include "BlueprintUtils.h"
#include "Camera/CameraShakeBase.h"
#include "Camera/CameraShakeSourceComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HV_ConsoleVariables.h"
#include "HV_PlayerCameraManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Kismet/GameplayStatics.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

UCLASS()
class UHV_TestShake : public UCameraShakeBase
{
	DECLARE_UCLASS(UHV_TestShake, UCameraShakeBase)
};

IMPLEMENT_UCLASS(UHV_TestShake, "/Script/WrenhollowTests") {}

namespace
{
class FHV_PlayerCameraManagerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Controller = UGameplayStatics::GetPlayerController(Engine.GetWorld(), 0);
		ASSERT_NE(Controller, nullptr);
		UClass* const Script = Engine.DeclareScriptClass<AHV_PlayerCameraManager>(TEXT("BP_CameraManager_C"));
		OverrideScriptEvent(Script, TEXT("BP_OnSetViewTarget"),
							[this](AHV_PlayerCameraManager*, AActor* NewViewTarget) { Raised.Add(NewViewTarget); });
		Camera = Engine.SpawnActor<AHV_PlayerCameraManager>(Script);
		ASSERT_NE(Camera, nullptr);
		Camera->InitializeFor(Controller);
		// Events raised during InitializeFor are dropped, so a test's first SetViewTarget is found
		// at index 0.
		Raised.Reset();
	}

	// The console variable is shared by the whole process and would stay on for later tests if an
	// assertion ended this one early. The priority matches that of console input; a lower one
	// could not replace a value set there.
	void TearDown() override { CVarDisableScreenShake->Set(false, ECVF_SetByConsole); }

	FTestEngine Engine;
	APlayerController* Controller = nullptr;
	AHV_PlayerCameraManager* Camera = nullptr;
	TArray<AActor*> Raised;
};
} // namespace

TEST_F(FHV_PlayerCameraManagerTest, SetViewTargetRaisesTheEventWithTheTargetAsPassed)
{
	AActor* const Target = Engine.SpawnActor<AActor>();
	Camera->SetViewTarget(Target);
	Camera->SetViewTarget(nullptr);
	ASSERT_EQ(Raised.Num(), 2);
	EXPECT_EQ(Raised[0], Target);
	// None is passed on as none, after the engine fell back to the controller.
	EXPECT_EQ(Raised[1], nullptr);
	EXPECT_EQ(Camera->GetViewTarget(), Controller);
}

TEST_F(FHV_PlayerCameraManagerTest, ScreenShakeSwitchStopsEveryNewShake)
{
	UCameraShakeSourceComponent* const Source = NewObject<UCameraShakeSourceComponent>(Camera);
	UCameraShakeBase* const Running =
		Camera->StartCameraShake(UHV_TestShake::StaticClass(), 1.0f, ECameraShakePlaySpace::CameraLocal, FRotator());
	ASSERT_NE(Running, nullptr);
	// Both ways of starting a shake must work first, or the null results below would not show that
	// the switch caused them.
	EXPECT_NE(Camera->StartCameraShakeFromSource(UHV_TestShake::StaticClass(), Source, 1.0f,
												 ECameraShakePlaySpace::CameraLocal, FRotator()),
			  nullptr);

	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("hv.DisableScreenShake 1"), *GLog, nullptr);
	EXPECT_EQ(
		Camera->StartCameraShake(UHV_TestShake::StaticClass(), 1.0f, ECameraShakePlaySpace::CameraLocal, FRotator()),
		nullptr);
	EXPECT_EQ(Camera->StartCameraShakeFromSource(UHV_TestShake::StaticClass(), Source, 1.0f,
												 ECameraShakePlaySpace::CameraLocal, FRotator()),
			  nullptr);
	// Shakes already running play on.
	Engine.Tick();
	EXPECT_TRUE(Camera->ActiveShakes.Contains(Running));

	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("hv.DisableScreenShake 0"), *GLog, nullptr);
	EXPECT_NE(
		Camera->StartCameraShake(UHV_TestShake::StaticClass(), 1.0f, ECameraShakePlaySpace::CameraLocal, FRotator()),
		nullptr);
}

TEST_F(FHV_PlayerCameraManagerTest, ScriptsRunACameraUpdateByHandWithTheirFrameTime)
{
	const auto MakeTarget = [this](const FVector& Location)
	{
		AActor* const Target = Engine.SpawnActor<AActor>();
		// A plain actor has no root component, and without one SetActorLocation has nothing to
		// move.
		Target->SetRootComponent(NewObject<USceneComponent>(Target));
		Target->SetActorLocation(Location);
		return Target;
	};
	AActor* const From = MakeTarget(FVector(0.f, 0.f, 0.f));
	AActor* const To = MakeTarget(FVector(1000.f, 0.f, 0.f));
	Camera->SetViewTarget(From);
	// An update of zero seconds puts the camera at From, so the blend starts from a known place.
	UBlueprintUtils::UpdateCameraManager(Camera, 0.f);
	EXPECT_EQ(Camera->GetCameraLocation(), FVector(0.f, 0.f, 0.f));

	FViewTargetTransitionParams Blend;
	Blend.BlendTime = 1.f;
	Blend.BlendFunction = VTBlend_Linear;
	Camera->SetViewTarget(To, Blend);
	Engine.SetPaused(true);
	UBlueprintUtils::UpdateCameraManager(nullptr, 0.25f);
	// A linear blend of 1 s over 1000 units reaches X = 250 after 0.25 s. The preceding call with
	// no manager must add nothing to that.
	UBlueprintUtils::UpdateCameraManager(Camera, 0.25f);
	EXPECT_NEAR(Camera->GetCameraLocation().X, 250.f, 1.e-2f) << "a quarter of the blend, paused or not";
	// 0.25 s + 0.75 s completes the blend, which leaves the camera at To, X = 1000.
	UBlueprintUtils::UpdateCameraManager(Camera, 0.75f);
	EXPECT_EQ(Camera->GetViewTarget(), To);
	EXPECT_NEAR(Camera->GetCameraLocation().X, 1000.f, 1.e-2f);
}

/*
 * Moves a player's pawn to measured distances from an environment effect and checks after a frame
 * whether the effect's Niagara component is active. The fixture builds the game, pawn and effect
 * for each test; PawnAt moves and ticks, and IsOn reads the outcome. The on or off state carries
 * over between steps of a test, so their order matters.
 */
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HV_NiagaraEnvironmentFX.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
class KW_NiagaraEnvironmentFXTest : public testing::Test
{
protected:
	KW_NiagaraEnvironmentFXTest()
	{
		World = Engine.StartGame();
		Pawn = Engine.SpawnActor<APawn>();
		// Without a root component the pawn has no location to set, and every distance in these
		// tests would be meaningless.
		if (Pawn->GetRootComponent() == nullptr)
		{
			USceneComponent* const Root = NewObject<USceneComponent>(Pawn);
			Pawn->SetRootComponent(Root);
			Root->RegisterComponent();
		}
		World->GetFirstPlayerController()->Possess(Pawn);
		Effect = Engine.SpawnActor<AHV_NiagaraEnvironmentFX>();
		// A system created in memory serves as the asset, so the tests load no content.
		Effect->GetNiagaraComponent()->SetAsset(NewObject<UNiagaraSystem>(GetTransientPackage()));
		Effect->GetNiagaraComponent()->Activate(true);
	}

	/** Puts the pawn Distance centimetres from the effect and runs a frame. */
	void PawnAt(float Distance)
	{
		Pawn->SetActorLocation(Effect->GetActorLocation() + FVector(0.f, Distance, 0.f));
		Engine.Tick();
	}

	bool IsOn() const { return Effect->GetNiagaraComponent()->IsActive(); }

	FTestEngine Engine;
	UWorld* World = nullptr;
	APawn* Pawn = nullptr;
	AHV_NiagaraEnvironmentFX* Effect = nullptr;
};

TEST_F(KW_NiagaraEnvironmentFXTest, DefaultsTickAndOutliveTheSystem)
{
	EXPECT_EQ(Effect->DeactivateDistance, 5000.f);
	EXPECT_EQ(Effect->Hysterisis, 200.f);
	EXPECT_TRUE(Effect->PrimaryActorTick.bCanEverTick);
	EXPECT_FALSE(Effect->GetDestroyOnSystemFinish());
}

TEST_F(KW_NiagaraEnvironmentFXTest, TheEffectGoesOffBeyondTheDistanceAndOnOnlyInsideTheBand)
{
	ASSERT_NE(Pawn, nullptr);
	ASSERT_NE(Pawn->GetRootComponent(), nullptr);
	// With the defaults the effect switches off past 5000 and back on below 5000 - 200 = 4800.
	// Hence 4900 is on at first but off after 5001, 4801 is still off, 4799 switches on, and 4999
	// stays on.
	const struct
	{
		float Distance;
		bool bOn;
	} Steps[] = {{4900.f, true}, {5001.f, false}, {4900.f, false}, {4801.f, false}, {4799.f, true}, {4999.f, true}};
	for (const auto& Step : Steps)
	{
		PawnAt(Step.Distance);
		EXPECT_EQ(IsOn(), Step.bOn) << "at " << Step.Distance;
	}
	EXPECT_FALSE(Effect->IsActorBeingDestroyed()) << "switching off does not destroy the actor";

	// The distance counts height too: 4000 across and 3100 up lie beyond 5000.
	Pawn->SetActorLocation(Effect->GetActorLocation() + FVector(0.f, 4000.f, 3100.f));
	Engine.Tick();
	EXPECT_FALSE(IsOn());
	PawnAt(0.f);
	ASSERT_TRUE(IsOn());

	// Switched on elsewhere while far away: off again at the next frame.
	PawnAt(6000.f);
	Effect->GetNiagaraComponent()->Activate(false);
	Engine.Tick();
	EXPECT_FALSE(IsOn());
}

TEST_F(KW_NiagaraEnvironmentFXTest, WithoutAPawnTheEffectIsLeftAsItIs)
{
	PawnAt(6000.f);
	ASSERT_FALSE(IsOn());
	World->GetFirstPlayerController()->UnPossess();
	// The pawn still exists at distance 0, so only the missing possession can explain the effect
	// staying off.
	Pawn->SetActorLocation(Effect->GetActorLocation());
	Engine.Tick();
	EXPECT_FALSE(IsOn());
	Effect->GetNiagaraComponent()->Activate(false);
	Pawn->SetActorLocation(Effect->GetActorLocation() + FVector(9000.f, 0.f, 0.f));
	Engine.Tick();
	EXPECT_TRUE(IsOn());
}

TEST_F(KW_NiagaraEnvironmentFXTest, ABandWiderThanTheDistanceNeverSwitchesBackOn)
{
	// The switch-on limit becomes 5000 - 6000 = -1000, which no distance can fall below, not even
	// 0.
	Effect->Hysterisis = 6000.f;
	PawnAt(5500.f);
	EXPECT_FALSE(IsOn());
	PawnAt(0.f);
	EXPECT_FALSE(IsOn());
}
} // namespace

/*
 * Checks the Niagara helpers of UBlueprintUtils against a running test game: switching an effect
 * on and off, letting effects run through a pause, and advancing them by hand. The simulated age
 * of an effect is the measure throughout: it grows while the effect is simulated, stands still
 * while it is frozen and returns to 0 on a restart. Each test therefore notes an age, calls a
 * helper and compares.
 */
#include "BlueprintUtils.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "NiagaraWorldManager.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
class BlueprintUtilsEffectsTest : public testing::Test
{
protected:
	BlueprintUtilsEffectsTest() { World = Engine.StartGame(); }

	/** A registered effect component with a system, active, ticking in Group. */
	UNiagaraComponent* MakeEffect(ETickingGroup Group = TG_PrePhysics)
	{
		// Every effect gets an actor of its own as outer, which also gives it a world to register
		// in.
		UNiagaraComponent* const Effect = NewObject<UNiagaraComponent>(Engine.SpawnActor<AActor>());
		Effect->SetAsset(NewObject<UNiagaraSystem>(GetTransientPackage()));
		// The group is set before registration so that the effect belongs to it from its first
		// tick.
		Effect->PrimaryComponentTick.TickGroup = Group;
		Effect->RegisterComponent();
		Effect->Activate(true);
		return Effect;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(BlueprintUtilsEffectsTest, SettingAnEffectActiveMakesAutoActivationFollow)
{
	UNiagaraComponent* const Effect = MakeEffect();
	// The age must be above 0 here, or running on and restarting would look the same below.
	Engine.Advance(0.5f);
	const float Age = Effect->GetSimulatedAge();
	ASSERT_GT(Age, 0.f);

	UBlueprintUtils::SetNiagaraActive(Effect, true, false);
	EXPECT_TRUE(Effect->IsActive());
	EXPECT_EQ(Effect->GetSimulatedAge(), Age) << "already active and no reset: it runs on";
	EXPECT_TRUE(Effect->bAutoActivate);

	// Switching off clears bAutoActivate too, so the effect would not start by itself when next
	// registered.
	UBlueprintUtils::SetNiagaraActive(Effect, false, true);
	EXPECT_FALSE(Effect->IsActive());
	EXPECT_FALSE(Effect->bAutoActivate);

	UBlueprintUtils::SetNiagaraActive(Effect, true, true);
	EXPECT_TRUE(Effect->IsActive());
	EXPECT_TRUE(Effect->bAutoActivate);
	// Exactly 0 can be expected because no time passes between the restart and this check.
	EXPECT_EQ(Effect->GetSimulatedAge(), 0.f) << "restarted";

	UNiagaraComponent* const Doomed = MakeEffect();
	Doomed->MarkPendingKill();
	UBlueprintUtils::SetNiagaraActive(Doomed, false, false);
	EXPECT_TRUE(Doomed->IsActive()) << "a component being destroyed is left alone";
	// There is nothing to compare for null; the call just has to return.
	UBlueprintUtils::SetNiagaraActive(nullptr, true, true);
}

TEST_F(BlueprintUtilsEffectsTest, WithTheSwitchOnEffectsKeepSimulatingWhileThePauseHoldsTheRest)
{
	// A group other than MakeEffect's default shows that the switch reaches beyond the pre-physics
	// effects.
	UNiagaraComponent* const Effect = MakeEffect(TG_PostPhysics);
	Engine.SetPaused(true);
	Engine.Advance(0.5f);
	// The age is noted after a first paused stretch, so anything simulated while the pause takes
	// hold does not count.
	const float Frozen = Effect->GetSimulatedAge();
	Engine.Advance(0.5f);
	EXPECT_EQ(Effect->GetSimulatedAge(), Frozen) << "paused effects freeze by default";

	UBlueprintUtils::SetNiagaraTickWhenPaused(World, true);
	const FNiagaraWorldManager* const Manager = FNiagaraWorldManager::Get(World);
	ASSERT_NE(Manager, nullptr);
	// The switch has to reach the tick function of each group, the last one included, because an
	// effect is ticked by the function of its own group.
	for (int32 Group = TG_PrePhysics; Group <= TG_LastDemotable; ++Group)
	{
		EXPECT_TRUE(Manager->GetTickFunction(ETickingGroup(Group)).bTickEvenWhenPaused) << Group;
	}
	Engine.Advance(0.5f);
	EXPECT_NEAR(Effect->GetSimulatedAge(), Frozen + 0.5f, 0.02f);

	UBlueprintUtils::SetNiagaraTickWhenPaused(World, false);
	const float Stopped = Effect->GetSimulatedAge();
	Engine.Advance(0.5f);
	EXPECT_EQ(Effect->GetSimulatedAge(), Stopped);
	UBlueprintUtils::SetNiagaraTickWhenPaused(nullptr, true);
}

TEST_F(BlueprintUtilsEffectsTest, TickingAllNiagaraAdvancesThePrePhysicsEffectsOnceEvenWhenPaused)
{
	UNiagaraComponent* const Early = MakeEffect(TG_PrePhysics);
	UNiagaraComponent* const Late = MakeEffect(TG_PostPhysics);
	Engine.SetPaused(true);
	// One paused tick settles both ages before they are noted, so the difference afterwards comes
	// from TickAllNiagara alone.
	Engine.Tick();
	const float EarlyAge = Early->GetSimulatedAge();
	const float LateAge = Late->GetSimulatedAge();
	UBlueprintUtils::TickAllNiagara(World, 0.25f);
	EXPECT_FLOAT_EQ(Early->GetSimulatedAge(), EarlyAge + 0.25f);
	EXPECT_EQ(Late->GetSimulatedAge(), LateAge) << "only the pre-physics group";
	UBlueprintUtils::TickAllNiagara(nullptr, 0.25f);
	// The age is still just one step of 0.25 further on, so the call without a world advanced
	// nothing.
	EXPECT_FLOAT_EQ(Early->GetSimulatedAge(), EarlyAge + 0.25f);
}
} // namespace

/*
 * Tests how damageable targets and their actors enter and leave the registers kept by
 * AKW_GameState. Activating a target lists it and its owning actor, and deactivating it or
 * destroying the actor takes it out again. The game state binds to an actor's end-of-play and
 * destroyed delegates once, however many targets the actor has, and unbinds when the actor leaves.
 * The fixture must choose its game mode before the game starts, because the game state comes from
 * that mode; the last test runs without it to cover a different game state.
 */
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"
#include "KW_DamageableTarget.h"
#include "KW_GameState.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
// Builds engine options whose ini text names the default game mode, so it is in place when the
// engine is constructed.
FTestEngine::FOptions GameModeIni(const TCHAR* GameModePath)
{
	return FTestEngine::FOptions().EngineIni(
		FString(TEXT("[/Script/EngineSettings.GameMapsSettings]\nGlobalDefaultGameMode=")) + GameModePath + TEXT("\n"));
}

/** A started game whose game mode (a script class) selects AKW_GameState. */
class KW_DamageableRegistryTest : public testing::Test
{
protected:
	// The class declared here must carry the name used in the ini path, and it must exist before
	// SetUp starts the game. Setting GameStateClass on the default object is what makes the game
	// create an AKW_GameState.
	KW_DamageableRegistryTest() : Engine(GameModeIni(TEXT("/Game/Scripts.BP_DamageGameMode_C")))
	{
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_DamageGameMode_C"), [](AGameModeBase* GameMode)
												 { GameMode->GameStateClass = AKW_GameState::StaticClass(); });
	}

	void SetUp() override
	{
		// A failed assertion here keeps the test body from running, so the tests can use GameState
		// without checking it.
		ASSERT_NE(Engine.StartGame(), nullptr);
		GameState = Cast<AKW_GameState>(UGameplayStatics::GetGameState(Engine.GetWorld()));
		ASSERT_NE(GameState, nullptr);
	}

	/** A new target component of Actor, registered as content's components are. */
	UKW_DamageableTarget* AddTarget(AActor* Actor)
	{
		UKW_DamageableTarget* const Target = NewObject<UKW_DamageableTarget>(Actor);
		Target->RegisterComponent();
		return Target;
	}

	bool IsListed(UKW_DamageableTarget* Target) const
	{
		return GameState->RegisteredDamageableTargets.Contains(Target);
	}

	FTestEngine Engine;
	AKW_GameState* GameState = nullptr;
};
} // namespace

TEST_F(KW_DamageableRegistryTest, AnActorWithThreeTargetsIsRegisteredOnceWithEachTarget)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	const TArray<UKW_DamageableTarget*> Targets{AddTarget(Actor), AddTarget(Actor), AddTarget(Actor)};
	for (UKW_DamageableTarget* Target : Targets)
	{
		EXPECT_TRUE(Target->IsActive());
		EXPECT_TRUE(Target->bRegisteredWithGameState);
		EXPECT_TRUE(IsListed(Target));
	}
	EXPECT_EQ(GameState->RegisteredDamageableActors.Num(), 1);
	EXPECT_TRUE(GameState->RegisteredDamageableActors.Contains(Actor));
	// The binding count shows that the second and third targets did not add further handlers to
	// the actor.
	EXPECT_EQ(Actor->OnEndPlay.GetNumBindings(), 1) << "watched once";
	EXPECT_EQ(Actor->OnDestroyed.GetNumBindings(), 1);
	EXPECT_FALSE(Targets[0]->PrimaryComponentTick.bCanEverTick);
}

TEST_F(KW_DamageableRegistryTest, DeactivatingOneTargetRemovesOnlyItAndReactivationRegistersItAgain)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	UKW_DamageableTarget* const Head = AddTarget(Actor);
	UKW_DamageableTarget* const Body = AddTarget(Actor);

	Head->Deactivate();
	EXPECT_FALSE(Head->IsActive());
	EXPECT_FALSE(Head->bRegisteredWithGameState);
	EXPECT_FALSE(IsListed(Head));
	EXPECT_TRUE(IsListed(Body));
	// Body is still listed, so the actor keeps its entry.
	EXPECT_TRUE(GameState->RegisteredDamageableActors.Contains(Actor));

	Head->Activate(false);
	EXPECT_TRUE(IsListed(Head));
	// Coming back must not list the actor a second time.
	EXPECT_EQ(GameState->RegisteredDamageableActors.Num(), 1);
}

TEST_F(KW_DamageableRegistryTest, DestroyingTheActorEmptiesBothRegisters)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	AActor* const Bystander = Engine.SpawnActor<AActor>();
	UKW_DamageableTarget* const Target = AddTarget(Actor);
	UKW_DamageableTarget* const Other = AddTarget(Bystander);

	// The registers must be empty of this actor as soon as Destroy returns, not just after garbage
	// collection.
	Actor->Destroy();
	EXPECT_FALSE(GameState->RegisteredDamageableActors.Contains(Actor));
	EXPECT_FALSE(IsListed(Target));
	EXPECT_FALSE(Target->bRegisteredWithGameState);
	EXPECT_TRUE(GameState->RegisteredDamageableActors.Contains(Bystander));
	EXPECT_TRUE(IsListed(Other));
	EXPECT_EQ(Actor->OnEndPlay.GetNumBindings(), 0) << "the game state stopped watching it";
	EXPECT_EQ(Actor->OnDestroyed.GetNumBindings(), 0);

	// From here on the destroyed actor and its target may be freed, so the checks read only the
	// game state. One entry in each register is the bystander's.
	Engine.CollectGarbage();
	EXPECT_EQ(GameState->RegisteredDamageableActors.Num(), 1);
	EXPECT_EQ(GameState->RegisteredDamageableTargets.Num(), 1);
}

TEST_F(KW_DamageableRegistryTest, ScriptsRegisterAndUnregisterActorsDirectly)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	GameState->RegisterDamageableActor(Actor);
	GameState->RegisterDamageableActor(Actor);
	// A null actor is ignored and adds no entry.
	GameState->RegisterDamageableActor(nullptr);
	EXPECT_EQ(GameState->RegisteredDamageableActors.Num(), 1);
	EXPECT_EQ(Actor->OnEndPlay.GetNumBindings(), 1) << "a second registration changes nothing";

	GameState->UnregisterDamageableActor(Actor);
	EXPECT_TRUE(GameState->RegisteredDamageableActors.IsEmpty());
	EXPECT_EQ(Actor->OnEndPlay.GetNumBindings(), 0);
	EXPECT_EQ(Actor->OnDestroyed.GetNumBindings(), 0);

	// The actor is already out, so this and the two null calls must have no effect.
	GameState->UnregisterDamageableActor(Actor);
	GameState->UnregisterDamageableActor(nullptr);
	GameState->DamageableActorEndedPlay(nullptr, EEndPlayReason::Destroyed);
	EXPECT_TRUE(GameState->RegisteredDamageableActors.IsEmpty());

	GameState->RegisterDamageableActor(Actor);
	Actor->Destroy();
	EXPECT_TRUE(GameState->RegisteredDamageableActors.IsEmpty()) << "a scripted registration also ends with play";
}

TEST_F(KW_DamageableRegistryTest, ATargetWithoutAWorldStaysRegisteredAndActiveWhenDeactivated)
{
	// A target outside any actor has a world only while it is registered with one.
	UKW_DamageableTarget* const Target = NewObject<UKW_DamageableTarget>(GetTransientPackage());
	// No actor owns this target, so the root set keeps it alive.
	Target->AddToRoot();
	Target->RegisterComponentWithWorld(Engine.GetWorld());
	Target->Activate(false);
	ASSERT_TRUE(IsListed(Target));
	EXPECT_TRUE(GameState->RegisteredDamageableActors.IsEmpty()) << "it has no owner to register";
	Target->UnregisterComponent();
	ASSERT_EQ(Target->GetWorld(), nullptr);

	// With no world the target cannot reach the game state to leave it, so the deactivation does
	// not go through and its flag still agrees with the register.
	Target->Deactivate();
	EXPECT_TRUE(Target->IsActive());
	EXPECT_TRUE(Target->bRegisteredWithGameState);
	EXPECT_TRUE(IsListed(Target));
}

TEST(KW_DamageableRegistry, WithAnotherGameStateTargetsStayUnregisteredUntilOneActivatesWithIt)
{
	// Default options select no AKW_GameState, which the cast below confirms before the target is
	// tested.
	FTestEngine Engine;
	ASSERT_NE(Engine.StartGame(), nullptr);
	ASSERT_EQ(Cast<AKW_GameState>(UGameplayStatics::GetGameState(Engine.GetWorld())), nullptr);
	AActor* const Actor = Engine.SpawnActor<AActor>();
	UKW_DamageableTarget* const Target = NewObject<UKW_DamageableTarget>(Actor);
	Target->RegisterComponent();
	EXPECT_TRUE(Target->IsActive());
	EXPECT_FALSE(Target->bRegisteredWithGameState);
	Target->Deactivate();
	// Activating again finds the same kind of game state, so the target still does not register.
	Target->Activate(false);
	EXPECT_FALSE(Target->bRegisteredWithGameState);
}

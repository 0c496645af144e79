/*
 * Configures a play session: the constructor chooses the pawn and controller classes, sets up the
 * update pool used by enemy spawners and loads the challenge data, and begin-play builds
 * navigation for the world.
 */
#include "Core/BP_GameMode_C.h"

#include "Challenges/HV_ChallengeData.h"
#include "Challenges/HV_ChallengeSystemComponent.h"
#include "Engine/World.h"
#include "NavigationSystem.h"
#include "Player/BP_PlayerCharacter_C.h"
#include "Player/BP_PlayerController_C.h"

IMPLEMENT_UCLASS(ABP_GameMode_C, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("ChallengeDataPath"), &ABP_GameMode_C::ChallengeDataPath,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_GameMode_C::ReceiveBeginPlay);
}

ABP_GameMode_C::ABP_GameMode_C()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	DefaultPawnClass = ABP_PlayerCharacter_C::StaticClass();
	PlayerControllerClass = ABP_PlayerController_C::StaticClass();
	FHV_UpdateBudgetPoolConfig Spawners;
	Spawners.MaxUpdateRange = 8000.0f;
	Spawners.MaxUpdateCountPerFrame = 2;
	// The key must equal the pool name that ABP_EnemySpawner_C gives its update manager.
	UpdatePoolConfigs.Add(TEXT("Spawners"), Spawners);
	// Class defaults refer to content by path; the default object is made before content is mounted.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		// A path that does not load, or that leads to another class, leaves ChallengeData null.
		GetChallengeSystemComponent()->ChallengeData =
			Cast<UHV_ChallengeData>(ChallengeDataPath.TryLoad());
	}
}

void ABP_GameMode_C::ReceiveBeginPlay()
{
	// The build is skipped when the world gets no navigation system.
	if (UNavigationSystemV1* const Navigation = UNavigationSystemV1::InitializeForWorld(*GetWorld()))
	{
		Navigation->Build();
	}
}

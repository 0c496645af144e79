/*
 * Keeps at most one enemy alive per spawner, driven by budgeted updates instead of its own tick.
 * An update either checks whether an enemy may be spawned or whether the present one should be
 * removed. Enemy state goes through the save under SpawnerGUID: leaving stores the remaining
 * health, dying stores a respawn time, and a successful spawn clears the entry. SpawnerGUID must
 * therefore be unique to each spawner, or spawners would overwrite each other's state.
 */
#include "Enemy/BP_EnemySpawner_C.h"

#include "Components/SceneComponent.h"
#include "Core/ActorUROManager.h"
#include "Core/BP_GameInstance_C.h"
#include "Data/BP_EnemyData_C.h"
#include "Enemy/BP_Enemy_C.h"
#include "Enemy/HV_EnemyUtils.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Saves/HV_SaveGameUtils.h"

IMPLEMENT_UCLASS(ABP_EnemySpawner_C, "/Script/WrenhollowContent")
{
	Builder.Interface<IHV_SpawnerInterface>();
	Builder.Function(TEXT("OnBudgetedUpdate"), &ABP_EnemySpawner_C::OnBudgetedUpdate, FUNC_None, {TEXT("DeltaTime")});
	Builder.Function(TEXT("OnManagedEnemyDied"), &ABP_EnemySpawner_C::OnManagedEnemyDied, FUNC_None,
					 {TEXT("bNoRewards"), TEXT("EnemyThatDied")});
	Builder.Property(TEXT("SpawnerUpdates"), &ABP_EnemySpawner_C::SpawnerUpdates,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("EnemyClass"), &ABP_EnemySpawner_C::EnemyClass,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("EnemyData"), &ABP_EnemySpawner_C::EnemyData,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SpawnerGUID"), &ABP_EnemySpawner_C::SpawnerGUID,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("RespawnDelay"), &ABP_EnemySpawner_C::RespawnDelay,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ActivationRange"), &ABP_EnemySpawner_C::ActivationRange,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("PlayerDespawnDistance"), &ABP_EnemySpawner_C::PlayerDespawnDistance,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SpawnerDespawnDistance"), &ABP_EnemySpawner_C::SpawnerDespawnDistance,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ManagedEnemy"), &ABP_EnemySpawner_C::ManagedEnemy,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.ScriptOverride(TEXT("GetEnemySaveState"), &ABP_EnemySpawner_C::GetEnemySaveState);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_EnemySpawner_C::ReceiveBeginPlay);
	Builder.ScriptOverride(TEXT("ReceiveEndPlay"), &ABP_EnemySpawner_C::ReceiveEndPlay);
}

namespace
{
// Must match the pool that ABP_GameMode_C configures under the same name.
const FName NAME_SpawnersPool(TEXT("Spawners"));
} // namespace

ABP_EnemySpawner_C::ABP_EnemySpawner_C()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SpawnerUpdates = CreateDefaultSubobject<UActorUROManager>(TEXT("SpawnerUpdates"));
	SpawnerUpdates->bEnableUpdateBudgeting = true;
	SpawnerUpdates->UpdateBudgetingPool = NAME_SpawnersPool;
	EnemyClass = ABP_Enemy_C::StaticClass();
}

// Hands out the respawn timer and the identifier through its parameters and returns the managed
// enemy, which is null while none is spawned.
AActor* ABP_EnemySpawner_C::GetEnemySaveState(FTimerHandle& RespawnTimer, FGuid& OutSpawnerGUID)
{
	RespawnTimer = RespawnTimerHandle;
	OutSpawnerGUID = SpawnerGUID;
	return ManagedEnemy;
}

void ABP_EnemySpawner_C::ReceiveBeginPlay()
{
	SpawnerUpdates->BudgetedUpdate.AddDynamic(this, &ABP_EnemySpawner_C::OnBudgetedUpdate);
}

void ABP_EnemySpawner_C::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
	SpawnerUpdates->BudgetedUpdate.RemoveDynamic(this, &ABP_EnemySpawner_C::OnBudgetedUpdate);
	// The handler is unbound first, so no update can spawn an enemy again; a living one then has
	// its health stored before it goes.
	DespawnEnemy();
}

bool ABP_EnemySpawner_C::IsPlayerNear() const
{
	const APawn* const Player = UGameplayStatics::GetPlayerPawn(this, 0);
	// This is the full distance including height, and a player exactly at ActivationRange counts
	// as near. Without a player pawn nobody is near.
	return Player != nullptr && FVector::Dist(Player->GetActorLocation(), GetActorLocation()) <= ActivationRange;
}

void ABP_EnemySpawner_C::OnBudgetedUpdate(float DeltaTime)
{
	// An enemy destroyed elsewhere can leave a pointer that is set but no longer valid; it is
	// cleared so that the update sees an empty spawner.
	if (ManagedEnemy != nullptr && !IsValid(ManagedEnemy))
	{
		ManagedEnemy = nullptr;
	}
	EHV_SpawnerUpdateMode Mode = EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat;
	// Mode is passed in with a starting value and read back afterwards to choose the branch below.
	UHV_EnemyUtils::DoSpawnerUpdate(this, ManagedEnemy, Mode, IsPlayerNear(), false);
	if (Mode == EHV_SpawnerUpdateMode::ESUM_CheckRespawn)
	{
		const FHV_EnemySaveState State = UHV_SaveGameUtils::RetrieveEnemySaveState(this, SpawnerGUID);
		const UBP_GameInstance_C* const Game = Cast<UBP_GameInstance_C>(GetWorld()->GetGameInstance());
		const float Now = Game != nullptr ? Game->GetPlayedSeconds() : 0.0f;
		// Only a stored death makes the spawner wait. An enemy killed at 100 played seconds with a
		// delay of 300 is held back until 400, while a stored health of 40 means it merely left
		// and may return at once.
		const bool bWaiting = State.bValid && State.RemainingHP <= 0.0f && Now < State.RespawnTime;
		if (!bWaiting && IsPlayerNear())
		{
			// An enemy that left comes back with the health it had; 0 is passed when nothing is
			// stored.
			SpawnEnemy(State.bValid ? State.RemainingHP : 0.0f);
		}
		return;
	}
	if (Mode == EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat &&
		UHV_EnemyUtils::CheckHeartbeat(ManagedEnemy, this, false, false, ManagedEnemy->RemainingPoisonTicks > 0,
									   PlayerDespawnDistance, SpawnerDespawnDistance))
	{
		DespawnEnemy();
	}
}

void ABP_EnemySpawner_C::SpawnEnemy(float StartHealth)
{
	if (EnemyClass.Get() == nullptr || EnemyData == nullptr)
	{
		return;
	}
	ABP_Enemy_C* const Enemy = GetWorld()->SpawnActor<ABP_Enemy_C>(EnemyClass.Get(), GetActorLocation() + FVector(0, 0, 90),
																   GetActorRotation());
	if (Enemy == nullptr)
	{
		return;
	}
	Enemy->SetEnemyData(EnemyData, StartHealth);
	Enemy->OnEnemyDied.AddDynamic(this, &ABP_EnemySpawner_C::OnManagedEnemyDied);
	ManagedEnemy = Enemy;
	// The stored state is dropped only once the enemy exists, so the early returns above keep it
	// for a later try.
	UHV_SaveGameUtils::ClearEnemySaveState(this, SpawnerGUID);
}

void ABP_EnemySpawner_C::DespawnEnemy()
{
	// A dead enemy must not be stored here: its death has already saved the respawn time, and
	// storing again would replace that with 0.
	if (ManagedEnemy == nullptr || !IsValid(ManagedEnemy) || ManagedEnemy->bDead)
	{
		ManagedEnemy = nullptr;
		return;
	}
	UHV_SaveGameUtils::StoreEnemySaveState(this, SpawnerGUID, 0.0f, ManagedEnemy->Health);
	ABP_Enemy_C* const Leaving = ManagedEnemy;
	// The pointer is cleared before the destruction, so code that runs during it finds no managed
	// enemy.
	ManagedEnemy = nullptr;
	Leaving->Destroy();
}

void ABP_EnemySpawner_C::OnManagedEnemyDied(bool bNoRewards, AHV_EnemyCharacterBase* EnemyThatDied)
{
	const UBP_GameInstance_C* const Game = Cast<UBP_GameInstance_C>(GetWorld()->GetGameInstance());
	const float Now = Game != nullptr ? Game->GetPlayedSeconds() : 0.0f;
	// The respawn moment is counted in played seconds, the same clock that OnBudgetedUpdate
	// compares with, and the health of 0 marks the entry as a death.
	UHV_SaveGameUtils::StoreEnemySaveState(this, SpawnerGUID, Now + RespawnDelay, 0.0f);
	ManagedEnemy = nullptr;
}

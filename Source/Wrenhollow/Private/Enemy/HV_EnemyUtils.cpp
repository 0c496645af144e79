/*
 * Gives enemy spawners their decisions and picks an aim point for indirect shots. The functions
 * keep no state and work only from their arguments and the world. DoSpawnerUpdate chooses which
 * kind of update a spawner should do next but does not carry it out; CheckHeartbeat is a separate
 * call that answers whether a living enemy has strayed far enough to be removed. Player distance
 * is measured from the camera during play and from the character while paused.
 */
#include "Enemy/HV_EnemyUtils.h"

#include "HV_WorldMath.h"
#include "BlueprintUtils.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"

namespace
{

/** The camera's location, or the player character's while paused; false when there is neither. */
bool FindPlayerPosition(const UObject* WorldContext, const UWorld* World, FVector& OutPosition)
{
	if (World->IsPaused())
	{
		const ACharacter* const Character = UGameplayStatics::GetPlayerCharacter(WorldContext, 0);
		if (Character == nullptr)
		{
			return false;
		}
		OutPosition = HV::ActorLocationOf(Character);
		return true;
	}
	const APlayerCameraManager* const Camera = UGameplayStatics::GetPlayerCameraManager(WorldContext, 0);
	if (Camera == nullptr)
	{
		return false;
	}
	OutPosition = Camera->GetCameraLocation();
	return true;
}
} // namespace

IMPLEMENT_UENUM(EHV_SpawnerUpdateMode, "/Script/Wrenhollow")
{
	Builder.Entry(TEXT("ESUM_CheckHeartbeat"), EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat);
	Builder.Entry(TEXT("ESUM_CheckRespawn"), EHV_SpawnerUpdateMode::ESUM_CheckRespawn);
	Builder.Entry(TEXT("ESUM_ActivateEnemy"), EHV_SpawnerUpdateMode::ESUM_ActivateEnemy);
}

IMPLEMENT_UCLASS(UHV_EnemyUtils, "/Script/Wrenhollow")
{
	// The parameter names are listed in the order of the C++ signature, so a change to one must be
	// made to the other.
	Builder.Function(TEXT("CheckHeartbeat"), &UHV_EnemyUtils::CheckHeartbeat, FUNC_BlueprintCallable,
					 {TEXT("ManagedEnemy"), TEXT("Spawner"), TEXT("bBoss"), TEXT("bAllowBossDespawn"),
					  TEXT("bEnemyPoisoned"), TEXT("PlayerDistanceDespawnCheck"), TEXT("SpawnerDistanceDespawnCheck")});
	Builder.Function(TEXT("DoSpawnerUpdate"), &UHV_EnemyUtils::DoSpawnerUpdate, FUNC_BlueprintCallable,
					 {TEXT("Spawner"), TEXT("ManagedEnemy"), TEXT("OutUpdateMode"), TEXT("bPlayerInActivationRange"),
					  TEXT("bEnemyInTrapMode")});
	Builder.Function(TEXT("MassageIndirectAimDirection"), &UHV_EnemyUtils::MassageIndirectAimDirection,
					 FUNC_BlueprintCallable, {TEXT("MassagePoints"), TEXT("TargetPosition"), TEXT("StartPosition")});
}

// True means the enemy may be despawned. Every doubtful case answers false and keeps it: a
// protected boss, no spawner, no world, poison, aggro or no player position.
bool UHV_EnemyUtils::CheckHeartbeat(AHV_EnemyCharacterBase* ManagedEnemy, AActor* Spawner, bool bBoss,
									bool bAllowBossDespawn, bool bEnemyPoisoned, float PlayerDistanceDespawnCheck,
									float SpawnerDistanceDespawnCheck)
{
	if ((bBoss && !bAllowBossDespawn) || Spawner == nullptr)
	{
		return false;
	}
	// A null enemy gives a null world, so the world test below also guards the later reads through
	// ManagedEnemy.
	const UWorld* const World = ManagedEnemy != nullptr ? ManagedEnemy->GetWorld() : nullptr;
	if (World == nullptr || World->GetTimeSeconds() < 0.1f || bEnemyPoisoned || ManagedEnemy->bAggrod)
	{
		return false;
	}
	FVector PlayerPosition;
	if (!FindPlayerPosition(ManagedEnemy, World, PlayerPosition))
	{
		return false;
	}
	const FVector EnemyLocation = HV::ActorLocationOf(ManagedEnemy);
	// Either distance is enough on its own. With limits of 5000 from the player and 3000 from the
	// spawner, an enemy 4000 from the player but 3500 from its spawner still returns true. A
	// distance equal to its limit does not count.
	if (FVector::Dist(EnemyLocation, PlayerPosition) > PlayerDistanceDespawnCheck)
	{
		return true;
	}
	return FVector::Dist(EnemyLocation, HV::ActorLocationOf(Spawner)) > SpawnerDistanceDespawnCheck;
}

void UHV_EnemyUtils::DoSpawnerUpdate(AActor* Spawner, AHV_EnemyCharacterBase* ManagedEnemy,
									 EHV_SpawnerUpdateMode& OutUpdateMode, bool bPlayerInActivationRange,
									 bool bEnemyInTrapMode)
{
	// A missing or dead enemy is tested first, so range and trap mode matter only for a living
	// one. A trapped enemy is activated only while the camera is not facing the spawner; until
	// then it gets the heartbeat mode.
	if (ManagedEnemy == nullptr || ManagedEnemy->bDead)
	{
		OutUpdateMode = EHV_SpawnerUpdateMode::ESUM_CheckRespawn;
	}
	else if (bPlayerInActivationRange && bEnemyInTrapMode && !UBlueprintUtils::IsCameraFacingActor(Spawner, 0.2f))
	{
		OutUpdateMode = EHV_SpawnerUpdateMode::ESUM_ActivateEnemy;
	}
	else
	{
		OutUpdateMode = EHV_SpawnerUpdateMode::ESUM_CheckHeartbeat;
	}
}

// Returns the point nearest to the segment between start and target, as a location and not a
// direction. With no points it returns TargetPosition. For a segment from X 0 to X 100, a point 10
// to the side of its middle beats one at X 120, which is 20 past the end.
FVector UHV_EnemyUtils::MassageIndirectAimDirection(const TArray<FVector>& MassagePoints, FVector TargetPosition,
													FVector StartPosition)
{
	FVector Best = TargetPosition;
	float BestDistance = 0.f;
	for (int32 Index = 0; Index < MassagePoints.Num(); ++Index)
	{
		const float Distance =
			UKismetMathLibrary::GetPointDistanceToSegment(MassagePoints[Index], TargetPosition, StartPosition);
		// The first point is taken unconditionally, so the starting BestDistance of 0 is never
		// compared. On a tie the earlier point stays.
		if (Index == 0 || Distance < BestDistance)
		{
			Best = MassagePoints[Index];
			BestDistance = Distance;
		}
	}
	return Best;
}

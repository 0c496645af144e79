/*
 * Runs the budgeted update pools and gives access to the challenge, level and music systems.
 * StartPlay builds one pool per configured name, UActorUROManager components join and leave
 * through the register calls, and each Tick, while the player has a pawn, walks the pools that
 * have members and fires BudgetedUpdate on those in range until a limit is hit. LastIndex carries
 * the position from one pass to the next, so members left out now come up later. In a pool
 * UROComps and LastUpdateTimes are parallel arrays, so an add, removal or swap must touch both.
 */
#include "Core/HV_GameModeCore.h"

#include "Challenges/HV_ChallengeSystemComponent.h"
#include "Components/SceneComponent.h"
#include "Core/ActorUROManager.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "Levels/HV_LevelManager.h"
#include "Music/HV_MusicSystemBase.h"
#include "RW_RenderWorldManager.h"

namespace
{
constexpr int32 PoolReserve = 100;
// Caps the members looked at, not just updated: with MaxUpdateCountPerFrame 5 a pass visits at
// most 50, even if nearly all are out of range.
constexpr int64 VisitsPerUpdate = 10;
constexpr float PoolMessageSeconds = 10.0f;
const TCHAR* const RegisterFailedFormat =
	TEXT("UROComponent was unable to register for budgeting in pool because pool %s does not exist");
const TCHAR* const UnregisterFailedFormat =
	TEXT("UROComponent was unable to unregister for budgeting in pool because pool %s does not exist");

bool IsLiveMember(const UActorUROManager* Comp)
{
	return Comp != nullptr && !Comp->IsPendingKill();
}

void RemoveMemberAt(FHV_UpdateBudgetPool& Pool, int32 Index)
{
	Pool.UROComps.RemoveAt(Index);
	Pool.LastUpdateTimes.RemoveAt(Index);
}
} // namespace

IMPLEMENT_UCLASS(AHV_GameModeCore, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config | CLASS_NotPlaceable).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("CleanUpBudgetedUpdateComps"), &AHV_GameModeCore::CleanUpBudgetedUpdateComps,
					 FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("GetChallengeSystemComponent"), &AHV_GameModeCore::GetChallengeSystemComponent,
					 FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("GetLevelManager"), &AHV_GameModeCore::GetLevelManager, FUNC_BlueprintCallable | FUNC_Final);
	Builder.Function(TEXT("GetMusicSystem"), &AHV_GameModeCore::GetMusicSystem, FUNC_BlueprintCallable | FUNC_Final);
	Builder.Property(TEXT("ChallengeSystemComp"), &AHV_GameModeCore::ChallengeSystemComp,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_NativeAccessSpecifierPrivate);
	Builder.Property(TEXT("UpdatePoolConfigs"), &AHV_GameModeCore::UpdatePoolConfigs, CPF_Edit);
	Builder.Property(TEXT("BudgetedUpdatePools"), &AHV_GameModeCore::BudgetedUpdatePools);
	Builder.Property(TEXT("MusicSystem"), &AHV_GameModeCore::MusicSystem);
	Builder.Property(TEXT("EnemyPauseEvent"), &AHV_GameModeCore::EnemyPauseEvent,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("LevelManager"), &AHV_GameModeCore::LevelManager,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bDisableLevelManagement"), &AHV_GameModeCore::bDisableLevelManagement,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("bRanInitialSpawnAlready"), &AHV_GameModeCore::bRanInitialSpawnAlready,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
}

AHV_GameModeCore::AHV_GameModeCore()
{
	ChallengeSystemComp = CreateDefaultSubobject<UHV_ChallengeSystemComponent>(TEXT("HV_ChallengeSystem"));
}

UHV_ChallengeSystemComponent* AHV_GameModeCore::GetChallengeSystemComponent()
{
	return ChallengeSystemComp;
}

void AHV_GameModeCore::StartPlay()
{
	// Before any actor's BeginPlay, so every update-rate manager finds its pool.
	TArray<FName> PoolNames;
	UpdatePoolConfigs.GetKeys(PoolNames);
	for (const FName& PoolName : PoolNames)
	{
		FHV_UpdateBudgetPool& Pool = BudgetedUpdatePools.Add(PoolName, FHV_UpdateBudgetPool());
		Pool.UROComps.Empty(PoolReserve);
		Pool.LastUpdateTimes.Empty(PoolReserve);
		BudgetPoolOrder.Add(PoolName);
	}
	Super::StartPlay();
}

void AHV_GameModeCore::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdateBudgetedPools();
}

void AHV_GameModeCore::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// The base has destroyed every valid render world; what it still lists is stale.
	const TArray<ARW_RenderWorldManager*> Remaining = RenderWorldManagers;
	for (ARW_RenderWorldManager* Manager : Remaining)
	{
		if (Manager != nullptr && Manager->IsValidLowLevel() && !Manager->IsPendingKill())
		{
			DestroyRenderWorld(Manager);
		}
	}
}

FHV_UpdateBudgetPool* AHV_GameModeCore::FindPoolOf(const UActorUROManager* Comp, const TCHAR* MessageFormat)
{
	// Comp is read without a check, so callers run IsLiveMember first. The pointer leads into the
	// map and holds only while no pool is added or removed.
	FHV_UpdateBudgetPool* const Pool = BudgetedUpdatePools.Find(Comp->UpdateBudgetingPool);
	if (Pool == nullptr && GEngine != nullptr)
	{
		// Key -1 adds a new message each time instead of replacing an earlier one. MessageFormat
		// must hold exactly one %s.
		GEngine->AddOnScreenDebugMessage(-1, PoolMessageSeconds, FColor::Red,
										 FString::Printf(MessageFormat, *Comp->UpdateBudgetingPool.ToString()));
	}
	return Pool;
}

void AHV_GameModeCore::RegisterBudgetedComponent(UActorUROManager* Comp)
{
	if (!IsLiveMember(Comp))
	{
		return;
	}
	if (FHV_UpdateBudgetPool* const Pool = FindPoolOf(Comp, RegisterFailedFormat))
	{
		Pool->UROComps.Add(Comp);
		Pool->LastUpdateTimes.Add(0.0f);
	}
}

void AHV_GameModeCore::UnregisterBudgetedComponent(UActorUROManager* Comp)
{
	if (!IsLiveMember(Comp))
	{
		return;
	}
	FHV_UpdateBudgetPool* const Pool = FindPoolOf(Comp, UnregisterFailedFormat);
	if (Pool == nullptr || IsPendingKill())
	{
		return;
	}
	const int32 Index = Pool->UROComps.Find(Comp);
	if (Index != INDEX_NONE)
	{
		RemoveMemberAt(*Pool, Index);
	}
}

void AHV_GameModeCore::CleanUpBudgetedUpdateComps()
{
	for (const FName& PoolName : BudgetPoolOrder)
	{
		if (FHV_UpdateBudgetPool* const Pool = BudgetedUpdatePools.Find(PoolName))
		{
			// Backwards, because a removal shifts later entries down; going forwards would skip
			// the one after each removal.
			for (int32 Index = Pool->UROComps.Num() - 1; Index >= 0; --Index)
			{
				if (!IsLiveMember(Pool->UROComps[Index]))
				{
					RemoveMemberAt(*Pool, Index);
				}
			}
		}
	}
}

void AHV_GameModeCore::UpdateBudgetedPools()
{
	const UWorld* const World = GetWorld();
	const APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	const APawn* const Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	if (Pawn == nullptr)
	{
		return;
	}
	const USceneComponent* const PawnRoot = Pawn->GetRootComponent();
	const FVector Reference = PawnRoot != nullptr ? PawnRoot->GetComponentLocation() : FVector::ZeroVector;
	for (const FName& PoolName : BudgetPoolOrder)
	{
		FHV_UpdateBudgetPool* const Pool = BudgetedUpdatePools.Find(PoolName);
		const FHV_UpdateBudgetPoolConfig* const Config = UpdatePoolConfigs.Find(PoolName);
		// The member count must be above 0 here: UpdateBudgetedPool divides by it to wrap its
		// indices.
		if (Pool != nullptr && Config != nullptr && Pool->UROComps.Num() > 0)
		{
			UpdateBudgetedPool(*Pool, *Config, Reference, World->GetTimeSeconds());
		}
	}
}

void AHV_GameModeCore::UpdateBudgetedPool(FHV_UpdateBudgetPool& Pool, const FHV_UpdateBudgetPoolConfig& Config,
										  const FVector& Reference, float WorldTime) const
{
	// Members removed since the last pass may leave LastIndex past the end:
	// bring it into range so the stop index is one the rotation reaches.
	Pool.LastIndex = FMath::Max(Pool.LastIndex, 0) % Pool.UROComps.Num();
	const int32 StopAt = Pool.LastIndex;
	const int64 MaxVisits = VisitsPerUpdate * int64(Config.MaxUpdateCountPerFrame);
	const double StartSeconds = FPlatformTime::Seconds();
	int64 Visits = 0;
	int32 Updates = 0;
	int32 Current = (Pool.LastIndex + 1) % Pool.UROComps.Num();
	int32 Next = Current;
	for (;;)
	{
		// A handler may have made members leave: never read past the current end.
		const int32 Count = Pool.UROComps.Num();
		if (Current >= Count)
		{
			break;
		}
		++Visits;
		Next = (Current + 1) % Count;
		UActorUROManager* const Member = Pool.UROComps[Current];
		if (IsLiveMember(Member) && !Member->bBudgetingCurrentlyCritical &&
			FVector::Dist(Reference, Member->GetUROCenterLocation()) <= Config.MaxUpdateRange)
		{
			const float Delta = WorldTime - Pool.LastUpdateTimes[Current];
			// Stored before the broadcast, since a handler may unregister members and shift what
			// Current points at.
			Pool.LastUpdateTimes[Current] = WorldTime;
			Member->BudgetedUpdate.Broadcast(Delta);
			// The member just updated goes to slot 0 and the one there takes its place. With A to
			// E, LastIndex 0 and two updates allowed, B then C are updated, leaving C A B D E, and
			// the next pass starts at D. The recheck is needed because the handler may have
			// removed or moved the member.
			if (Current != 0 && Pool.UROComps.IsValidIndex(Current) && Pool.UROComps[Current] == Member)
			{
				Pool.UROComps.Swap(Current, 0);
				Pool.LastUpdateTimes.Swap(Current, 0);
			}
			++Updates;
		}
		// Tested after the visit, so a pass handles at least one entry and a slow handler can
		// overrun the time limit. Elapsed time is in seconds, so a MaxMSPerFrame of 2 is compared
		// as 0.002.
		if (Visits >= MaxVisits || Updates >= Config.MaxUpdateCountPerFrame || Next == StopAt ||
			(Config.bTimeBudget && FPlatformTime::Seconds() - StartSeconds >= double(Config.MaxMSPerFrame) * 0.001))
		{
			break;
		}
		Current = Next;
	}
	// The next pass starts one past LastIndex, which is Next. When Next has wrapped to 0,
	// LastIndex becomes 0 and that pass starts at 1, passing over slot 0, the slot updated members
	// are moved to.
	Pool.LastIndex = FMath::Max(Next - 1, 0);
}

AHV_LevelManager* AHV_GameModeCore::GetLevelManager()
{
	if (LevelManager != nullptr)
	{
		return LevelManager;
	}
	UWorld* const World = GetWorld();
	AHV_LevelManager* const Spawned = World != nullptr ? World->SpawnActor<AHV_LevelManager>() : nullptr;
	if (Spawned == nullptr)
	{
		return nullptr;
	}
	// The field and the disable flag are both set before StartUp: a GetLevelManager call made
	// during it returns this actor instead of spawning a second, and the flag is already in place.
	LevelManager = Spawned;
	LevelManager->bDisableLevelManagement = bDisableLevelManagement;
	LevelManager->StartUp();
	return LevelManager;
}

AHV_MusicSystemBase* AHV_GameModeCore::GetMusicSystem()
{
	// A failed search is not remembered, so each call scans the world again until a music actor
	// exists.
	if (MusicSystem == nullptr)
	{
		MusicSystem =
			Cast<AHV_MusicSystemBase>(UGameplayStatics::GetActorOfClass(this, AHV_MusicSystemBase::StaticClass()));
	}
	return MusicSystem;
}

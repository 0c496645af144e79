// The game mode's budget pass over a pool of 10,000 update-rate managers,
// all in range, with a per-frame budget of B updates, beside the same pass
// over a pool of only B members. Both run in the same benchmark; the ratio
// ("x_small_pool") shows that the pass costs what its budget asks, not what
// the pool holds. Each member's BudgetedUpdate is bound to a script-callable
// counter, as content binds it. "allocs/pass" counts heap allocations
// during the timed passes once warm.

#include "BenchmarkEngine.h"
#include "Core/ActorUROManager.h"
#include "Core/HV_GameModeCore.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

UCLASS()
class UBudgetCounter : public UObject
{
	DECLARE_UCLASS(UBudgetCounter, UObject)
public:
	UFUNCTION()
	void OnBudgeted(float DeltaTime) { ++Updates; }

	int64 Updates = 0;
};

IMPLEMENT_UCLASS(UBudgetCounter, "/Script/WrenhollowBenchmarks")
{
	Builder.Function(TEXT("OnBudgeted"), &UBudgetCounter::OnBudgeted, FUNC_None, {TEXT("DeltaTime")});
}

namespace
{
constexpr int64 LargePool = 10000;
const TCHAR* const PoolName = TEXT("Crowd");

/** A world whose game mode has one pool of Members managers, budget Budget, and a player pawn at the origin. */
class FBudgetWorld
{
public:
	FBudgetWorld(int64 Members, int32 Budget)
	{
		BootBenchmarkEngine();
		World = UWorld::CreateWorld(EWorldType::Game, true);
		World->SetGameMode(AHV_GameModeCore::StaticClass());
		GameMode = World->GetAuthGameMode<AHV_GameModeCore>();
		FHV_UpdateBudgetPoolConfig Config;
		Config.MaxUpdateCountPerFrame = Budget;
		GameMode->UpdatePoolConfigs.Add(PoolName, Config);
		World->BeginPlay();
		World->GetWorldSettings()->NotifyBeginPlay();
		APlayerController* const Controller = World->SpawnActor<APlayerController>();
		Controller->Possess(World->SpawnActor<APawn>());
		World->AddController(Controller);
		Counter = NewObject<UBudgetCounter>(World);
		for (int64 Index = 0; Index < Members; ++Index)
		{
			AActor* const Owner = World->SpawnActor<AActor>();
			UActorUROManager* const Manager = NewObject<UActorUROManager>(Owner);
			Manager->UpdateBudgetingPool = PoolName;
			Manager->BudgetedUpdate.AddDynamic(Counter, &UBudgetCounter::OnBudgeted);
			GameMode->RegisterBudgetedComponent(Manager);
		}
		for (int32 Warm = 0; Warm < 20; ++Warm)
		{
			GameMode->UpdateBudgetedPools();
		}
	}
	~FBudgetWorld()
	{
		World->DestroyWorld(true);
		CollectGarbage(RF_NoFlags);
	}

	UWorld* World = nullptr;
	AHV_GameModeCore* GameMode = nullptr;
	UBudgetCounter* Counter = nullptr;
};

template <typename BodyType>
double NanosecondsPerCall(int32 Calls, BodyType&& Body)
{
	const auto Start = std::chrono::steady_clock::now();
	for (int32 Call = 0; Call < Calls; ++Call)
	{
		Body();
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	return Spent.count() / Calls;
}

void BM_BudgetPass(benchmark::State& State)
{
	const int32 Budget = int32(State.range(0));
	double PassNs = 0.0;
	int64 UpdatesPerPass = 0;
	{
		FBudgetWorld Large(LargePool, Budget);
		const int64 UpdatesBefore = Large.Counter->Updates;
		const int64 AllocationsBefore = GetAllocationCount();
		const auto Start = std::chrono::steady_clock::now();
		for (auto _ : State)
		{
			Large.GameMode->UpdateBudgetedPools();
		}
		const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
		const double Iterations = double(State.iterations());
		State.counters["allocs/pass"] = double(GetAllocationCount() - AllocationsBefore) / Iterations;
		PassNs = Spent.count() / Iterations;
		UpdatesPerPass = int64((Large.Counter->Updates - UpdatesBefore) / State.iterations());
	}
	FBudgetWorld Small(Budget + 1, Budget);
	const double SmallNs = NanosecondsPerCall(2000, [&Small] { Small.GameMode->UpdateBudgetedPools(); });
	State.counters["updates/pass"] = double(UpdatesPerPass);
	State.counters["ns/update"] = PassNs / double(FMath::Max<int64>(UpdatesPerPass, 1));
	State.counters["x_small_pool"] = PassNs / SmallNs;
}
BENCHMARK(BM_BudgetPass)->Arg(10)->Arg(50)->Arg(200);
} // namespace

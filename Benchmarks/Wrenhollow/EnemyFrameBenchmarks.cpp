// World frames with N enemies, each with three attacks cooling down, a
// running recovery and its post-update tick, spread on a grid so that their
// capsules never meet. Each run also times a world of ten enemies, its
// reference, and reports the cost per enemy per frame ("ns/enemy") and its
// ratio to the ten-enemy world's ("x_ten"); the goal is a flat cost, within
// 1.2 from 10 to 1,000 enemies.

#include "BenchmarkEngine.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/WH_EnemyData_base.h"
#include "Engine/Engine.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/WorldSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>

/** A concrete enemy data asset: the native base is abstract. */
UCLASS()
class UBenchmarkEnemyData : public UWH_EnemyData_base
{
	DECLARE_UCLASS(UBenchmarkEnemyData, UWH_EnemyData_base)
};

IMPLEMENT_UCLASS(UBenchmarkEnemyData, "/Script/WrenhollowBenchmarks") {}

namespace
{
constexpr float Step = 1.0f / 60.0f;
constexpr int32 ReferenceEnemies = 10;
constexpr float GridSpacing = 500.0f;

UWH_EnemyData_base* MakeEnemyData()
{
	UWH_EnemyData_base* const Data = NewObject<UBenchmarkEnemyData>();
	Data->AddToRoot();
	for (int32 Attack = 0; Attack < 3; ++Attack)
	{
		Data->AttackConfiguration.AddDefaulted();
	}
	return Data;
}

/** A started world of Count enemies, each busy with cooldowns and a recovery. */
UWorld* MakeEnemyWorld(int64 Count, UWH_EnemyData_base* Data)
{
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true);
	const int64 Side = FMath::CeilToInt(FMath::Sqrt(double(Count)));
	for (int64 Index = 0; Index < Count; ++Index)
	{
		const FVector Location(float(Index % Side) * GridSpacing, float(Index / Side) * GridSpacing, 0.0f);
		AHV_EnemyCharacterBase* const Enemy =
			World->SpawnActor<AHV_EnemyCharacterBase>(AHV_EnemyCharacterBase::StaticClass(), FTransform(Location));
		Enemy->NativeData = Data;
		// Standing enemies, as on a level's floor: without one they would fall and sweep every frame.
		Enemy->GetCharacterMovement()->SetMovementMode(MOVE_None);
	}
	World->BeginPlay();
	World->GetWorldSettings()->NotifyBeginPlay();
	return World;
}

/** Keeps every enemy's cooldowns and recovery running, so each frame counts them down. */
void RearmEnemies(UWorld* World)
{
	for (TActorIterator<AHV_EnemyCharacterBase> It(World); It; ++It)
	{
		for (int32 Attack = 0; Attack < 3; ++Attack)
		{
			It->StartAttackCooldown(Attack, true, 1.0e6f);
		}
		It->StartRecoveryTime(1.0e6f);
	}
}

void WorldFrame(UWorld* World)
{
	++GFrameCounter;
	World->Tick(LEVELTICK_All, Step);
}

/** Nanoseconds per enemy per frame of a world with Count enemies, over Frames frames. */
double NanosecondsPerEnemy(UWorld* World, int64 Count, int32 Frames)
{
	const auto Start = std::chrono::steady_clock::now();
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		WorldFrame(World);
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	return Spent.count() / double(Frames) / double(Count);
}

void BM_EnemyFrame(benchmark::State& State)
{
	BootBenchmarkEngine();
	UWH_EnemyData_base* const Data = MakeEnemyData();
	const int64 Count = State.range(0);
	// Both worlds live side by side for the whole run, warmed alike.
	UWorld* const Reference = MakeEnemyWorld(ReferenceEnemies, Data);
	UWorld* const World = MakeEnemyWorld(Count, Data);
	RearmEnemies(Reference);
	RearmEnemies(World);
	NanosecondsPerEnemy(Reference, ReferenceEnemies, 100);
	NanosecondsPerEnemy(World, Count, 10);
	const auto Start = std::chrono::steady_clock::now();
	for (auto _ : State)
	{
		WorldFrame(World);
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	const double EnemyNs = Spent.count() / double(State.iterations()) / double(Count);
	const int32 Frames = int32(FMath::Max<int64>(1000, State.iterations() * Count / ReferenceEnemies));
	State.counters["ns/enemy"] = EnemyNs;
	State.counters["x_ten"] = EnemyNs / NanosecondsPerEnemy(Reference, ReferenceEnemies, Frames);
	World->DestroyWorld(true);
	Reference->DestroyWorld(true);
	Data->RemoveFromRoot();
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_EnemyFrame)->Arg(10)->Arg(100)->Arg(1000);
} // namespace

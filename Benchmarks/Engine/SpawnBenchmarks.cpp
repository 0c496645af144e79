// SpawnActor then Destroy of one actor, in a playing world whose level holds
// 1,000, 10,000 or 100,000 other actors, beside new and delete of an object of
// the actor's size. Every 1,024 spawns, outside the timing, the world runs a
// frame (which closes the destroyed actors' slots) and the collector frees
// them, as a game at 60 frames a second would between its spawns; the
// reference news and deletes in batches of the same size. "x_new_delete" is the ratio in the
// same run, "allocs/spawn" the heap allocations of each spawn and destroy.

#include "AllocationCounter.h"
#include "BenchmarkEngine.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace
{
constexpr int32 SpawnsBetweenFrames = 1024;

/** An object of the actor's size with a virtual destructor, as the actor has. */
struct FActorSizedObject
{
	virtual ~FActorSizedObject() = default;
	std::byte Body[sizeof(AActor) - sizeof(void*)] = {};
};
static_assert(sizeof(FActorSizedObject) == sizeof(AActor));

/** Nanoseconds per new and delete, in batches of the spawns' size. */
double NewDeleteNanoseconds()
{
	std::vector<FActorSizedObject*> Made;
	Made.reserve(SpawnsBetweenFrames);
	constexpr int32 Rounds = 2000;
	std::chrono::duration<double, std::nano> Spent{0};
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		const auto Start = std::chrono::steady_clock::now();
		for (int32 Index = 0; Index < SpawnsBetweenFrames; ++Index)
		{
			Made.push_back(new FActorSizedObject());
			benchmark::DoNotOptimize(Made.back());
		}
		for (FActorSizedObject* Object : Made)
		{
			delete Object;
		}
		Spent += std::chrono::steady_clock::now() - Start;
		Made.clear();
	}
	return Spent.count() / (double(Rounds) * SpawnsBetweenFrames);
}

void BM_SpawnAndDestroyActor(benchmark::State& State)
{
	BootBenchmarkEngine();
	const int64 Others = State.range(0);
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true);
	for (int64 Index = 0; Index < Others; ++Index)
	{
		World->SpawnActor<AActor>();
	}
	World->BeginPlay();
	World->GetWorldSettings()->NotifyBeginPlay();
	const auto Frame = [World]()
	{
		++GFrameCounter;
		World->Tick(LEVELTICK_All, 1.0f / 60.0f);
		CollectGarbage(RF_NoFlags);
	};
	Frame();
	int64 Spawns = 0;
	int64 Allocations = 0;
	std::chrono::duration<double, std::nano> Spent{0};
	for (auto _ : State)
	{
		const int64 AllocationsBefore = GetAllocationCount();
		const auto Start = std::chrono::steady_clock::now();
		for (int32 Index = 0; Index < SpawnsBetweenFrames; ++Index)
		{
			AActor* const Actor = World->SpawnActor<AActor>();
			Actor->Destroy();
		}
		Spent += std::chrono::steady_clock::now() - Start;
		Allocations += GetAllocationCount() - AllocationsBefore;
		Spawns += SpawnsBetweenFrames;
		State.PauseTiming();
		Frame();
		State.ResumeTiming();
	}
	const double SpawnNs = Spent.count() / double(Spawns);
	State.counters["ns/spawn"] = SpawnNs;
	State.counters["allocs/spawn"] = double(Allocations) / double(Spawns);
	State.counters["x_new_delete"] = SpawnNs / NewDeleteNanoseconds();
	State.counters["actors"] = double(World->GetActorCount());
	World->DestroyWorld(true);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_SpawnAndDestroyActor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace

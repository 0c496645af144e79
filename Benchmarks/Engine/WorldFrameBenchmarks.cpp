// One world frame with N actors, each with one ticking component, beside a
// bare loop of virtual calls over N separately allocated objects of the
// component's size, laid out in memory as the actors and components are; and a
// timer manager with many armed timers of which ten are due per frame,
// beside one with only the ten; and arming and clearing timers beside a
// plain heap. Each world or timer benchmark also times its
// reference in the same run and reports the ratio ("x_bare", "x_ten_armed"),
// the cost per actor ("ns/actor") and the allocations per frame once warm
// ("allocs/frame": every heap allocation, see AllocationCounter.h).

#include "AllocationCounter.h"
#include "BenchmarkEngine.h"
#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

UCLASS()
class UBenchmarkTickingComponent : public UActorComponent
{
	DECLARE_UCLASS(UBenchmarkTickingComponent, UActorComponent)
public:
	UBenchmarkTickingComponent() { PrimaryComponentTick.bCanEverTick = true; }

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
	{
		Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
		Elapsed += DeltaTime;
	}

	float Elapsed = 0.0f;
};

UCLASS()
class ABenchmarkActor : public AActor
{
	DECLARE_UCLASS(ABenchmarkActor, AActor)
public:
	ABenchmarkActor() { CreateDefaultSubobject<UBenchmarkTickingComponent>(FName(TEXT("Ticker"))); }
};

IMPLEMENT_UCLASS(UBenchmarkTickingComponent, "/Script/EngineBenchmarks") {}

IMPLEMENT_UCLASS(ABenchmarkActor, "/Script/EngineBenchmarks") {}

/**
 * The same work as the component's tick, behind one virtual call, on an
 * object of the component's size whose counter sits where the component's
 * does: a tight array of tiny objects would fit in a cache the actors cannot.
 * The call stays a real call, as the component's is: inlined into the loop,
 * the reference would time an addition instead.
 */
struct FBareTicker
{
	virtual ~FBareTicker() = default;
	virtual void Tick(float DeltaTime);
	std::byte Body[sizeof(UBenchmarkTickingComponent) - sizeof(void*) - sizeof(float)] = {};
	float Elapsed = 0.0f;
};

[[gnu::noinline]] void FBareTicker::Tick(float DeltaTime)
{
	Elapsed += DeltaTime;
}

namespace
{
constexpr float Step = 1.0f / 60.0f;

static_assert(sizeof(FBareTicker) == sizeof(UBenchmarkTickingComponent));

/** Bare tickers allocated like the benchmark's components: each after a block the size of its actor. */
struct FBareTickers
{
	std::vector<std::unique_ptr<std::byte[]>> Owners;
	std::vector<std::unique_ptr<FBareTicker>> Tickers;
};

/** Nanoseconds per call of Body, over enough calls to be steady. */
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

void RunBareLoop(const FBareTickers& Bare)
{
	for (const std::unique_ptr<FBareTicker>& Ticker : Bare.Tickers)
	{
		Ticker->Tick(Step);
	}
	benchmark::ClobberMemory();
}

FBareTickers MakeBareTickers(int64 Count)
{
	FBareTickers Bare;
	for (int64 Index = 0; Index < Count; ++Index)
	{
		Bare.Owners.push_back(std::make_unique<std::byte[]>(sizeof(ABenchmarkActor)));
		Bare.Tickers.push_back(std::make_unique<FBareTicker>());
	}
	return Bare;
}

void WorldFrame(UWorld* World)
{
	++GFrameCounter;
	World->Tick(LEVELTICK_All, Step);
}

void BM_BareVirtualLoop(benchmark::State& State)
{
	const FBareTickers Tickers = MakeBareTickers(State.range(0));
	for (auto _ : State)
	{
		RunBareLoop(Tickers);
	}
	State.counters["actors"] = double(State.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10)->Arg(1000)->Arg(10000);

void BM_WorldFrame(benchmark::State& State)
{
	BootBenchmarkEngine();
	const int64 Count = State.range(0);
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true);
	for (int64 Index = 0; Index < Count; ++Index)
	{
		World->SpawnActor<ABenchmarkActor>();
	}
	World->BeginPlay();
	World->GetWorldSettings()->NotifyBeginPlay();
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		WorldFrame(World);
	}
	const int64 AllocationsBefore = GetAllocationCount();
	const auto Start = std::chrono::steady_clock::now();
	for (auto _ : State)
	{
		WorldFrame(World);
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	const double FrameNs = Spent.count() / double(State.iterations());
	State.counters["allocs/frame"] = double(GetAllocationCount() - AllocationsBefore) / double(State.iterations());
	State.counters["ns/actor"] = FrameNs / double(Count);

	const FBareTickers Tickers = MakeBareTickers(Count);
	const int32 Calls = int32(FMath::Max<int64>(200, 2000000 / Count));
	const double BareNs = NanosecondsPerCall(Calls, [&Tickers] { RunBareLoop(Tickers); });
	State.counters["x_bare"] = FrameNs / BareNs;
	World->DestroyWorld(true);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_WorldFrame)->Arg(10)->Arg(1000)->Arg(10000);

/** Arms Armed looping timers so that exactly Due of them expire every frame. */
void ArmStaggeredTimers(FTimerManager& Timers, TArray<FTimerHandle>& Handles, int32 Armed, int32 Due, int32& Fired)
{
	const int32 FramesPerRound = Armed / Due;
	Handles.SetNum(Armed);
	for (int32 Index = 0; Index < Armed; ++Index)
	{
		const float FirstDelay = (float(Index / Due) + 0.5f) * Step;
		Timers.SetTimer(Handles[Index], FTimerDelegate::CreateLambda([&Fired] { ++Fired; }),
						float(FramesPerRound) * Step, true, FirstDelay);
	}
}

void TickTimers(FTimerManager& Timers)
{
	++GFrameCounter;
	Timers.Tick(Step);
}

void BM_TimerFrame(benchmark::State& State)
{
	BootBenchmarkEngine();
	constexpr int32 Due = 10;
	const int32 Armed = int32(State.range(0));
	int32 Fired = 0;
	FTimerManager Timers;
	TArray<FTimerHandle> Handles;
	ArmStaggeredTimers(Timers, Handles, Armed, Due, Fired);
	// A full round warms every timer's slot and the heap.
	for (int32 Warm = 0; Warm < Armed / Due; ++Warm)
	{
		TickTimers(Timers);
	}
	Fired = 0;
	const int64 AllocationsBefore = GetAllocationCount();
	const auto Start = std::chrono::steady_clock::now();
	for (auto _ : State)
	{
		TickTimers(Timers);
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	const double FrameNs = Spent.count() / double(State.iterations());
	State.counters["allocs/frame"] = double(GetAllocationCount() - AllocationsBefore) / double(State.iterations());
	State.counters["due/frame"] = double(Fired) / double(State.iterations());

	int32 ReferenceFired = 0;
	FTimerManager Reference;
	TArray<FTimerHandle> ReferenceHandles;
	ArmStaggeredTimers(Reference, ReferenceHandles, Due, Due, ReferenceFired);
	const double ReferenceNs = NanosecondsPerCall(20000, [&Reference] { TickTimers(Reference); });
	State.counters["x_ten_armed"] = FrameNs / ReferenceNs;
}
BENCHMARK(BM_TimerFrame)->Arg(10)->Arg(10000)->Arg(100000);

constexpr int32 TimersPerRound = 1000;

/** The reference of BM_SetAndClearTimers: the callbacks in slots, their expiries in a plain binary heap. */
struct FPlainTimerHeap
{
	struct FEntry
	{
		double ExpireTime;
		uint64 Sequence;
		uint32 Slot;

		bool operator<(const FEntry& Other) const
		{
			return ExpireTime > Other.ExpireTime || (ExpireTime == Other.ExpireTime && Sequence > Other.Sequence);
		}
	};

	void SetAndClear(int32& Fired)
	{
		for (int32 Index = 0; Index < TimersPerRound; ++Index)
		{
			Callbacks[Index] = [&Fired] { ++Fired; };
			Expiries.push_back(FEntry{double(Index % 97) * Step, NextSequence++, uint32(Index)});
			std::push_heap(Expiries.begin(), Expiries.end());
		}
		for (std::function<void()>& Callback : Callbacks)
		{
			Callback = nullptr;
		}
		Expiries.clear();
	}

	std::vector<std::function<void()>> Callbacks = std::vector<std::function<void()>>(TimersPerRound);
	std::vector<FEntry> Expiries;
	uint64 NextSequence = 0;
};

// Arming 1,000 timers with mixed delays, then clearing them, beside the same
// on a plain heap ("x_plain_heap"); "allocs/round" counts every allocation
// once the manager is warm.
void BM_SetAndClearTimers(benchmark::State& State)
{
	BootBenchmarkEngine();
	int32 Fired = 0;
	FTimerManager Timers;
	TArray<FTimerHandle> Handles;
	Handles.SetNum(TimersPerRound);
	const auto Round = [&Timers, &Handles, &Fired]
	{
		for (int32 Index = 0; Index < TimersPerRound; ++Index)
		{
			Timers.SetTimer(Handles[Index], FTimerDelegate::CreateLambda([&Fired] { ++Fired; }), 1.0f, false,
							float(Index % 97) * Step);
		}
		for (FTimerHandle& Handle : Handles)
		{
			Timers.ClearTimer(Handle);
		}
	};
	Round();
	const int64 AllocationsBefore = GetAllocationCount();
	const auto Start = std::chrono::steady_clock::now();
	for (auto _ : State)
	{
		Round();
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	State.counters["allocs/round"] = double(GetAllocationCount() - AllocationsBefore) / double(State.iterations());

	FPlainTimerHeap Reference;
	Reference.SetAndClear(Fired);
	const double ReferenceNs = NanosecondsPerCall(2000, [&Reference, &Fired] { Reference.SetAndClear(Fired); });
	State.counters["x_plain_heap"] = Spent.count() / double(State.iterations()) / ReferenceNs;
}
BENCHMARK(BM_SetAndClearTimers)->Unit(benchmark::kMicrosecond);
} // namespace

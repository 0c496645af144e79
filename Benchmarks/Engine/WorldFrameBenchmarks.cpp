// One world frame with N actors, each with one ticking component, beside a
// bare loop of virtual calls over N separately allocated objects; and a
// timer manager with many armed timers of which ten are due per frame,
// beside one with only the ten. Each world or timer benchmark also times its
// reference in the same run and reports the ratio ("x_bare", "x_ten_armed"),
// the cost per actor ("ns/actor") and the allocations per frame once warm
// ("allocs/frame": operator new, aligned_alloc and realloc calls, which
// cover the containers' FMemory as well).

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "LaunchEngineLoop.h"
#include "TimerManager.h"

#include <benchmark/benchmark.h>

// The counting operator new below frees with std::free what it took with
// std::malloc; GCC cannot see the pairing through inlined library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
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

namespace
{
std::atomic<int64> AllocationCount{0};
constexpr float Step = 1.0f / 60.0f;

/** The same work as the component's tick, behind one virtual call. */
struct FBareTicker
{
	virtual ~FBareTicker() = default;
	virtual void Tick(float DeltaTime) { Elapsed += DeltaTime; }
	float Elapsed = 0.0f;
};

class FBenchmarkEngine
{
public:
	FBenchmarkEngine()
	{
		ProjectDir = std::filesystem::temp_directory_path() / "wrenhollow-engine-benchmark";
		std::filesystem::create_directories(ProjectDir / "Config");
		FEngineLoopSettings Settings;
		Settings.ProjectDir = FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())) + TEXT("/");
		Settings.bWriteLogFile = false;
		EngineLoop.PreInit(Settings);
		EngineLoop.Init();
	}
	~FBenchmarkEngine()
	{
		EngineLoop.Exit();
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectDir, Ignored);
	}

private:
	std::filesystem::path ProjectDir;
	FEngineLoop EngineLoop;
};

FBenchmarkEngine& BootedEngine()
{
	static FBenchmarkEngine Engine;
	return Engine;
}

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

void RunBareLoop(const std::vector<std::unique_ptr<FBareTicker>>& Tickers)
{
	for (const std::unique_ptr<FBareTicker>& Ticker : Tickers)
	{
		Ticker->Tick(Step);
	}
	benchmark::ClobberMemory();
}

std::vector<std::unique_ptr<FBareTicker>> MakeBareTickers(int64 Count)
{
	std::vector<std::unique_ptr<FBareTicker>> Tickers;
	for (int64 Index = 0; Index < Count; ++Index)
	{
		Tickers.push_back(std::make_unique<FBareTicker>());
	}
	return Tickers;
}

void WorldFrame(UWorld* World)
{
	++GFrameCounter;
	World->Tick(LEVELTICK_All, Step);
}

void BM_BareVirtualLoop(benchmark::State& State)
{
	const std::vector<std::unique_ptr<FBareTicker>> Tickers = MakeBareTickers(State.range(0));
	for (auto _ : State)
	{
		RunBareLoop(Tickers);
	}
	State.counters["actors"] = double(State.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10)->Arg(1000)->Arg(10000);

void BM_WorldFrame(benchmark::State& State)
{
	BootedEngine();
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
	const int64 AllocationsBefore = AllocationCount.load();
	const auto Start = std::chrono::steady_clock::now();
	for (auto _ : State)
	{
		WorldFrame(World);
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	const double FrameNs = Spent.count() / double(State.iterations());
	State.counters["allocs/frame"] = double(AllocationCount.load() - AllocationsBefore) / double(State.iterations());
	State.counters["ns/actor"] = FrameNs / double(Count);

	const std::vector<std::unique_ptr<FBareTicker>> Tickers = MakeBareTickers(Count);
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
	BootedEngine();
	constexpr int32 Due = 10;
	const int32 Armed = int32(State.range(0));
	int32 Fired = 0;
	FTimerManager Timers;
	TArray<FTimerHandle> Handles;
	ArmStaggeredTimers(Timers, Handles, Armed, Due, Fired);
	const auto Start = std::chrono::steady_clock::now();
	for (auto _ : State)
	{
		TickTimers(Timers);
	}
	const std::chrono::duration<double, std::nano> Spent = std::chrono::steady_clock::now() - Start;
	const double FrameNs = Spent.count() / double(State.iterations());
	State.counters["due/frame"] = double(Fired) / double(State.iterations());

	int32 ReferenceFired = 0;
	FTimerManager Reference;
	TArray<FTimerHandle> ReferenceHandles;
	ArmStaggeredTimers(Reference, ReferenceHandles, Due, Due, ReferenceFired);
	const double ReferenceNs = NanosecondsPerCall(20000, [&Reference] { TickTimers(Reference); });
	State.counters["x_ten_armed"] = FrameNs / ReferenceNs;
}
BENCHMARK(BM_TimerFrame)->Arg(10)->Arg(10000)->Arg(100000);
} // namespace

void* operator new(std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

// The containers allocate through FMemory, which uses aligned_alloc and realloc.
extern "C" void* __libc_memalign(std::size_t Alignment, std::size_t Size);
extern "C" void* __libc_realloc(void* Memory, std::size_t Size);

extern "C" void* aligned_alloc(std::size_t Alignment, std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	return __libc_memalign(Alignment, Size);
}

extern "C" void* realloc(void* Memory, std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	return __libc_realloc(Memory, Size);
}

// A draw from a named random pool beside the bare generator it wraps. The
// named draw adds the engine-subsystem lookup and the pool's hash lookup; the
// "allocs/draw" counter shows that neither allocates.

#include "BenchmarkEngine.h"
#include "KW_RandomUtils.h"
#include "KW_UnrealXoshiroContainer.h"

#include <benchmark/benchmark.h>

// The counting operator new below frees with std::free what it took with
// std::malloc; GCC cannot see the pairing through inlined library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int64> AllocationCount{0};

void BM_BareXoshiroDraw(benchmark::State& State)
{
	FKW_UnrealXoshiroContainer Generator(12345);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(UKW_RandomUtils::ToUnitFloat(Generator.Next()));
	}
}
BENCHMARK(BM_BareXoshiroDraw);

void BM_NamedPoolDraw(benchmark::State& State)
{
	// The game configuration lists a few pools.
	BootBenchmarkEngine(TEXT("[/Script/KW_Utils.KW_Settings]\n"
							 "RandomPools=((\"Drops\",()),(\"Crows\",()),(\"Attacks\",()),(None,()))\n"));
	const FName Pool(TEXT("Drops"));
	const int64 AllocationsBefore = AllocationCount.load();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(UKW_RandomUtils::KW_GetRandomFloat(Pool));
	}
	State.counters["allocs/draw"] = benchmark::Counter(static_cast<double>(AllocationCount.load() - AllocationsBefore) /
													   static_cast<double>(State.iterations()));
}
BENCHMARK(BM_NamedPoolDraw);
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

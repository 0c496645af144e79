// A draw from a named random pool beside the bare generator it wraps. The
// named draw adds the engine-subsystem lookup and the pool's hash lookup; the
// "allocs/draw" counter shows that neither allocates.

#include "KW_RandomUtils.h"
#include "KW_UnrealXoshiroContainer.h"
#include "LaunchEngineLoop.h"
#include "Misc/FileHelper.h"

#include <benchmark/benchmark.h>

// The counting operator new below frees with std::free what it took with
// std::malloc; GCC cannot see the pairing through inlined library code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace
{
std::atomic<int64> AllocationCount{0};

/** Boots the engine once, in a scratch project whose game configuration lists a few pools. */
class FBenchmarkEngine
{
public:
	FBenchmarkEngine()
	{
		ProjectDir = std::filesystem::temp_directory_path() / "wrenhollow-random-benchmark";
		std::filesystem::create_directories(ProjectDir / "Config");
		const FString Project = FString(UTF8_TO_TCHAR(ProjectDir.string().c_str())) + TEXT("/");
		FFileHelper::SaveStringToFile(TEXT("[/Script/KW_Utils.KW_Settings]\n"
										   "RandomPools=((\"Drops\",()),(\"Crows\",()),(\"Attacks\",()),(None,()))\n"),
			*(Project + TEXT("Config/DefaultGame.ini")));
		FEngineLoopSettings Settings;
		Settings.ProjectDir = Project;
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
	static FBenchmarkEngine Engine;
	const FName Pool(TEXT("Drops"));
	const int64 AllocationsBefore = AllocationCount.load();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(UKW_RandomUtils::KW_GetRandomFloat(Pool));
	}
	State.counters["allocs/draw"] = benchmark::Counter(
		static_cast<double>(AllocationCount.load() - AllocationsBefore) / static_cast<double>(State.iterations()));
}
BENCHMARK(BM_NamedPoolDraw);
}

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

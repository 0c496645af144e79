// Frames of a collision scene of 1,000 to 100,000 bodies while bodies are
// added in play: each frame runs the scene's upkeep and 256 line traces. The
// reference is a window of frames with nothing added; beside it, the same
// window in which 100 bodies are added before the first frame's queries. Each
// iteration reports the longest frame of its window (manual time), so the
// difference of the two is how much longer the worst frame gets when bodies
// are added (goal: under 1 ms at 10,000 bodies). A frame is timed by its
// thread's processor time: on a shared machine the longest frame of a window
// by the wall clock is mostly the one in which the thread was preempted.
// After each window the added bodies are removed and the scene is run until
// its upkeep has settled, off the clock.

#include "Physics/PhysScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <time.h>
#include <utility>
#include <vector>

namespace
{
double ThreadSeconds()
{
	timespec Now = {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
	return double(Now.tv_sec) + double(Now.tv_nsec) * 1e-9;
}

constexpr int32 NumAdded = 100;
constexpr int32 TracesPerFrame = 256;
constexpr int32 FramesPerWindow = 8;
// Enough frames for the broadphase to finish rebalancing after the bodies of a window come and go.
constexpr int32 SettlingFrames = 120;

/** A scene of NumBodies boxes and spheres at a constant density, its traces and the bodies to add. */
class FCollisionFrameScene
{
public:
	explicit FCollisionFrameScene(int32 NumBodies) : HalfSize(250.f * std::sqrt(float(NumBodies)))
	{
		std::mt19937 Random(1234);
		for (int32 Index = 0; Index < NumBodies; ++Index)
		{
			Scene.AddBody(MakeBody(Random, Index));
		}
		for (int32 Index = 0; Index < NumAdded; ++Index)
		{
			Additions.push_back(MakeBody(Random, Index));
		}
		std::uniform_real_distribution<float> Coordinate(-HalfSize, HalfSize);
		std::uniform_real_distribution<float> Offset(-1000.f, 1000.f);
		for (int32 Index = 0; Index < TracesPerFrame; ++Index)
		{
			const FVector Start(Coordinate(Random), Coordinate(Random), 150.f);
			Traces.push_back({Start, Start + FVector(Offset(Random), Offset(Random), -100.f)});
		}
		Settle();
	}

	/** One frame: the upkeep, then the traces; returns its length in seconds. */
	double RunFrame()
	{
		const double Start = ThreadSeconds();
		Scene.StartFrame();
		RunTraces();
		return ThreadSeconds() - Start;
	}

	/** A frame whose bodies are added in play, before its traces; returns its length in seconds. */
	double RunFrameAddingBodies()
	{
		const double Start = ThreadSeconds();
		Scene.StartFrame();
		for (const FCollisionBodySetup& Setup : Additions)
		{
			AddedIds.push_back(Scene.AddBody(Setup));
		}
		RunTraces();
		return ThreadSeconds() - Start;
	}

	/** Takes the added bodies out again and runs frames until the upkeep has settled. */
	void RemoveAddedAndSettle()
	{
		for (const int32 BodyId : AddedIds)
		{
			Scene.RemoveBody(BodyId);
		}
		AddedIds.clear();
		Settle();
	}

	int64 Hits = 0;

private:
	struct FTrace
	{
		FVector Start;
		FVector End;
	};

	FCollisionBodySetup MakeBody(std::mt19937& Random, int32 Index) const
	{
		std::uniform_real_distribution<float> Coordinate(-HalfSize, HalfSize);
		std::uniform_real_distribution<float> Size(20.f, 200.f);
		FCollisionBodySetup Setup;
		Setup.Shape = Index % 2 == 0 ? FCollisionShape::MakeBox(FVector(Size(Random), Size(Random), Size(Random)))
									 : FCollisionShape::MakeSphere(Size(Random));
		Setup.Transform = FTransform(FVector(Coordinate(Random), Coordinate(Random), Size(Random)));
		Setup.Responses.SetAllChannels(ECR_Block);
		return Setup;
	}

	void RunTraces()
	{
		const FCollisionQueryFilter Filter = FCollisionQueryFilter::ByChannel(
			ECC_Visibility, FCollisionQueryParams::DefaultQueryParam, FCollisionResponseParams::DefaultResponseParam);
		for (const FTrace& Trace : Traces)
		{
			Hits += Scene.LineTrace(Trace.Start, Trace.End, Filter, ECollisionQueryMode::Single, OutHits) ? 1 : 0;
		}
	}

	void Settle()
	{
		for (int32 Frame = 0; Frame < SettlingFrames; ++Frame)
		{
			Scene.StartFrame();
		}
	}

	float HalfSize;
	FPhysScene Scene;
	std::vector<FCollisionBodySetup> Additions;
	std::vector<FTrace> Traces;
	std::vector<int32> AddedIds;
	TArray<FHitResult> OutHits;
};

FCollisionFrameScene& SceneOf(int32 NumBodies)
{
	// One scene per size, kept for the whole run: building 100,000 bodies takes a while.
	static std::vector<std::pair<int32, std::unique_ptr<FCollisionFrameScene>>> Scenes;
	for (const auto& [Num, Scene] : Scenes)
	{
		if (Num == NumBodies)
		{
			return *Scene;
		}
	}
	return *Scenes.emplace_back(NumBodies, std::make_unique<FCollisionFrameScene>(NumBodies)).second;
}

/** 1,000, 10,000 and 100,000 bodies; a fixed count of windows, each timed by its longest frame. */
void ForEachSceneSize(benchmark::internal::Benchmark* Benchmark)
{
	Benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void ReportHitsPerFrame(benchmark::State& State, FCollisionFrameScene& Scene)
{
	State.counters["hits/frame"] =
		benchmark::Counter(double(Scene.Hits) / FramesPerWindow, benchmark::Counter::kAvgIterations);
	Scene.Hits = 0;
}

void BM_CollisionFramesWithoutAdditions(benchmark::State& State)
{
	FCollisionFrameScene& Scene = SceneOf(int32(State.range(0)));
	for (auto _ : State)
	{
		double Longest = 0.0;
		for (int32 Frame = 0; Frame < FramesPerWindow; ++Frame)
		{
			Longest = std::max(Longest, Scene.RunFrame());
		}
		State.SetIterationTime(Longest);
	}
	ReportHitsPerFrame(State, Scene);
}
BENCHMARK(BM_CollisionFramesWithoutAdditions)->Apply(ForEachSceneSize);

void BM_CollisionFramesAdding100Bodies(benchmark::State& State)
{
	FCollisionFrameScene& Scene = SceneOf(int32(State.range(0)));
	for (auto _ : State)
	{
		double Longest = Scene.RunFrameAddingBodies();
		for (int32 Frame = 1; Frame < FramesPerWindow; ++Frame)
		{
			Longest = std::max(Longest, Scene.RunFrame());
		}
		State.SetIterationTime(Longest);
		Scene.RemoveAddedAndSettle();
	}
	ReportHitsPerFrame(State, Scene);
}
BENCHMARK(BM_CollisionFramesAdding100Bodies)->Apply(ForEachSceneSize);
} // namespace

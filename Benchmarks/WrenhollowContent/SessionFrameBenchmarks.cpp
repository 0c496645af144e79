// The game thread's frame on the sample map, booted as the game boots it (the
// repository's Config/ and Content/, a seeded run, without the session's
// printing and autopilot), with N of the content's wolves added on a grid over
// the hollow's floor.
//
// BM_SessionFrame/N times whole engine frames with N enemies and reports
// "ms/frame"; "ns/enemy" is what the enemies add to a frame, each: the frame
// less the same map's frame before they came, measured in the same run,
// divided by N; "x_100" is that cost over the cost per enemy with the first
// 100 of them (or all N, when fewer), also measured in the same run, so a flat
// cost per enemy reads 1.0. "allocs/op" counts heap allocations per warm frame.
// Frames are timed by the game thread's processor time: on a shared machine
// the wall clock mostly measures the thread's waits for a core.
// BM_SessionFrameAtEqualDensity/N spaces the wolves as the 1,000 on the floor
// are, in rows along the hollow and on past its east wall over a floor laid by
// the benchmark, so that it is their number that grows and not their crowding.
// BM_BootToFirstFrame times a boot of the game up to the end of its first frame.

#include "AllocationCounter.h"
#include "Data/BP_EnemyData_C.h"
#include "Enemy/BP_Enemy_C.h"
#include "Engine/World.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "HAL/ConsoleManagerTestHooks.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Physics/PhysScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <time.h>

namespace
{
constexpr float Step = 1.0f / 60.0f;
constexpr int32 WarmFrames = 120;
constexpr int32 MeasuredFrames = 240;
constexpr int64 ReferenceEnemies = 100;
// The hollow's floor, inside its walls, with room left at the player's start.
constexpr float FloorMinX = 500.0f;
constexpr float FloorMaxX = 9300.0f;
constexpr float FloorHalfWidth = 1050.0f;
// Where the grid goes on east of the hollow: past its east wall, with room to stand.
constexpr float BeyondWallX = 9800.0f;
constexpr float FloorMargin = 150.0f;
constexpr int64 FloorDensityEnemies = 1000;
const TCHAR* const EnemyDataPath = TEXT("/Game/Data/Enemies/DA_Enemy_Wolf.DA_Enemy_Wolf");

double ThreadNanoseconds()
{
	timespec Now = {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
	return double(Now.tv_sec) * 1.0e9 + double(Now.tv_nsec);
}

/**
 * Where the wolves stand: Rows rows across the hollow's floor, Columns
 * columns along it from its west end, filled a row at a time. Columns past
 * the hollow's east end go on beyond its east wall.
 */
struct FEnemyGrid
{
	int64 Rows = 1;
	int64 Columns = 1;
	float SpacingX = 0.0f;
	float SpacingY = 0.0f;

	/** Count wolves spread over the whole floor. */
	static FEnemyGrid OverTheFloor(int64 Count)
	{
		FEnemyGrid Grid;
		Grid.Rows = FMath::Max<int64>(1, FMath::CeilToInt(FMath::Sqrt(double(Count) / 4.0)));
		Grid.Columns = (Count + Grid.Rows - 1) / Grid.Rows;
		Grid.SpacingX = (FloorMaxX - FloorMinX) / float(FMath::Max<int64>(1, Grid.Columns - 1));
		Grid.SpacingY = 2.0f * FloorHalfWidth / float(FMath::Max<int64>(1, Grid.Rows - 1));
		return Grid;
	}

	/** Count wolves spaced as DensityOf wolves over the floor are. */
	static FEnemyGrid AtDensityOf(int64 DensityOf, int64 Count)
	{
		FEnemyGrid Grid = OverTheFloor(DensityOf);
		Grid.Columns = (Count + Grid.Rows - 1) / Grid.Rows;
		return Grid;
	}

	FVector Location(int64 Index) const
	{
		float X = FloorMinX + SpacingX * float(Index % Columns);
		if (X > FloorMaxX + 1.0f)
		{
			X += BeyondWallX - FloorMaxX;
		}
		return FVector(X, -FloorHalfWidth + SpacingY * float(Index / Columns), 100.0f);
	}
};

/** The game booted on the sample map in a saved folder of its own, removed at the end. */
class FSampleGame
{
public:
	FSampleGame()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "wrenhollow-benchmark-XXXXXX").string();
		SavedDir = ::mkdtemp(Template.data());
		FCommandLine::Set(TEXT("-Seed=1 -NoSession"));
		FConsoleManagerTestHooks::ResetAll();
		FEngineLoopSettings Settings;
		Settings.ProjectDir = TEXT(WH_PROJECT_DIR);
		Settings.SavedDir = FString(UTF8_TO_TCHAR(SavedDir.c_str())) + TEXT("/");
		Settings.bWriteLogFile = false;
		Settings.bStartGame = true;
		Settings.bDeterministic = true;
		Settings.Seed = 1;
		bStarted = EngineLoop.PreInit(Settings) && EngineLoop.Init();
	}

	FSampleGame(const FSampleGame&) = delete;
	FSampleGame& operator=(const FSampleGame&) = delete;

	~FSampleGame()
	{
		EngineLoop.Exit();
		FCommandLine::Set(TEXT(""));
		std::error_code Ignored;
		std::filesystem::remove_all(SavedDir, Ignored);
	}

	bool HasStarted() const { return bStarted && GetWorld() != nullptr; }

	void Tick() { EngineLoop.Tick(Step); }

	/** Nanoseconds of game-thread time per frame over Frames frames. */
	double FrameNanoseconds(int32 Frames)
	{
		const double Start = ThreadNanoseconds();
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Tick();
		}
		return (ThreadNanoseconds() - Start) / double(Frames);
	}

	/** Adds Count wolves, continuing the grid of those added before. */
	void AddEnemies(int64 Count, const FEnemyGrid& Grid)
	{
		UWorld* const World = GetWorld();
		UBP_EnemyData_C* const Data = LoadObject<UBP_EnemyData_C>(nullptr, EnemyDataPath);
		for (int64 Added = 0; Added < Count; ++Added, ++EnemiesAdded)
		{
			if (ABP_Enemy_C* const Enemy =
					World->SpawnActor<ABP_Enemy_C>(ABP_Enemy_C::StaticClass(), FTransform(Grid.Location(EnemiesAdded))))
			{
				Enemy->SetEnemyData(Data, 0.0f);
			}
		}
	}

	/** Lays ground, like the hollow's own, under the part of the grid beyond the hollow's east wall. */
	void AddGroundBeyondTheHollow(const FEnemyGrid& Grid)
	{
		const float LastX = Grid.Location(Grid.Columns - 1).X;
		if (LastX < BeyondWallX)
		{
			return;
		}
		const float EndX = LastX + FloorMargin;
		FCollisionBodySetup Ground;
		Ground.Shape =
			FCollisionShape::MakeBox(FVector((EndX - BeyondWallX) / 2.0f, FloorHalfWidth + FloorMargin, 10.0f));
		Ground.Transform = FTransform(FVector((EndX + BeyondWallX) / 2.0f, 0.0f, -10.0f));
		GetWorld()->GetPhysicsScene()->AddBody(Ground);
	}

private:
	UWorld* GetWorld() const
	{
		const UGameEngine* const Engine = Cast<UGameEngine>(EngineLoop.GetEngine());
		return Engine != nullptr && Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
	}

	std::string SavedDir;
	FEngineLoop EngineLoop;
	int64 EnemiesAdded = 0;
	bool bStarted = false;
};

/** Frames of the sample map with the wolves of Grid, Count of them. */
void RunSessionFrames(benchmark::State& State, int64 Count, const FEnemyGrid& Grid)
{
	const int64 Reference = FMath::Min(Count, ReferenceEnemies);
	FSampleGame Game;
	if (!Game.HasStarted())
	{
		State.SkipWithError("the sample project failed to start");
		return;
	}
	Game.FrameNanoseconds(WarmFrames);
	const double EmptyNs = Game.FrameNanoseconds(MeasuredFrames);
	Game.AddGroundBeyondTheHollow(Grid);
	Game.AddEnemies(Reference, Grid);
	Game.FrameNanoseconds(WarmFrames);
	const double ReferenceEnemyNs = (Game.FrameNanoseconds(MeasuredFrames) - EmptyNs) / double(Reference);
	Game.AddEnemies(Count - Reference, Grid);
	Game.FrameNanoseconds(WarmFrames);

	const double Start = ThreadNanoseconds();
	{
		FAllocationCounter Allocations(State);
		for (auto _ : State)
		{
			Game.Tick();
		}
	}
	const double FrameNs = (ThreadNanoseconds() - Start) / double(State.iterations());
	const double EnemyNs = (FrameNs - EmptyNs) / double(Count);
	State.counters["ms/frame"] = FrameNs / 1.0e6;
	State.counters["ns/enemy"] = EnemyNs;
	State.counters["x_100"] = EnemyNs / ReferenceEnemyNs;
}

void BM_SessionFrame(benchmark::State& State)
{
	RunSessionFrames(State, State.range(0), FEnemyGrid::OverTheFloor(State.range(0)));
}
BENCHMARK(BM_SessionFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SessionFrameAtEqualDensity(benchmark::State& State)
{
	RunSessionFrames(State, State.range(0), FEnemyGrid::AtDensityOf(FloorDensityEnemies, State.range(0)));
}
BENCHMARK(BM_SessionFrameAtEqualDensity)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BootToFirstFrame(benchmark::State& State)
{
	for (auto _ : State)
	{
		const auto Start = std::chrono::steady_clock::now();
		std::optional<FSampleGame> Game(std::in_place);
		Game->Tick();
		const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Start;
		State.SetIterationTime(Spent.count());
		Game.reset();
	}
}
BENCHMARK(BM_BootToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

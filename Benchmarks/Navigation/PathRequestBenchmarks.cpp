// 1,000 path requests on the navigation mesh of a 200 m level (a floor of
// 20,000 x 20,000 units with 400 blocks of rooms and pillars on it): the
// navigation system's FindPathSync, which projects both ends, searches,
// straightens the corridor and hands back a shared path of points with their
// links, beside the same work asked of Detour directly on the same mesh
// (findNearestPoly twice, findPath, findStraightPath into reused buffers).
// The ratio of the two is the cost of the navigation system on top; run with
// --benchmark_enable_random_interleaving on a shared machine.

#include "BenchmarkEngine.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"
#include "Physics/PhysScene.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace
{
constexpr int32 RequestsPerRun = 1000;
constexpr float LevelHalfSize = 10000.0f;
constexpr int32 Blocks = 400;

/** Adds a box of half-size Extent at Center to Mesh, each face counter-clockwise from outside. */
void AddBox(FTriMeshCollisionData& Mesh, const FVector& Center, const FVector& Extent)
{
	const int32 First = Mesh.Vertices.Num();
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		Mesh.Vertices.Add(Center + FVector((Corner & 1) ? Extent.X : -Extent.X, (Corner & 2) ? Extent.Y : -Extent.Y,
										   (Corner & 4) ? Extent.Z : -Extent.Z));
	}
	static constexpr int32 Faces[] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
									  2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
	for (const int32 Index : Faces)
	{
		Mesh.Indices.Add(First + Index);
	}
}

/** The level, its navigation mesh, and the requests both sides make. */
struct FNavigationLevel
{
	FNavigationLevel()
	{
		BootBenchmarkEngine();
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("NavigationBenchmarkWorld"));
		auto Level = MakeShared<FTriMeshCollisionData>();
		AddBox(*Level, FVector(0.0f, 0.0f, -10.0f), FVector(LevelHalfSize, LevelHalfSize, 10.0f));
		std::mt19937 Random(2024);
		std::uniform_real_distribution<float> Coordinate(-LevelHalfSize * 0.95f, LevelHalfSize * 0.95f);
		std::uniform_real_distribution<float> Size(50.0f, 600.0f);
		for (int32 Block = 0; Block < Blocks; ++Block)
		{
			// Long walls and squat pillars, so that paths have corners to turn.
			const bool bWall = Block % 2 == 0;
			const FVector Extent(bWall ? Size(Random) * 3.0f : Size(Random) * 0.5f, bWall ? 30.0f : Size(Random) * 0.5f,
								 150.0f);
			AddBox(*Level, FVector(Coordinate(Random), Coordinate(Random), 150.0f),
				   Block % 4 == 0 ? FVector(Extent.Y, Extent.X, Extent.Z) : Extent);
		}
		UStaticMesh* const Mesh = NewObject<UStaticMesh>(World);
		Mesh->SetComplexCollisionData(Level);
		Mesh->SetBounds(FBox(FVector(-LevelHalfSize), FVector(LevelHalfSize)));
		AStaticMeshActor* const Actor = World->SpawnActor<AStaticMeshActor>();
		Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);

		NavSys = UNavigationSystemV1::InitializeForWorld(*World);
		NavSys->Build();
		NavMesh = Cast<ARecastNavMesh>(NavSys->GetDefaultNavDataInstance());

		std::uniform_real_distribution<float> Anywhere(-LevelHalfSize * 0.9f, LevelHalfSize * 0.9f);
		while (int32(Requests.size()) < RequestsPerRun)
		{
			FNavLocation Start;
			FNavLocation End;
			if (NavSys->ProjectPointToNavigation(FVector(Anywhere(Random), Anywhere(Random), 0.0f), Start) &&
				NavSys->ProjectPointToNavigation(FVector(Anywhere(Random), Anywhere(Random), 0.0f), End))
			{
				Requests.push_back({Start.Location, End.Location});
			}
		}
	}

	UWorld* World = nullptr;
	UNavigationSystemV1* NavSys = nullptr;
	ARecastNavMesh* NavMesh = nullptr;
	std::vector<std::pair<FVector, FVector>> Requests;
};

FNavigationLevel& GetLevel()
{
	static FNavigationLevel Level;
	return Level;
}

void BM_NavigationSystemFindPath(benchmark::State& State)
{
	FNavigationLevel& Level = GetLevel();
	int64 Points = 0;
	for (auto _ : State)
	{
		for (const auto& [Start, End] : Level.Requests)
		{
			FPathFindingQuery Query(nullptr, *Level.NavMesh, Start, End);
			const FPathFindingResult Result = Level.NavSys->FindPathSync(Query);
			Points += Result.IsSuccessful() ? Result.Path->GetPathPoints().Num() : 0;
		}
	}
	State.counters["points"] = benchmark::Counter(double(Points) / double(State.iterations()));
	State.counters["polygons"] = double(Level.NavMesh->GetNumPolygons());
}
BENCHMARK(BM_NavigationSystemFindPath)->Unit(benchmark::kMillisecond);

void BM_RawDetourFindPath(benchmark::State& State)
{
	FNavigationLevel& Level = GetLevel();
	dtNavMeshQuery* const Query = Level.NavMesh->GetRecastQuery();
	dtQueryFilter Filter;
	const float Extent[3] = {50.0f, 250.0f, 50.0f};
	// The requests in Detour's Y-up space, made once: the library side does no conversion.
	std::vector<std::array<float, 6>> Requests;
	for (const auto& [Start, End] : Level.Requests)
	{
		Requests.push_back({Start.X, Start.Z, -Start.Y, End.X, End.Z, -End.Y});
	}
	std::vector<dtPolyRef> Corridor(1024);
	std::vector<float> Straight(2050 * 3);
	std::vector<unsigned char> Flags(2050);
	std::vector<dtPolyRef> Refs(2050);
	int64 Points = 0;
	for (auto _ : State)
	{
		for (const std::array<float, 6>& Request : Requests)
		{
			dtPolyRef StartRef = 0;
			dtPolyRef EndRef = 0;
			float StartOnMesh[3];
			float EndOnMesh[3];
			Query->findNearestPoly(&Request[0], Extent, &Filter, &StartRef, StartOnMesh);
			Query->findNearestPoly(&Request[3], Extent, &Filter, &EndRef, EndOnMesh);
			int32 CorridorLength = 0;
			Query->findPath(StartRef, EndRef, StartOnMesh, EndOnMesh, &Filter, Corridor.data(), &CorridorLength,
							int32(Corridor.size()));
			if (CorridorLength > 0 && Corridor[CorridorLength - 1] != EndRef)
			{
				Query->closestPointOnPoly(Corridor[CorridorLength - 1], EndOnMesh, EndOnMesh, nullptr);
			}
			int32 NumStraight = 0;
			Query->findStraightPath(StartOnMesh, EndOnMesh, Corridor.data(), CorridorLength, Straight.data(),
									Flags.data(), Refs.data(), &NumStraight, CorridorLength * 2 + 2);
			Points += NumStraight;
		}
	}
	State.counters["points"] = benchmark::Counter(double(Points) / double(State.iterations()));
}
BENCHMARK(BM_RawDetourFindPath)->Unit(benchmark::kMillisecond);
} // namespace

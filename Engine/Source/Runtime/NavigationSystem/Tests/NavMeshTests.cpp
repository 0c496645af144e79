#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMeshActor.h"
#include "GameFramework/Character.h"
#include "NavigationTestFixture.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace
{
// Both points lie on Y 0, 1000 units apart, so a straight path has that length and two points;
// more of either means a detour.
const FVector West(-500.0f, 0.0f, 0.0f);
const FVector East(500.0f, 0.0f, 0.0f);

// Checks a path corner by corner: its ends, the clearance of each segment, the polygon references
// and the total length.
TEST_F(FNavigationTest, PathsGoAroundTheLevelsWallsThroughTheGap)
{
	SpawnWalledRoom(500.0f);
	NavSys->Build();
	ASSERT_NE(GetNavMesh(), nullptr);
	EXPECT_TRUE(NavSys->IsNavigationBuilt());

	const FPathFindingResult Result = FindPath(West, East);
	ASSERT_TRUE(Result.IsSuccessful());
	ASSERT_TRUE(Result.Path->IsValid());
	EXPECT_FALSE(Result.Path->IsPartial());
	const TArray<FNavPathPoint>& Points = Result.Path->GetPathPoints();
	ASSERT_GE(Points.Num(), 3) << "the straight line is blocked, so the path turns at the wall's end";
	EXPECT_LT(FVector::Dist2D(Points[0].Location, West), 1.0f);
	EXPECT_LT(FVector::Dist2D(Points.Last().Location, East), 1.0f);
	EXPECT_NEAR(Points[0].Location.Z, 0.0f, 15.0f) << "the points lie on the floor's top";
	// Starts at 1 because each pass tests the segment that ends at Index. The limit is 534: the
	// wall's end at Y 500 plus the agent radius of 34.
	for (int32 Index = 1; Index < Points.Num(); ++Index)
	{
		EXPECT_FALSE(CrossesTestWallBelow(Points[Index - 1].Location, Points[Index].Location, 500.0f + 34.0f))
			<< "segment " << Index << " cuts through the wall or brushes past its end closer than the agent radius";
		EXPECT_NE(Points[Index].NodeRef, 0u);
	}
	// Masks the End bit, so other flags on the last point do not matter.
	EXPECT_EQ(Points.Last().Flags & ENavPathPointFlag::End, uint32(ENavPathPointFlag::End));
	// The direct distance is 1000. The lower bound shows that the path went around the wall, and
	// the upper bound that it did not wander.
	EXPECT_GT(Result.Path->GetLength(), 1500.0f) << "a detour past Y 500 and back";
	EXPECT_LT(Result.Path->GetLength(), 1700.0f) << "and not more than that";
}

// Runs the query a second time through Detour's own calls (nearest polygons, corridor, straight
// path) and expects the same corners. This catches errors in the conversion between the two
// coordinate systems as well as in the query's steps.
TEST_F(FNavigationTest, StraightPathsAreTheLibrarysOwnAnswer)
{
	SpawnWalledRoom(300.0f);
	NavSys->Build();
	const FPathFindingResult Result = FindPath(West, FVector(400.0f, -600.0f, 0.0f));
	ASSERT_TRUE(Result.IsSuccessful());

	// The same query asked of Detour directly, in its Y-up space.
	const auto ToDetour = [](const FVector& V) { return std::array<float, 3>{V.X, V.Z, -V.Y}; };
	// Uses the query object of the mesh just built, so both answers come from the same tiles.
	dtNavMeshQuery* const Query = GetNavMesh()->GetRecastQuery();
	dtQueryFilter Filter;
	// Half sizes in Detour's axis order: the middle value is the vertical reach of 250, the outer
	// two the horizontal reach of 50.
	const float Extent[3] = {50.0f, 250.0f, 50.0f};
	const auto Start = ToDetour(West);
	const auto End = ToDetour(FVector(400.0f, -600.0f, 0.0f));
	dtPolyRef StartRef = 0;
	dtPolyRef EndRef = 0;
	float StartOnMesh[3];
	float EndOnMesh[3];
	Query->findNearestPoly(Start.data(), Extent, &Filter, &StartRef, StartOnMesh);
	Query->findNearestPoly(End.data(), Extent, &Filter, &EndRef, EndOnMesh);
	// Holds the polygons from start to goal. The 256 is passed to the calls as the capacity, so
	// they cannot write past the arrays.
	dtPolyRef Corridor[256];
	int32 CorridorLength = 0;
	ASSERT_TRUE(dtStatusSucceed(
		Query->findPath(StartRef, EndRef, StartOnMesh, EndOnMesh, &Filter, Corridor, &CorridorLength, 256)));
	// Three floats for each corner.
	float Straight[256 * 3];
	int32 NumStraight = 0;
	// The two null arguments are the optional outputs for corner flags and polygon references;
	// just the positions are compared.
	Query->findStraightPath(StartOnMesh, EndOnMesh, Corridor, CorridorLength, Straight, nullptr, nullptr,
							&NumStraight, 256);

	const TArray<FNavPathPoint>& Points = Result.Path->GetPathPoints();
	// Stops the test on a mismatch, so the loop below cannot index past the end of Points.
	ASSERT_EQ(Points.Num(), NumStraight);
	for (int32 Index = 0; Index < NumStraight; ++Index)
	{
		// Undoes ToDetour. The goal (400, -600, 0) becomes (400, 0, 600) in Detour's space, and
		// reading it back as X, -Z, Y gives (400, -600, 0) again.
		const FVector Expected(Straight[Index * 3], -Straight[Index * 3 + 2], Straight[Index * 3 + 1]);
		EXPECT_TRUE(Points[Index].Location.Equals(Expected, 0.01f)) << "point " << Index;
	}
}

// The same unreachable goal is asked for with partial paths on and off: the first gives a
// successful result marked partial, the second Fail.
TEST_F(FNavigationTest, AnUnreachableGoalGivesAPartialPathOrNone)
{
	SpawnTwoIslands();
	NavSys->Build();
	const FVector OnWest(-800.0f, 0.0f, 0.0f);
	const FVector OnEast(800.0f, 0.0f, 0.0f);

	const FPathFindingResult Partial = FindPath(OnWest, OnEast, true);
	ASSERT_TRUE(Partial.IsSuccessful());
	EXPECT_TRUE(Partial.IsPartial());
	EXPECT_LT(Partial.Path->GetEndLocation().X, -200.0f) << "it ends at the near island's edge";
	EXPECT_GT(Partial.Path->GetEndLocation().X, -300.0f);

	EXPECT_EQ(FindPath(OnWest, OnEast, false).Result, ENavigationQueryResult::Fail);
	EXPECT_EQ(FindPath(FVector(0.0f, 0.0f, 0.0f), OnEast).Result, ENavigationQueryResult::Fail)
		<< "a start off the mesh has no path";
	// Partial paths are off, so success proves that the goal itself was reached on the start's
	// island.
	const FPathFindingResult OnOneIsland = FindPath(OnWest, FVector(-300.0f, 200.0f, 0.0f), false);
	ASSERT_TRUE(OnOneIsland.IsSuccessful());
	EXPECT_EQ(OnOneIsland.Path->GetPathPoints().Num(), 2) << "open floor: straight from start to end";
}

// Keeps two failures apart: Error when there is no data to search, Fail when there is data but no
// path.
TEST_F(FNavigationTest, QueriesBeforeABuildReportTheMissingData)
{
	SpawnWalledRoom();
	EXPECT_EQ(FindPath(West, East).Result, ENavigationQueryResult::Error) << "no navigation data at all";
	FNavLocation Projected;
	EXPECT_FALSE(NavSys->ProjectPointToNavigation(West, Projected));
	EXPECT_FALSE(NavSys->IsNavigationBuilt());
}

// Puts one wall variant at a time across the floor and compares whether a path exists. The floor
// and the wall both run from Y -1000 to 1000, so there is no way around, and a path means that the
// wall was left out of the mesh.
TEST_F(FNavigationTest, OnlyGeometryThatBlocksPawnsShapesTheMesh)
{
	SpawnTestFloor(*World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	struct FObstacle
	{
		const char* Name;
		// Changes the wall's component after it is spawned and before the Build that reads it.
		TFunction<void(UStaticMeshComponent&)> Setup;
		bool bBlocks;
	};
	const FObstacle Obstacles[] = {
		{"solid wall", [](UStaticMeshComponent&) {}, true},
		{"trigger (overlaps pawns)",
		 [](UStaticMeshComponent& C) { C.SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap); }, false},
		{"no collision", [](UStaticMeshComponent& C) { C.SetCollisionEnabled(ECollisionEnabled::NoCollision); }, false},
		{"kept out of navigation", [](UStaticMeshComponent& C) { C.SetCanEverAffectNavigation(false); }, false},
	};
	for (const FObstacle& Obstacle : Obstacles)
	{
		AStaticMeshActor* const Wall =
			SpawnTestBlock(*World, FVector(0.0f, 0.0f, 100.0f), FVector(20.0f, 1000.0f, 100.0f));
		Obstacle.Setup(*Wall->GetStaticMeshComponent());
		NavSys->Build();
		const FPathFindingResult Result = FindPath(West, East, false);
		EXPECT_EQ(Result.IsSuccessful(), !Obstacle.bBlocks) << Obstacle.Name;
		// Clears the floor for the next case; a solid wall left behind would block the later ones
		// too.
		Wall->Destroy();
	}
}

// The character stands at the origin, right on the line from West to East. Were it part of the
// mesh, the path would have to turn and have more than two points.
TEST_F(FNavigationTest, CharactersAreNotObstacles)
{
	SpawnTestFloor(*World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(0.0f, 0.0f, 90.0f)));
	NavSys->Build();
	const FPathFindingResult Result = FindPath(West, East);
	ASSERT_TRUE(Result.IsSuccessful());
	EXPECT_EQ(Result.Path->GetPathPoints().Num(), 2) << "the path runs straight through the character";
}

// The floor's top is at Z 100, and the points tested lie above it, beside it and near its edge.
TEST_F(FNavigationTest, PointsProjectOntoTheFloorWithinTheExtent)
{
	SpawnTestFloor(*World, FVector2D(-500.0f, -500.0f), FVector2D(500.0f, 500.0f), 100.0f);
	NavSys->Build();
	FNavLocation Projected;
	ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(0.0f, 0.0f, 200.0f), Projected));
	EXPECT_NEAR(Projected.Location.Z, 100.0f, 15.0f);
	EXPECT_NEAR(Projected.Location.X, 0.0f, 0.01f);
	EXPECT_TRUE(Projected.HasNodeRef());
	// From Z 200 this box reaches down to Z 190, still 90 above the floor.
	EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(0.0f, 0.0f, 200.0f), Projected, FVector(10.0f)))
		<< "100 units above the floor, a box 10 high does not reach it";
	EXPECT_FALSE(NavSys->ProjectPointToNavigation(FVector(900.0f, 0.0f, 100.0f), Projected)) << "beside the floor";
	// X 480 is over the floor but outside the mesh, which ends about 34 units before the edge,
	// near X 466. The point is moved inwards, to below X 470.
	ASSERT_TRUE(NavSys->ProjectPointToNavigation(FVector(480.0f, 0.0f, 100.0f), Projected));
	EXPECT_LT(Projected.Location.X, 500.0f - 30.0f) << "the edge is eroded by the agent radius";
}

// Follows a change through its three stages: the wall exists, its area is marked dirty, and the
// next frame rebuilds it. The path stays straight until the last one.
TEST_F(FNavigationTest, DirtyAreasRebuildOnlyTheirTilesAtTheNextFrame)
{
	SpawnTestFloor(*World, FVector2D(-3000.0f, -3000.0f), FVector2D(3000.0f, 3000.0f));
	NavSys->Build();
	const int32 AllTiles = GetNavMesh()->GetLastBuiltTileCount();
	// Makes sure that there are enough tiles for the comparison with half of them below to mean
	// something.
	ASSERT_GT(AllTiles, 16);
	ASSERT_EQ(FindPath(West, East).Path->GetPathPoints().Num(), 2);

	AStaticMeshActor* const Wall = SpawnTestBlock(*World, FVector(0.0f, 0.0f, 100.0f), FVector(20.0f, 300.0f, 100.0f));
	EXPECT_EQ(FindPath(West, East).Path->GetPathPoints().Num(), 2) << "the mesh does not know the wall yet";
	NavSys->AddDirtyArea(Wall->GetStaticMeshComponent()->Bounds.GetBox(), ENavigationDirtyFlag::Geometry);
	EXPECT_EQ(FindPath(West, East).Path->GetPathPoints().Num(), 2) << "the rebuild waits for the frame";

	// The frame runs the system's tick function, which rebuilds the queued areas and empties the
	// queue.
	Engine.Tick();
	EXPECT_FALSE(NavSys->HasDirtyAreasQueued());
	EXPECT_GT(GetNavMesh()->GetLastBuiltTileCount(), 0);
	EXPECT_LT(GetNavMesh()->GetLastBuiltTileCount(), AllTiles / 2) << "only the tiles around the wall";
	const FPathFindingResult Around = FindPath(West, East);
	ASSERT_TRUE(Around.IsSuccessful());
	EXPECT_GE(Around.Path->GetPathPoints().Num(), 3);
	// Even a turn right at the wall's end, Y 300, gives 2 * sqrt(500² + 300²), about 1166, against
	// 1000 for the straight line.
	EXPECT_GT(Around.Path->GetLength(), 1100.0f);
}

// Areas recorded before the first build survive a frame's tick, and Build then drops them because
// it remakes everything.
TEST_F(FNavigationTest, ANewNavigationSystemKeepsItsDirtyAreasUntilItHasBuilt)
{
	SpawnWalledRoom();
	NavSys->AddDirtyArea(FBox(FVector(-10.0f), FVector(10.0f)), ENavigationDirtyFlag::Geometry);
	Engine.Tick();
	EXPECT_TRUE(NavSys->HasDirtyAreasQueued()) << "nothing built, nothing to rebuild";
	NavSys->Build();
	EXPECT_FALSE(NavSys->HasDirtyAreasQueued()) << "a build covers every area";
}
} // namespace

// Level geometry for tests: solid blocks (floors, walls, platforms) placed as
// static mesh actors whose collision is a closed box of triangles facing
// outward, as a level's meshes are. Navigation builds from the same bodies.
#pragma once

#include "CoreMinimal.h"

class AStaticMeshActor;
class UWorld;

/** Spawns a block of half-size Extent centred on Center in World. */
AStaticMeshActor* SpawnTestBlock(UWorld& World, const FVector& Center, const FVector& Extent);

/** Spawns a floor slab 20 units thick whose top is at TopZ, covering Min to Max in X and Y. */
AStaticMeshActor* SpawnTestFloor(UWorld& World, const FVector2D& Min, const FVector2D& Max, float TopZ = 0.0f);

/**
 * A 2000 x 2000 floor (top at Z 0) split at X 0 by a wall 200 high that runs
 * from Y -1000 to WallEndY, leaving a gap from there to the floor's edge.
 */
void SpawnTestWalledRoom(UWorld& World, float WallEndY = 500.0f);

/** Two floors (top at Z 0), X -1000..-200 and 200..1000 by Y -400..400, with nothing walkable between. */
void SpawnTestIslands(UWorld& World);

/** Whether the straight segment A-B crosses the plane X = 0 (the walled room's wall) at a Y below MaxY. */
bool CrossesTestWallBelow(const FVector& A, const FVector& B, float MaxY);

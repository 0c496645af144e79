/*
 * Builds simple collision geometry for tests. A block is a mesh of eight corners and twelve
 * triangles on a spawned actor, and the floor, walled room and islands are made of such blocks.
 * The last function works out by arithmetic alone whether a straight path crosses the plane X = 0
 * below a given Y.
 */
#include "TestLevelGeometry.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "Physics/PhysScene.h"

AStaticMeshActor* SpawnTestBlock(UWorld& World, const FVector& Center, const FVector& Extent)
{
	auto Box = MakeShared<FTriMeshCollisionData>();
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		// The three bits of Corner choose the signs of X, Y and Z: corner 5 is binary 101, so +X,
		// -Y, +Z.
		Box->Vertices.Add(FVector((Corner & 1) ? Extent.X : -Extent.X, (Corner & 2) ? Extent.Y : -Extent.Y,
								  (Corner & 4) ? Extent.Z : -Extent.Z));
	}
	// Two triangles per face, counter-clockwise seen from outside.
	Box->Indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
					2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
	UStaticMesh* const Mesh = NewObject<UStaticMesh>(&World);
	Mesh->SetComplexCollisionData(Box);
	// Vertices and bounds lie around the origin; the actor's transform moves them to Center.
	Mesh->SetBounds(FBox(-Extent, Extent));
	const FActorSpawnParameters Parameters;
	const FTransform Transform(Center);
	AStaticMeshActor* const Block = Cast<AStaticMeshActor>(World.SpawnActor(AStaticMeshActor::StaticClass(), &Transform, Parameters));
	if (Block != nullptr)
	{
		Block->GetStaticMeshComponent()->SetStaticMesh(Mesh);
	}
	return Block;
}

AStaticMeshActor* SpawnTestFloor(UWorld& World, const FVector2D& Min, const FVector2D& Max, float TopZ)
{
	constexpr float HalfThickness = 10.0f;
	// The centre lies below TopZ so that the upper face is at it: TopZ 0 gives a slab from -20 to
	// 0.
	const FVector Center((Min.X + Max.X) * 0.5f, (Min.Y + Max.Y) * 0.5f, TopZ - HalfThickness);
	const FVector Extent((Max.X - Min.X) * 0.5f, (Max.Y - Min.Y) * 0.5f, HalfThickness);
	return SpawnTestBlock(World, Center, Extent);
}

void SpawnTestWalledRoom(UWorld& World, float WallEndY)
{
	SpawnTestFloor(World, FVector2D(-1000.0f, -1000.0f), FVector2D(1000.0f, 1000.0f));
	// WallEndY 600 gives a half length of 800 and a centre at Y -200, so the wall runs from -1000
	// to 600.
	const float HalfLength = (WallEndY + 1000.0f) * 0.5f;
	SpawnTestBlock(World, FVector(0.0f, -1000.0f + HalfLength, 100.0f), FVector(20.0f, HalfLength, 100.0f));
}

void SpawnTestIslands(UWorld& World)
{
	// The floors end at X -200 and 200, leaving a gap 400 wide.
	SpawnTestFloor(World, FVector2D(-1000.0f, -400.0f), FVector2D(-200.0f, 400.0f));
	SpawnTestFloor(World, FVector2D(200.0f, -400.0f), FVector2D(1000.0f, 400.0f));
}

bool CrossesTestWallBelow(const FVector& A, const FVector& B, float MaxY)
{
	// X = 0 counts as the positive side. Past this test the two X values differ, so the division
	// below never has a zero divisor.
	if ((A.X < 0.0f) == (B.X < 0.0f))
	{
		return false;
	}
	// From X -100 to 300, T is -100 / -400 = 0.25, a quarter of the way.
	const float T = A.X / (A.X - B.X);
	return FMath::Lerp(A.Y, B.Y, T) < MaxY;
}

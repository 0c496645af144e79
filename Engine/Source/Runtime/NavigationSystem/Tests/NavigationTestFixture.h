// A playing world with a navigation system set up for it, and the small
// levels the navigation tests build their meshes from.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"
#include "TestEngine.h"
#include "TestLevelGeometry.h"

#include <gtest/gtest.h>

class FNavigationTest : public testing::Test
{
protected:
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	UNavigationSystemV1* const NavSys = UNavigationSystemV1::InitializeForWorld(*World);

	ARecastNavMesh* GetNavMesh() const { return Cast<ARecastNavMesh>(NavSys->GetDefaultNavDataInstance()); }

	/** A path on the default data. */
	FPathFindingResult FindPath(const FVector& Start, const FVector& End, bool bAllowPartial = true) const;

	void SpawnWalledRoom(float WallEndY = 500.0f) { SpawnTestWalledRoom(*World, WallEndY); }
	void SpawnTwoIslands() { SpawnTestIslands(*World); }
};

// The session's autopilot: walks the player's pawn along a route, holding at
// fighting waypoints while aggressive enemies are near and stepping aside to
// take loot lying close by. Each frame it
// decides the stick the player would hold for the next frame; the stick
// reaches the pawn through the game's input like a device's.
#pragma once

#include "CoreMinimal.h"

class AActor;
class APawn;
class UWH_AutopilotRoute;
class UWorld;

class WRENHOLLOWCONTENT_API FHollowAutopilot
{
public:
	explicit FHollowAutopilot(const UWH_AutopilotRoute* InRoute) : Route(InRoute) {}

	/**
	 * The stick for the next frame, as world directions (X forward, Y right, each
	 * in [-1, 1]); zero when there is no pawn, while fighting and after the last
	 * waypoint. Advances along the route.
	 */
	FVector2D Steer(UWorld& World, float DeltaSeconds);

	/** The waypoint being walked to; the route's length once it is done. */
	int32 GetWaypointIndex() const { return Waypoint; }
	bool IsDone() const;

private:
	bool IsEnemyPressing(UWorld& World, const FVector& Where) const;
	/** The nearest pickup within the route's loot radius; none when there is none. */
	const AActor* FindLoot(UWorld& World, const FVector& Where) const;

	const UWH_AutopilotRoute* Route = nullptr;
	int32 Waypoint = 0;
	float FightSeconds = 0.0f;
	bool bFighting = false;
};

/*
 * Walks a pawn along a route by answering which way to move this frame. Nearby loot comes first,
 * then a fight in progress, then the walk to the current waypoint; a zero vector means stand
 * still. Waypoint, bFighting and FightSeconds carry progress between calls, so Steer expects one
 * call per frame.
 */
#include "Session/HollowAutopilot.h"

#include "Enemy/BP_Enemy_C.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Session/WH_AutopilotRoute.h"
#include "World/BP_Pickup_C.h"

bool FHollowAutopilot::IsDone() const
{
	// A missing route counts as finished. Steer asks this before calling the helpers, which read
	// Route unchecked.
	return Route == nullptr || Waypoint >= Route->Waypoints.Num();
}

bool FHollowAutopilot::IsEnemyPressing(UWorld& World, const FVector& Where) const
{
	for (TActorIterator<ABP_Enemy_C> It(&World); It; ++It)
	{
		if (!It->bDead && It->bAggrod && FVector::Dist2D(It->GetActorLocation(), Where) <= Route->FightRadius)
		{
			return true;
		}
	}
	return false;
}

const AActor* FHollowAutopilot::FindLoot(UWorld& World, const FVector& Where) const
{
	const AActor* Best = nullptr;
	float BestDistance = Route->LootRadius;
	for (TActorIterator<ABP_Pickup_C> It(&World); It; ++It)
	{
		const float Distance = FVector::Dist2D(It->GetActorLocation(), Where);
		if (!It->IsActorBeingDestroyed() && Distance <= BestDistance)
		{
			Best = *It;
			BestDistance = Distance;
		}
	}
	return Best;
}

FVector2D FHollowAutopilot::Steer(UWorld& World, float DeltaSeconds)
{
	const APlayerController* const Controller = World.GetFirstPlayerController();
	const APawn* const Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	if (Pawn == nullptr || IsDone())
	{
		return FVector2D::ZeroVector;
	}
	const FWH_RouteWaypoint& Target = Route->Waypoints[Waypoint];
	const FVector Here = Pawn->GetActorLocation();
	// Loot lying near is taken on the way, unless an enemy presses.
	if (const AActor* const Loot = FindLoot(World, Here); Loot != nullptr && !IsEnemyPressing(World, Here))
	{
		const FVector ToLoot = Loot->GetActorLocation() - Here;
		return FVector2D(ToLoot.X, ToLoot.Y).GetSafeNormal();
	}
	if (bFighting)
	{
		FightSeconds += DeltaSeconds;
		// The fight ends when its time is up or no enemy presses any more. Frames spent walking to
		// loot return earlier and do not count towards the limit.
		if (FightSeconds < Target.MaxFightSeconds && IsEnemyPressing(World, Here))
		{
			return FVector2D::ZeroVector;
		}
		bFighting = false;
		++Waypoint;
		return FVector2D::ZeroVector;
	}
	const FVector2D ToTarget(Target.Location.X - Here.X, Target.Location.Y - Here.Y);
	if (ToTarget.Size() <= Route->ArrivalRadius)
	{
		// A limit of zero makes this a plain passing point, and the next frame heads for the
		// following waypoint.
		if (Target.MaxFightSeconds > 0.0f)
		{
			bFighting = true;
			FightSeconds = 0.0f;
		}
		else
		{
			++Waypoint;
		}
		return FVector2D::ZeroVector;
	}
	return ToTarget.GetSafeNormal();
}

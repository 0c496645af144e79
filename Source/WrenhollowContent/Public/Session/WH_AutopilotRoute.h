// The path the session's autopilot walks the player along: waypoints in
// order, each optionally a place to stand and fight while enemies press the
// player. One route per map, named "Route_<Map>" under /Game/Session/.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

USTRUCT(BlueprintType)
struct WRENHOLLOWCONTENT_API FWH_RouteWaypoint
{
	DECLARE_USTRUCT(FWH_RouteWaypoint)

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector Location = FVector::ZeroVector;

	/** At most this long the player stays here while an aggressive enemy is near; 0 walks on at once. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float MaxFightSeconds = 0.0f;
};

UCLASS(BlueprintType)
class WRENHOLLOWCONTENT_API UWH_AutopilotRoute : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UWH_AutopilotRoute, UPrimaryDataAsset)
public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FWH_RouteWaypoint> Waypoints;

	/** A waypoint counts as reached this near (horizontally). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float ArrivalRadius = 150.0f;

	/** An aggressive enemy this near holds the player at a fighting waypoint. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float FightRadius = 900.0f;

	/** A pickup this near draws the player aside to take it. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float LootRadius = 600.0f;
};

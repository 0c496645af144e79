/*
 * Exposes the data of a route asset to the editor and to Blueprints: the waypoints in visiting
 * order and the three radii by which FHollowAutopilot judges arrival, nearby fights and loot in
 * reach.
 */
#include "Session/WH_AutopilotRoute.h"

IMPLEMENT_USTRUCT(FWH_RouteWaypoint, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("Location"), &FWH_RouteWaypoint::Location,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	// Zero lets the autopilot pass this waypoint without stopping; a positive value caps the
	// seconds it stands and fights.
	Builder.Property(TEXT("MaxFightSeconds"), &FWH_RouteWaypoint::MaxFightSeconds,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_UCLASS(UWH_AutopilotRoute, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("Waypoints"), &UWH_AutopilotRoute::Waypoints,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ArrivalRadius"), &UWH_AutopilotRoute::ArrivalRadius,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("FightRadius"), &UWH_AutopilotRoute::FightRadius,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("LootRadius"), &UWH_AutopilotRoute::LootRadius,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

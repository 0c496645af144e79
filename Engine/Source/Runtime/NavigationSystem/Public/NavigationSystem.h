// The navigation system of a world: its navigation data (one Recast mesh per
// supported agent), the custom navigation links registered with it, path and
// projection queries, and the dirty areas callers ask it to rebuild.
//
// Building is asked for: Build makes (or remakes) the navigation data from
// the collision geometry of the world's navigation-relevant primitives and
// the links of its actors; dirty areas recorded after that are rebuilt, tile
// by tile, by RebuildDirtyAreas, which the system's own tick function runs
// once per frame in the pre-physics group when the system was set up for
// its world by InitializeForWorld. Until the first build the dirty areas
// only accumulate. Components that need navigation data before any exists
// wait on OnNavigationInitDone, broadcast when a build first makes some.
//
// Models the engine's UNavigationSystemV1. Leaves out the navigation octree
// (geometry is gathered from the world when building), asynchronous and
// time-sliced building, navigation bounds volumes (the mesh covers the
// geometry of the first build), crowds, invokers and the abstract
// straight-line navigation data.
#pragma once

#include "AI/Navigation/NavigationTypes.h"
#include "AI/NavigationSystemBase.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "NavigationData.h"
#include "NavigationPath.h"

class INavLinkCustomInterface;
class UNavigationSystemV1;

DECLARE_MULTICAST_DELEGATE(FOnNavigationInitDone);

/** The navigation system's per-frame rebuild of dirty areas. */
struct FNavigationSystemTickFunction : public FTickFunction
{
	void ExecuteTick(float DeltaTime, ELevelTick TickType, ENamedThreads::Type CurrentThread,
					 const FGraphEventRef& MyCompletionGraphEvent) override;
	FString DiagnosticMessage() override { return TEXT("FNavigationSystemTickFunction"); }

	UNavigationSystemV1* Target = nullptr;
};

UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API UNavigationSystemV1 : public UNavigationSystemBase
{
	DECLARE_UCLASS(UNavigationSystemV1, UNavigationSystemBase)
public:
	/** The navigation system of WorldContextObject's world; null without a world or a navigation system. */
	static UNavigationSystemV1* GetNavigationSystem(UObject* WorldContextObject);
	static UNavigationSystemV1* GetCurrent(const UWorld* World);

	/**
	 * Gives World a navigation system when it has none (the one it has
	 * otherwise) and registers its tick function with the world.
	 */
	static UNavigationSystemV1* InitializeForWorld(UWorld& World);

	/**
	 * Asks for the navigation data inside NewArea to be rebuilt (Flags: a mix
	 * of ENavigationDirtyFlag). An invalid box or no flags asks for nothing.
	 */
	void AddDirtyArea(const FBox& NewArea, int32 Flags);

	bool HasDirtyAreasQueued() const { return DirtyAreas.Num() > 0; }

	/** The areas requested since the last rebuild, in request order. */
	const TArray<FNavigationDirtyArea>& GetDirtyAreas() const { return DirtyAreas; }

	/**
	 * Builds the navigation data of every supported agent from the world's
	 * geometry and links now (spawning the data actors that are missing) and
	 * forgets the dirty areas. The first build that makes any data broadcasts
	 * OnNavigationInitDone.
	 */
	void Build();

	/** Rebuilds the built navigation data under the dirty areas and forgets them; nothing before a Build. */
	void RebuildDirtyAreas();

	/** The per-frame work: RebuildDirtyAreas. */
	virtual void Tick(float DeltaSeconds);

	/** Whether a build has made navigation data. */
	bool IsNavigationBuilt() const { return bNavigationBuilt; }

	// Navigation data.

	/** The data of the first supported agent; null before it exists. */
	ANavigationData* GetDefaultNavDataInstance() const;
	ANavigationData* GetMainNavData() const { return GetDefaultNavDataInstance(); }

	/**
	 * The data whose agent fits AgentProperties best: of the agents at least as
	 * wide and as tall (unset sizes fit anything), the smallest; the default
	 * data when none fits.
	 */
	ANavigationData* GetNavDataForProps(const FNavAgentProperties& AgentProperties) const;

	/**
	 * As GetNavDataForProps(AgentProperties), preferring among equally fitting
	 * data the one whose bounds hold AgentLocation (grown by Extent); an
	 * invalid location (FNavigationSystem::InvalidLocation) skips that test.
	 */
	ANavigationData* GetNavDataForProps(const FNavAgentProperties& AgentProperties, const FVector& AgentLocation,
										const FVector& Extent = INVALID_NAVEXTENT) const;

	/** The data of the supported agent named AgentName that is not being destroyed; null for none. */
	ANavigationData* GetNavDataForAgentName(FName AgentName) const;

	/** Adds NavData to the set (once). */
	void RegisterNavData(ANavigationData* NavData);
	/** Removes NavData from the set. */
	void UnregisterNavData(ANavigationData* NavData);

	// Queries.

	/** A path on Query's navigation data (the default data when it names none). */
	FPathFindingResult FindPathSync(FPathFindingQuery Query) const;
	/** As FindPathSync(Query), on the data for AgentProperties when the query names none. */
	FPathFindingResult FindPathSync(const FNavAgentProperties& AgentProperties, FPathFindingQuery Query) const;

	/** The point of the mesh nearest to Point within Extent; false when there is none or no data. */
	bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
								  const FVector& Extent = INVALID_NAVEXTENT,
								  const ANavigationData* NavData = nullptr) const;

	// Custom links.

	/**
	 * Registers Link; a link whose id is 0 or taken by another link gets a new
	 * one. A link that changes after a build marks its area dirty.
	 */
	void RegisterCustomLink(INavLinkCustomInterface& Link);
	void UnregisterCustomLink(INavLinkCustomInterface& Link);
	/** The registered link with id UniqueLinkId, null for none (or one whose owner is gone). */
	INavLinkCustomInterface* GetCustomLink(uint32 UniqueLinkId) const;
	/** Applies Link's enabled state to the built data now. */
	void UpdateCustomLink(const INavLinkCustomInterface& Link);
	int32 GetNumCustomLinks() const { return CustomLinks.Num(); }

	void PostInitProperties() override;
	void BeginDestroy() override;

	/** The agents navigation data is built for; the first is the default. */
	UPROPERTY(Config, EditAnywhere)
	TArray<FNavDataConfig> SupportedAgents;

	/** The navigation data registered with the system, in registration order. */
	UPROPERTY(Transient)
	TArray<ANavigationData*> NavDataSet;

	/** Broadcast once, when a build first makes navigation data; components waiting for it are bound here. */
	FOnNavigationInitDone OnNavigationInitDone;

private:
	struct FCustomLinkEntry
	{
		INavLinkCustomInterface* Link = nullptr;
		TWeakObjectPtr<UObject> Owner;
	};

	/** The plain links of the world's link hosts and the relevant registered custom links, in world space. */
	TArray<FNavigationLinkGeometry> GatherLinks() const;
	/** Registers the custom links of the world's actors that are not registered yet. */
	void RegisterWorldCustomLinks();
	/** The navigation data actor of Config, spawned when missing. */
	ANavigationData* FindOrSpawnNavData(const FNavDataConfig& Config);

	TArray<FNavigationDirtyArea> DirtyAreas;
	TMap<uint32, FCustomLinkEntry> CustomLinks;
	FNavigationSystemTickFunction TickFunction;
	bool bNavigationBuilt = false;
};

// Navigation data: what one kind of agent can walk, built from the world's
// geometry, and the path and projection queries on it. One navigation data
// actor exists per supported agent (FNavDataConfig) and registers with the
// world's navigation system.
//
// Models the engine's FNavDataConfig and ANavigationData as an abstract base
// of the Recast mesh. Leaves out the abstract (straight-line) navigation
// data, query filters as classes, hierarchical paths and rendering.
#pragma once

#include "AI/Navigation/NavigationTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NavigationPath.h"

struct FNavigationGeometry;

DECLARE_LOG_CATEGORY_EXTERN(LogNavigation, Log, All);

/** An extent that asks for the navigation data's own default. */
inline const FVector INVALID_NAVEXTENT(MAX_FLT);

/** A supported agent: its name and size, and the query extent used to find it on the mesh. */
USTRUCT(BlueprintType)
struct NAVIGATIONSYSTEM_API FNavDataConfig : public FNavAgentProperties
{
	DECLARE_USTRUCT(FNavDataConfig, FNavAgentProperties)

	FNavDataConfig();

	/** The agent's name; path following may look navigation data up by it. */
	UPROPERTY(EditAnywhere)
	FName Name;

	/** Half-size of the box a location is projected onto the mesh within. */
	UPROPERTY(EditAnywhere)
	FVector DefaultQueryExtent;
};

/** A navigation link as the mesh takes it: world-space ends, direction, and the custom link id (0: a plain link). */
struct FNavigationLinkGeometry
{
	FVector Left = FVector::ZeroVector;
	FVector Right = FVector::ZeroVector;
	/** ENavLinkDirection. */
	uint8 Direction = 0;
	float SnapRadius = 30.0f;
	uint32 CustomLinkId = 0;
	bool bEnabled = true;
};

UCLASS(Abstract, NotPlaceable)
class NAVIGATIONSYSTEM_API ANavigationData : public AActor
{
	DECLARE_UCLASS(ANavigationData, AActor)
public:
	const FNavDataConfig& GetConfig() const { return NavDataConfig; }
	void SetConfig(const FNavDataConfig& Config);

	/** The extent of the box a location is projected onto the mesh within. */
	FVector GetDefaultQueryExtent() const { return NavDataConfig.DefaultQueryExtent; }

	/** Whether anything has been built yet (a query before that fails). */
	virtual bool IsNavigationBuilt() const { return false; }

	/**
	 * Builds everything from Geometry's triangles (world space) and Links. The
	 * data covers the bounds of the geometry given here; later rebuilds keep them.
	 */
	virtual void RebuildAll(const FNavigationGeometry& Geometry, const TArray<FNavigationLinkGeometry>& Links) = 0;

	/** The bounds a rebuild of Area must gather geometry from (the whole area plus what its borders see). */
	virtual FBox GetRebuildGatherBounds(const FBox& Area) const = 0;

	/** Rebuilds the parts under Areas from Geometry (gathered over their gather bounds) and Links. */
	virtual void RebuildAreas(const TArray<FBox>& Areas, const FNavigationGeometry& Geometry,
							  const TArray<FNavigationLinkGeometry>& Links) = 0;

	/** Makes the link of CustomLinkId usable (or not) without a rebuild; false when the mesh does not hold it. */
	virtual bool SetCustomLinkEnabled(uint32 CustomLinkId, bool bEnabled) = 0;

	/** A path from the query's start to its end; see ENavigationQueryResult. */
	virtual FPathFindingResult FindPath(const FPathFindingQuery& Query) const = 0;

	/** The point of the mesh nearest to Point within Extent (the default extent when Extent is invalid). */
	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent) const = 0;

	/** The world-space bounds the data covers; invalid before a build. */
	virtual FBox GetBounds() const = 0;

	void Destroyed() override;

protected:
	UPROPERTY()
	FNavDataConfig NavDataConfig;
};

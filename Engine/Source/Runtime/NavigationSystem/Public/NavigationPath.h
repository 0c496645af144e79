// A path found on navigation data: the corners of the straight path from the
// start to the goal, each with the polygon it lies on and, where a
// navigation link starts, the link's id. Kept alive as a shared pointer by
// whoever follows it (FNavPathSharedPtr).
//
// Models the engine's FNavLocation, FNavPathPoint, FNavigationPath and
// FPathFindingQuery/FPathFindingResult with straight segments only. Leaves
// out meta paths, path observers other than the goal actor, corridor
// polygons and the path's own update delegates.
#pragma once

#include "AI/Navigation/NavigationTypes.h"
#include "AI/NavigationSystemBase.h"
#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class ANavigationData;

/** A point on navigation data and the polygon it lies on (0: none). */
struct NAVIGATIONSYSTEM_API FNavLocation
{
	FNavLocation() = default;
	explicit FNavLocation(const FVector& InLocation, uint64 InNodeRef = 0) : Location(InLocation), NodeRef(InNodeRef) {}

	bool HasNodeRef() const { return NodeRef != 0; }

	FVector Location = FVector::ZeroVector;
	uint64 NodeRef = 0;
};

/** A corner of a path. */
struct NAVIGATIONSYSTEM_API FNavPathPoint : public FNavLocation
{
	FNavPathPoint() = default;
	FNavPathPoint(const FVector& InLocation, uint64 InNodeRef = 0, uint32 InCustomLinkId = 0)
		: FNavLocation(InLocation, InNodeRef), CustomLinkId(InCustomLinkId)
	{
	}

	/** Bits of ENavPathPointFlag. */
	uint32 Flags = 0;
	/** The custom navigation link that starts here and leads to the next point; 0 for none. */
	uint32 CustomLinkId = 0;
};

namespace ENavPathPointFlag
{
enum Type : uint32
{
	/** The segment from this point to the next crosses a navigation link. */
	NavLink = 1 << 0,
	/** The path's goal (its last point). */
	End = 1 << 1,
};
}

namespace ENavigationQueryResult
{
enum Type
{
	Invalid,
	Error,
	Fail,
	Success,
};
}

class NAVIGATIONSYSTEM_API FNavigationPath
{
public:
	FNavigationPath() = default;
	FNavigationPath(const TArray<FNavPathPoint>& Points, AActor* InGoalActor = nullptr);

	/**
	 * A new empty path, as MakeShared gives, in memory that paths released
	 * before it held: its shared block and its point storage. Movers ask for
	 * a path on every new move, so steady movement costs no heap allocation.
	 * Game thread only.
	 */
	static TSharedRef<FNavigationPath, ESPMode::ThreadSafe> MakeRecycled();

	/** A path is valid once it is ready, up to date and has at least a start and an end. */
	bool IsValid() const { return bIsReady && bUpToDate && PathPoints.Num() > 1; }
	bool IsReady() const { return bIsReady; }
	bool IsUpToDate() const { return bUpToDate; }
	/** The goal could not be reached; the path ends as near as it gets. */
	bool IsPartial() const { return bIsPartial; }

	void MarkReady() { bIsReady = true; }
	void SetIsPartial(bool bPartial) { bIsPartial = bPartial; }
	/** Marks the path stale (its navigation changed or its goal moved); followers repath. */
	void Invalidate() { bUpToDate = false; }

	const TArray<FNavPathPoint>& GetPathPoints() const { return PathPoints; }
	TArray<FNavPathPoint>& GetPathPoints() { return PathPoints; }
	const FNavPathPoint& GetPathPointChecked(int32 Index) const { return PathPoints[Index]; }
	FVector GetStartLocation() const;
	FVector GetEndLocation() const;

	/** The whole length of the straight segments. */
	float GetLength() const;

	/**
	 * The distance from SegmentStart to point NextPathPointIndex, plus the path's
	 * length from there to its end; 0 when the index is past the last point.
	 */
	float GetLengthFromPosition(FVector SegmentStart, uint32 NextPathPointIndex) const;

	/**
	 * Observes Actor: the follower repaths when it moves farther than
	 * TetherDistance from where the path last led. Null stops observing.
	 */
	void SetGoalActorObservation(const AActor& Actor, float TetherDistance);
	void DisableGoalActorObservation();
	/** The observed goal actor; null without one or once it is gone. */
	AActor* GetGoalActor() const { return GoalActor.Get(); }
	/** Whether a goal actor is observed and has moved past the tether since the path was made. */
	bool HasGoalActorMovedTooFar() const;
	/** The goal actor's location when the path was made or last updated. */
	const FVector& GetGoalActorLastLocation() const { return GoalActorLastLocation; }

	void SetNavigationDataUsed(const ANavigationData* NavData);
	const ANavigationData* GetNavigationDataUsed() const;

	/** The object that asked for the path; may be null. */
	void SetQuerier(const UObject* InQuerier) { Querier = InQuerier; }
	const UObject* GetQuerier() const { return Querier.Get(); }

protected:
	TArray<FNavPathPoint> PathPoints;
	TWeakObjectPtr<AActor> GoalActor;
	FVector GoalActorLastLocation = FVector::ZeroVector;
	float GoalActorTetherDistanceSq = 0.0f;
	TWeakObjectPtr<const ANavigationData> NavigationDataUsed;
	TWeakObjectPtr<const UObject> Querier;
	bool bIsReady = false;
	bool bUpToDate = true;
	bool bIsPartial = false;
};

typedef TSharedPtr<FNavigationPath, ESPMode::ThreadSafe> FNavPathSharedPtr;
typedef TSharedRef<FNavigationPath, ESPMode::ThreadSafe> FNavPathSharedRef;

/** What a path query asks for. */
struct NAVIGATIONSYSTEM_API FPathFindingQuery
{
	FPathFindingQuery() = default;
	FPathFindingQuery(const UObject* InOwner, const ANavigationData& InNavData, const FVector& Start,
					  const FVector& End);

	/** The object asking; a custom link may allow or refuse it. */
	TWeakObjectPtr<const UObject> Owner;
	TWeakObjectPtr<const ANavigationData> NavData;
	FVector StartLocation = FVector::ZeroVector;
	FVector EndLocation = FVector::ZeroVector;
	FNavAgentProperties NavAgentProperties;
	/** A goal that cannot be reached gives a path as near as it gets, marked partial. */
	bool bAllowPartialPaths = true;
};

/** What a path query found. */
struct NAVIGATIONSYSTEM_API FPathFindingResult
{
	explicit FPathFindingResult(ENavigationQueryResult::Type InResult = ENavigationQueryResult::Invalid)
		: Result(InResult)
	{
	}

	bool IsSuccessful() const { return Result == ENavigationQueryResult::Success; }
	bool IsPartial() const { return IsSuccessful() && Path.IsValid() && Path->IsPartial(); }

	FNavPathSharedPtr Path;
	ENavigationQueryResult::Type Result;
};

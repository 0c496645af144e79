/*
 * Makes navigation paths that reuse memory, measures them and tells whether their goal has moved.
 * MakeRecycled builds a path through an allocator backed by one static store: the shared block
 * comes from a pool, and the point array from a path released earlier, which left it there on
 * destruction. The goal methods share an actor, its last location and a squared distance.
 */
#include "NavigationPath.h"

#include "GameFramework/Actor.h"
#include "NavigationData.h"

#include <memory_resource>
#include <new>

namespace
{
/**
 * Where released paths leave what a new one reuses. Never destroyed: paths
 * held by objects destroyed at exit still give their memory back to it.
 */
struct FReleasedPathMemory
{
	static FReleasedPathMemory& Get()
	{
		static FReleasedPathMemory* const Memory = new FReleasedPathMemory();
		return *Memory;
	}

	/** The shared blocks (reference counts and path), by size. */
	std::pmr::unsynchronized_pool_resource Blocks;
	/** Emptied point arrays that keep their storage. */
	TArray<TArray<FNavPathPoint>> PointStorage;
};

/**
 * Gives shared blocks of paths from the released ones, and hands the point
 * storage of a path being destroyed to the next path made.
 */
template <typename T>
class TRecycledPathAllocator
{
public:
	using value_type = T;

	TRecycledPathAllocator() = default;
	template <typename OtherType>
	TRecycledPathAllocator(const TRecycledPathAllocator<OtherType>&)
	{
	}

	T* allocate(std::size_t Count)
	{
		return static_cast<T*>(FReleasedPathMemory::Get().Blocks.allocate(Count * sizeof(T), alignof(T)));
	}

	void deallocate(T* Block, std::size_t Count)
	{
		FReleasedPathMemory::Get().Blocks.deallocate(Block, Count * sizeof(T), alignof(T));
	}

	void construct(FNavigationPath* Path)
	{
		::new (static_cast<void*>(Path)) FNavigationPath();
		TArray<TArray<FNavPathPoint>>& Storage = FReleasedPathMemory::Get().PointStorage;
		if (Storage.Num() > 0)
		{
			// Pop(false) keeps the outer array's own storage, so later releases can add to it
			// without growing it again.
			Path->GetPathPoints() = Storage.Pop(false);
		}
	}

	void destroy(FNavigationPath* Path)
	{
		TArray<FNavPathPoint>& Points = Path->GetPathPoints();
		if (Points.Max() > 0)
		{
			// Reset empties the array but keeps its storage. The move then takes that storage out
			// of the path, so it must come before the destructor, which would free it.
			Points.Reset();
			FReleasedPathMemory::Get().PointStorage.Add(MoveTemp(Points));
		}
		Path->~FNavigationPath();
	}

	// Every instance draws on the same static store, so a block taken through one may be given
	// back through another.
	friend bool operator==(const TRecycledPathAllocator&, const TRecycledPathAllocator&) { return true; }
};
} // namespace

TSharedRef<FNavigationPath, ESPMode::ThreadSafe> FNavigationPath::MakeRecycled()
{
	return MakeSharedWithAllocator<FNavigationPath>(TRecycledPathAllocator<FNavigationPath>());
}

FNavigationPath::FNavigationPath(const TArray<FNavPathPoint>& Points, AActor* InGoalActor) : PathPoints(Points)
{
	if (InGoalActor != nullptr)
	{
		// A tether of 0 makes any move of the goal count as too far.
		SetGoalActorObservation(*InGoalActor, 0.0f);
	}
	bIsReady = true;
}

FVector FNavigationPath::GetStartLocation() const
{
	return PathPoints.Num() > 0 ? PathPoints[0].Location : FNavigationSystem::InvalidLocation;
}

FVector FNavigationPath::GetEndLocation() const
{
	return PathPoints.Num() > 0 ? PathPoints.Last().Location : FNavigationSystem::InvalidLocation;
}

float FNavigationPath::GetLength() const
{
	return PathPoints.Num() > 0 ? GetLengthFromPosition(PathPoints[0].Location, 1) : 0.0f;
}

float FNavigationPath::GetLengthFromPosition(FVector SegmentStart, uint32 NextPathPointIndex) const
{
	float Length = 0.0f;
	// An index past the end, or one that turns negative in the cast, gives 0. For points at X 0,
	// 300 and 700, GetLength starts at the first with index 1 and gets 300 + 400 = 700.
	for (int32 Index = int32(NextPathPointIndex); Index >= 0 && Index < PathPoints.Num(); ++Index)
	{
		Length += FVector::Dist(SegmentStart, PathPoints[Index].Location);
		SegmentStart = PathPoints[Index].Location;
	}
	return Length;
}

void FNavigationPath::SetGoalActorObservation(const AActor& Actor, float TetherDistance)
{
	GoalActor = const_cast<AActor*>(&Actor);
	GoalActorLastLocation = Actor.GetActorLocation();
	GoalActorTetherDistanceSq = FMath::Square(TetherDistance);
}

void FNavigationPath::DisableGoalActorObservation()
{
	GoalActor.Reset();
	GoalActorTetherDistanceSq = 0.0f;
}

bool FNavigationPath::HasGoalActorMovedTooFar() const
{
	// Without a goal actor the answer is false. Squares are compared, and the limit itself is
	// still allowed: with a tether of 100, a move of (60, 80, 0) gives 10000 > 10000, which is
	// false.
	const AActor* const Actor = GoalActor.Get();
	return Actor != nullptr &&
		   FVector::DistSquared(Actor->GetActorLocation(), GoalActorLastLocation) > GoalActorTetherDistanceSq;
}

void FNavigationPath::SetNavigationDataUsed(const ANavigationData* NavData)
{
	NavigationDataUsed = NavData;
}

const ANavigationData* FNavigationPath::GetNavigationDataUsed() const
{
	return NavigationDataUsed.Get();
}

FPathFindingQuery::FPathFindingQuery(const UObject* InOwner, const ANavigationData& InNavData, const FVector& Start,
									 const FVector& End)
	: Owner(InOwner), NavData(&InNavData), StartLocation(Start), EndLocation(End)
{
}

#include "NavigationPath.h"

#include "GameFramework/Actor.h"
#include "NavigationData.h"

FNavigationPath::FNavigationPath(const TArray<FNavPathPoint>& Points, AActor* InGoalActor) : PathPoints(Points)
{
	if (InGoalActor != nullptr)
	{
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

/*
 * Defines the reserved request ids and the goal setters of a move request, which keep its goal,
 * its kind (location or actor) and its initialized flag in step.
 */
#include "AITypes.h"

#include "GameFramework/Actor.h"

IMPLEMENT_USTRUCT(FAIRequestID, "/Script/AIModule")
{
	Builder.Property(TEXT("RequestID"), &FAIRequestID::RequestID);
}

const FAIRequestID FAIRequestID::AnyRequest(FAIRequestID::AnyRequestID);
const FAIRequestID FAIRequestID::CurrentRequest(FAIRequestID::CurrentRequestID);
const FAIRequestID FAIRequestID::InvalidRequest(FAIRequestID::InvalidRequestID);

FAIMoveRequest& FAIMoveRequest::SetGoalLocation(const FVector& InGoalLocation)
{
	GoalLocation = InGoalLocation;
	GoalActor.Reset();
	bMoveToActor = false;
	bInitialized = true;
	return *this;
}

FAIMoveRequest& FAIMoveRequest::SetGoalActor(AActor* InGoalActor)
{
	GoalActor = InGoalActor;
	bMoveToActor = true;
	bInitialized = InGoalActor != nullptr;
	return *this;
}

// An actor goal that is null or gone gives InvalidLocation, not the stored GoalLocation, so the
// move is refused.
FVector FAIMoveRequest::GetDestination() const
{
	const AActor* const Actor = GetGoalActor();
	return bMoveToActor ? (Actor != nullptr ? Actor->GetActorLocation() : FNavigationSystem::InvalidLocation)
						: GoalLocation;
}

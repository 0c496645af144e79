/*
 * Turns move orders for a controller's pawn into paths for its path following component.
 * MoveToLocation and MoveToActor pack their arguments into a request for MoveTo, which validates
 * it, projects the goal if asked, finishes at once when the goal is already reached, and otherwise
 * builds a query, gets a path and starts following it. The end of a move comes back through
 * OnRequestFinished to OnMoveCompleted, which raises ReceiveMoveCompleted. A move needs the
 * movement component that Possess looks up and UnPossess clears.
 */
#include "AIController.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "NavigationSystem.h"

IMPLEMENT_UCLASS(AAIController, "/Script/AIModule")
{
	using ThisClass = AAIController;
	Builder.Interface<IGenericTeamAgentInterface>();
	Builder.Function(TEXT("MoveToLocation"), &ThisClass::MoveToLocation, FUNC_BlueprintCallable,
					 {TEXT("Dest"), TEXT("AcceptanceRadius"), TEXT("bStopOnOverlap"), TEXT("bUsePathfinding"),
					  TEXT("bProjectDestinationToNavigation"), TEXT("bCanStrafe"), TEXT("bAllowPartialPath")});
	Builder.Function(TEXT("MoveToActor"), &ThisClass::MoveToActor, FUNC_BlueprintCallable,
					 {TEXT("Goal"), TEXT("AcceptanceRadius"), TEXT("bStopOnOverlap"), TEXT("bUsePathfinding"),
					  TEXT("bCanStrafe"), TEXT("bAllowPartialPath")});
	Builder.Function(TEXT("StopMovement"), &ThisClass::StopMovement, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetMoveStatus"), &ThisClass::GetMoveStatus, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetPathFollowingComponent"), &ThisClass::GetPathFollowingComponent, FUNC_BlueprintCallable);
	Builder.Property(TEXT("ReceiveMoveCompleted"), &ThisClass::ReceiveMoveCompleted, CPF_BlueprintAssignable);
	Builder.Property(TEXT("PathFollowingComponent"), &ThisClass::PathFollowingComponent,
					 CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance);
}

const FName AAIController::PathFollowingComponentName(TEXT("PathFollowingComponent"));

namespace
{
/** Where an actor stands for navigation: the bottom of its capsule, else its location. */
FVector NavLocationOf(const AActor& Actor)
{
	// A capsule is centred on its actor's location, so its half-height is taken off: a location at
	// Z 88 with a half-height of 88 gives Z 0.
	const UCapsuleComponent* const Capsule = Cast<UCapsuleComponent>(Actor.GetRootComponent());
	return Actor.GetActorLocation() -
		   FVector(0.0f, 0.0f, Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.0f);
}
} // namespace

AAIController::AAIController(const FObjectInitializer& ObjectInitializer)
{
	PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(PathFollowingComponentName);
}

void AAIController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->OnRequestFinished.AddUObject(this, &AAIController::OnMoveCompleted);
	}
}

void AAIController::Possess(APawn* InPawn)
{
	Super::Possess(InPawn);
	if (PathFollowingComponent != nullptr)
	{
		// Runs after Super, because UpdateCachedComponents asks the controller for its pawn and
		// must find the new one.
		PathFollowingComponent->UpdateCachedComponents();
	}
}

void AAIController::UnPossess()
{
	// Done before Super, while the pawn is still set, so that listeners to the abort can still ask
	// for the pawn that was moving. Clearing the movement component also drops the cached
	// navigation data.
	if (PathFollowingComponent != nullptr && GetPawn() != nullptr)
	{
		PathFollowingComponent->AbortMove(EPathFollowingResult::Aborted);
		PathFollowingComponent->SetMovementComponent(nullptr);
	}
	Super::UnPossess();
}

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius,
																 bool bStopOnOverlap, bool bUsePathfinding,
																 bool bProjectDestinationToNavigation, bool bCanStrafe,
																 bool bAllowPartialPath)
{
	FAIMoveRequest Request(Dest);
	Request.SetAcceptanceRadius(AcceptanceRadius)
		.SetReachTestIncludesAgentRadius(bStopOnOverlap)
		.SetUsePathfinding(bUsePathfinding)
		.SetProjectGoalLocation(bProjectDestinationToNavigation)
		.SetCanStrafe(bCanStrafe)
		.SetAllowPartialPath(bAllowPartialPath);
	return MoveTo(Request).Code;
}

EPathFollowingRequestResult::Type AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius, bool bStopOnOverlap,
															  bool bUsePathfinding, bool bCanStrafe,
															  bool bAllowPartialPath)
{
	FAIMoveRequest Request(Goal);
	// bStopOnOverlap widens the reach test by both radii here; MoveToLocation adds the agent's
	// only, as a location has none.
	Request.SetAcceptanceRadius(AcceptanceRadius)
		.SetReachTestIncludesAgentRadius(bStopOnOverlap)
		.SetReachTestIncludesGoalRadius(bStopOnOverlap)
		.SetUsePathfinding(bUsePathfinding)
		.SetCanStrafe(bCanStrafe)
		.SetAllowPartialPath(bAllowPartialPath);
	return MoveTo(Request).Code;
}

void AAIController::StopMovement()
{
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->AbortMove(EPathFollowingResult::Aborted);
	}
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
	return PathFollowingComponent != nullptr ? PathFollowingComponent->GetStatus() : EPathFollowingStatus::Idle;
}

// Result is returned as constructed unless the goal is already reached or a move has started, so
// the early returns need no code of their own.
FPathFollowingRequestResult AAIController::MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath)
{
	FPathFollowingRequestResult Result;
	// An actor request whose actor has gone has InvalidLocation as its destination and is turned
	// away by the last test.
	if (!MoveRequest.IsValid() || PathFollowingComponent == nullptr || GetPawn() == nullptr ||
		!FNavigationSystem::IsValidLocation(MoveRequest.GetDestination()))
	{
		return Result;
	}
	// Works on a copy, because projection replaces the goal and the caller's request is const.
	FAIMoveRequest Request = MoveRequest;
	if (!Request.IsMoveToActorRequest() && Request.IsUsingPathfinding() && Request.IsProjectingGoal())
	{
		const UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
		FNavLocation Projected;
		if (NavSys == nullptr || !NavSys->ProjectPointToNavigation(Request.GetGoalLocation(), Projected, INVALID_NAVEXTENT,
																   PathFollowingComponent->GetNavData()))
		{
			return Result;
		}
		Request.SetGoalLocation(Projected.Location);
	}
	// Tested after projection, so that it judges the goal that would be walked to. Such a request
	// still gets an id, and listeners hear of its success before MoveTo returns.
	if (PathFollowingComponent->HasReached(Request))
	{
		Result.MoveId = PathFollowingComponent->RequestMoveWithImmediateFinish(EPathFollowingResult::Success);
		Result.Code = EPathFollowingRequestResult::AlreadyAtGoal;
		return Result;
	}
	FPathFindingQuery Query;
	if (!BuildPathfindingQuery(Request, Query))
	{
		return Result;
	}
	FNavPathSharedPtr Path;
	FindPathForMoveRequest(Request, Query, Path);
	// A running move is left alone by the failures before this point, a missing path included;
	// RequestMove is what aborts it.
	const FAIRequestID RequestId =
		Path.IsValid() ? PathFollowingComponent->RequestMove(Request, Path) : FAIRequestID::InvalidRequest;
	if (RequestId.IsValid())
	{
		Result.MoveId = RequestId;
		Result.Code = EPathFollowingRequestResult::RequestSuccessful;
		// OutPath is written only for a move that started, so on failure the caller's pointer
		// keeps its earlier value.
		if (OutPath != nullptr)
		{
			*OutPath = PathFollowingComponent->GetPath();
		}
	}
	return Result;
}

// Needs PathFollowingComponent to be set, which MoveTo checks first. OutQuery is written only on
// success.
bool AAIController::BuildPathfindingQuery(const FAIMoveRequest& MoveRequest, FPathFindingQuery& OutQuery) const
{
	const UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
	const UNavMovementComponent* const Movement = PathFollowingComponent->GetMovementComponent();
	if (Movement == nullptr)
	{
		return false;
	}
	const FVector Start = Movement->GetActorFeetLocation();
	const AActor* const Goal = MoveRequest.GetGoalActor();
	const FVector End = Goal != nullptr ? NavLocationOf(*Goal) : MoveRequest.GetGoalLocation();
	const ANavigationData* NavData = PathFollowingComponent->GetNavData();
	// The component's cached data is null while navigation is not built, so the navigation system
	// is asked as well. With neither, only a request without pathfinding goes on, since its
	// straight line needs no data.
	if (NavData == nullptr && NavSys != nullptr)
	{
		NavData = NavSys->GetNavDataForProps(Movement->GetNavAgentPropertiesRef(), Start);
	}
	if (NavData == nullptr && MoveRequest.IsUsingPathfinding())
	{
		return false;
	}
	OutQuery = FPathFindingQuery();
	OutQuery.Owner = this;
	OutQuery.NavData = NavData;
	OutQuery.StartLocation = Start;
	OutQuery.EndLocation = End;
	OutQuery.NavAgentProperties = Movement->GetNavAgentPropertiesRef();
	OutQuery.bAllowPartialPaths = MoveRequest.IsUsingPartialPaths();
	return true;
}

// Leaves OutPath untouched when the search fails, and MoveTo takes the path still being null as
// failure. Without pathfinding the path is just the start and the end, with no check of what lies
// between.
void AAIController::FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FPathFindingQuery& Query,
										   FNavPathSharedPtr& OutPath) const
{
	if (!MoveRequest.IsUsingPathfinding())
	{
		OutPath = MakeShared<FNavigationPath, ESPMode::ThreadSafe>(
			TArray<FNavPathPoint>{FNavPathPoint(Query.StartLocation), FNavPathPoint(Query.EndLocation)});
		OutPath->GetPathPoints().Last().Flags |= ENavPathPointFlag::End;
	}
	else if (const UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		const FPathFindingResult Found = NavSys->FindPathSync(Query);
		if (Found.IsSuccessful())
		{
			OutPath = Found.Path;
		}
	}
	if (OutPath.IsValid() && MoveRequest.GetGoalActor() != nullptr)
	{
		// The path remembers where the goal stands now; once the goal has moved too far from
		// there, with 100 units as the tether, UpdatePathSegment looks for a new path.
		OutPath->SetGoalActorObservation(*MoveRequest.GetGoalActor(), 100.0f);
	}
}

void AAIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	ReceiveMoveCompleted.Broadcast(RequestID, Result.Code);
}

/*
 * Walks an agent along a path, one segment between neighbouring points at a time. RequestMove
 * takes the path and sets the first segment; while Status is Moving, each tick runs
 * UpdatePathSegment, which repaths, advances, finishes or reports a block, and then
 * FollowPathSegment, which drives the movement component. A segment that starts at a custom link
 * is announced to that link, which may keep the move Paused until ResumeMove. A started move ends
 * in OnPathFinished, which resets the state and then broadcasts OnRequestFinished.
 */
#include "Navigation/PathFollowingComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "NavLinkCustomInterface.h"
#include "NavigationSystem.h"

IMPLEMENT_UENUM_NAMESPACED(EPathFollowingStatus, "/Script/AIModule")
{
	Builder.Entry(TEXT("Idle"), EPathFollowingStatus::Idle);
	Builder.Entry(TEXT("Waiting"), EPathFollowingStatus::Waiting);
	Builder.Entry(TEXT("Paused"), EPathFollowingStatus::Paused);
	Builder.Entry(TEXT("Moving"), EPathFollowingStatus::Moving);
}

IMPLEMENT_UENUM_NAMESPACED(EPathFollowingResult, "/Script/AIModule")
{
	Builder.Entry(TEXT("Success"), EPathFollowingResult::Success);
	Builder.Entry(TEXT("Blocked"), EPathFollowingResult::Blocked);
	Builder.Entry(TEXT("OffPath"), EPathFollowingResult::OffPath);
	Builder.Entry(TEXT("Aborted"), EPathFollowingResult::Aborted);
	Builder.Entry(TEXT("Skipped_DEPRECATED"), EPathFollowingResult::Skipped_DEPRECATED);
	Builder.Entry(TEXT("Invalid"), EPathFollowingResult::Invalid);
}

IMPLEMENT_UENUM_NAMESPACED(EPathFollowingRequestResult, "/Script/AIModule")
{
	Builder.Entry(TEXT("Failed"), EPathFollowingRequestResult::Failed);
	Builder.Entry(TEXT("AlreadyAtGoal"), EPathFollowingRequestResult::AlreadyAtGoal);
	Builder.Entry(TEXT("RequestSuccessful"), EPathFollowingRequestResult::RequestSuccessful);
}

IMPLEMENT_UCLASS(UPathFollowingComponent, "/Script/AIModule")
{
	using ThisClass = UPathFollowingComponent;
	Builder.Function(TEXT("GetPathFollowingStatus"), &ThisClass::GetPathFollowingStatus, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetPathDestination"), &ThisClass::GetPathDestination, FUNC_BlueprintCallable);
	Builder.Property(TEXT("MovementComp"), &ThisClass::MovementComp, CPF_Transient);
	Builder.Property(TEXT("MyNavData"), &ThisClass::MyNavData, CPF_Transient);
}

namespace
{
/** Intermediate points count as reached this close, as a share of the agent's radius. */
constexpr float IntermediateReachPctOfRadius = 0.05f;
/** The least height tolerance of the reach test. */
constexpr float MinReachHeight = 50.0f;

// Shared by all components of the process, so requests of different agents get different ids until
// the counter starts again at 1.
uint32 NextRequestId = 1;

/** The next request id, skipping the ids that stand for any, the current and no request. */
FAIRequestID MakeRequestId()
{
	if (NextRequestId == FAIRequestID::CurrentRequest.GetID() || NextRequestId == FAIRequestID::InvalidRequest.GetID())
	{
		NextRequestId = 1;
	}
	return FAIRequestID(NextRequestId++);
}

const UCapsuleComponent* CapsuleOf(const AActor* Actor)
{
	return Actor != nullptr ? Cast<UCapsuleComponent>(Actor->GetRootComponent()) : nullptr;
}
} // namespace

UPathFollowingComponent::UPathFollowingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

FVector UPathFollowingComponent::GetPathDestination() const
{
	return Path.IsValid() ? Path->GetEndLocation() : FNavigationSystem::InvalidLocation;
}

// Status is tested again after UpdatePathSegment, which may finish the move or pause it at a link;
// such a move must not be driven in the same frame. A zero DeltaTime is kept out because
// FollowPathSegment divides by it.
void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
											FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Status == EPathFollowingStatus::Moving)
	{
		UpdatePathSegment();
	}
	if (Status == EPathFollowingStatus::Moving && DeltaTime > 0.0f)
	{
		FollowPathSegment(DeltaTime);
	}
}

void UPathFollowingComponent::OnUnregister()
{
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		// SetMovementComponent may have left a binding that still waits for navigation to be
		// built.
		NavSys->OnNavigationInitDone.RemoveAll(this);
	}
	Super::OnUnregister();
}

FAIRequestID UPathFollowingComponent::RequestMove(const FAIMoveRequest& RequestData, FNavPathSharedPtr InPath)
{
	// The old move ends first, so its listeners hear of it before the new id is made. This happens
	// even if the new path then proves unusable.
	if (Status != EPathFollowingStatus::Idle)
	{
		OnPathFinished(EPathFollowingResult::Aborted);
	}
	if (MovementComp == nullptr || !InPath.IsValid() || !InPath->IsValid())
	{
		return FAIRequestID::InvalidRequest;
	}
	Path = MoveTemp(InPath);
	AcceptanceRadius = FMath::Max(0.0f, RequestData.GetAcceptanceRadius());
	bReachTestIncludesAgentRadius = RequestData.IsReachTestIncludingAgentRadius();
	bReachTestIncludesGoalRadius = RequestData.IsReachTestIncludingGoalRadius();
	CurrentRequestId = MakeRequestId();
	// Set before SetMoveSegment, because a custom link at the first point can pause only a move
	// that is already Moving.
	Status = EPathFollowingStatus::Moving;
	UpdateDecelerationData();
	SetMoveSegment(0);
	return CurrentRequestId;
}

// Reports a result for a move that needs no path: Status stays Idle, and listeners hear the new id
// before the caller gets it.
FAIRequestID UPathFollowingComponent::RequestMoveWithImmediateFinish(EPathFollowingResult::Type Result)
{
	if (Status != EPathFollowingStatus::Idle)
	{
		OnPathFinished(EPathFollowingResult::Aborted);
	}
	CurrentRequestId = MakeRequestId();
	OnRequestFinished.Broadcast(CurrentRequestId, FPathFollowingResult(Result));
	return CurrentRequestId;
}

// CurrentRequest means whatever move is running. Another id has to match the running one, so a
// late abort for a replaced move leaves its successor alone.
void UPathFollowingComponent::AbortMove(EPathFollowingResult::Type Result, FAIRequestID RequestID)
{
	if (Status != EPathFollowingStatus::Idle &&
		(RequestID == FAIRequestID::CurrentRequest || RequestID.IsEquivalent(CurrentRequestId)))
	{
		OnPathFinished(Result);
	}
}

void UPathFollowingComponent::PauseMove(FAIRequestID RequestID)
{
	if (Status == EPathFollowingStatus::Moving &&
		(RequestID == FAIRequestID::CurrentRequest || RequestID.IsEquivalent(CurrentRequestId)))
	{
		// Only the status changes; path, segment and id are kept, so ResumeMove goes on from the
		// same segment.
		Status = EPathFollowingStatus::Paused;
	}
}

void UPathFollowingComponent::ResumeMove(FAIRequestID RequestID)
{
	if (Status == EPathFollowingStatus::Paused &&
		(RequestID == FAIRequestID::CurrentRequest || RequestID.IsEquivalent(CurrentRequestId)))
	{
		Status = EPathFollowingStatus::Moving;
		// Sampling starts afresh, so the agent has a full set of samples' time to get going before
		// it can count as blocked.
		ResetBlockDetectionData();
	}
}

// The navigation data depends on the agent's properties and position, so it is looked up anew for
// each movement component. If navigation is not built yet, MyNavData stays null until
// OnNavigationInitDone fills it.
void UPathFollowingComponent::SetMovementComponent(UNavMovementComponent* MoveComp)
{
	MovementComp = MoveComp;
	MyNavData = nullptr;
	UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
	if (MoveComp == nullptr || NavSys == nullptr)
	{
		return;
	}
	// Drops an earlier wait first, so that repeated calls leave at most one binding.
	NavSys->OnNavigationInitDone.RemoveAll(this);
	if (NavSys->IsNavigationBuilt())
	{
		MyNavData = NavSys->GetNavDataForProps(MoveComp->GetNavAgentPropertiesRef(), MoveComp->GetActorFeetLocation());
	}
	else
	{
		NavSys->OnNavigationInitDone.AddUObject(this, &UPathFollowingComponent::OnNavigationInitDone);
	}
}

void UPathFollowingComponent::OnNavigationInitDone()
{
	UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
	if (NavSys == nullptr)
	{
		return;
	}
	// The movement component may have been cleared while the binding waited.
	if (MovementComp != nullptr)
	{
		MyNavData = NavSys->GetNavDataForProps(MovementComp->GetNavAgentPropertiesRef(),
											   MovementComp->GetActorFeetLocation());
	}
	NavSys->OnNavigationInitDone.RemoveAll(this);
}

// The component may belong to a controller or to the agent itself; for a controller the pawn is
// searched. A controller without a pawn clears the cached movement component.
void UPathFollowingComponent::UpdateCachedComponents()
{
	AActor* Agent = GetOwner();
	if (const AController* const Controller = Cast<AController>(Agent))
	{
		Agent = Controller->GetPawn();
	}
	SetMovementComponent(Agent != nullptr ? Agent->FindComponentByClass<UNavMovementComponent>() : nullptr);
}

FVector UPathFollowingComponent::GetCurrentTargetLocation() const
{
	if (Path.IsValid() && Path->GetPathPoints().IsValidIndex(MoveSegmentEndIndex))
	{
		return Path->GetPathPoints()[MoveSegmentEndIndex].Location;
	}
	// With no point to head for, the agent's own feet are the target, which gives no direction to
	// move in.
	return MovementComp != nullptr ? MovementComp->GetActorFeetLocation() : FNavigationSystem::InvalidLocation;
}

FVector UPathFollowingComponent::GetCurrentDirection() const
{
	if (Path.IsValid())
	{
		return MoveSegmentDirection;
	}
	const USceneComponent* const Updated = MovementComp != nullptr ? MovementComp->UpdatedComponent : nullptr;
	return Updated != nullptr ? Updated->GetForwardVector() : FVector(1.0f, 0.0f, 0.0f);
}

bool UPathFollowingComponent::IsOnPath() const
{
	return Status != EPathFollowingStatus::Idle && HasValidPath();
}

// A custom link's id sits on the point where the link begins, so the start of the segment is
// tested, as in SetMoveSegment.
bool UPathFollowingComponent::IsOnLinkSegment() const
{
	return Path.IsValid() && Path->GetPathPoints().IsValidIndex(MoveSegmentStartIndex) &&
		   Path->GetPathPoints()[MoveSegmentStartIndex].CustomLinkId != 0;
}

// Needs a path with at least one point. Both indices are clamped: with 3 points, index 1 gives the
// segment 1 to 2, while index 2 gives 2 to 2 with a zero direction.
void UPathFollowingComponent::SetMoveSegment(int32 SegmentStartIndex)
{
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	MoveSegmentStartIndex = FMath::Clamp(SegmentStartIndex, 0, Points.Num() - 1);
	MoveSegmentEndIndex = FMath::Min(MoveSegmentStartIndex + 1, Points.Num() - 1);
	MoveSegmentDirection =
		(Points[MoveSegmentEndIndex].Location - Points[MoveSegmentStartIndex].Location).GetSafeNormal();
	ResetBlockDetectionData();
	const uint32 LinkId = Points[MoveSegmentStartIndex].CustomLinkId;
	UNavigationSystemV1* const NavSys = LinkId != 0 ? UNavigationSystemV1::GetCurrent(GetWorld()) : nullptr;
	if (INavLinkCustomInterface* const Link = NavSys != nullptr ? NavSys->GetCustomLink(LinkId) : nullptr)
	{
		// Comes last, as the link may act on the agent at once and must find the new segment in
		// place.
		StartUsingCustomLink(Link, Points[MoveSegmentEndIndex].Location);
	}
}

void UPathFollowingComponent::UpdatePathSegment()
{
	if (!Path.IsValid() || MovementComp == nullptr)
	{
		OnPathFinished(EPathFollowingResult::Aborted);
		return;
	}
	// Repathing comes before the reach test because it replaces the points and restarts at segment
	// 0; the test must not judge a target of the old path.
	if ((!Path->IsValid() || Path->HasGoalActorMovedTooFar()) && !RepathToGoalActor())
	{
		OnPathFinished(EPathFollowingResult::Invalid);
		return;
	}
	const FVector CurrentLocation = MovementComp->GetActorFeetLocation();
	if (HasReachedCurrentTarget(CurrentLocation))
	{
		// The id alone is enough: when the link's owner is gone, GetCurrentCustomLink gives null,
		// and FinishUsingCustomLink still clears what is left.
		if (CurrentCustomLinkOb.IsValid() || CurrentCustomLinkId != 0)
		{
			FinishUsingCustomLink(GetCurrentCustomLink());
		}
		// At most one segment is passed per tick, and block detection is left out on that tick
		// since the agent has just made progress.
		if (MoveSegmentEndIndex >= Path->GetPathPoints().Num() - 1)
		{
			OnPathFinished(EPathFollowingResult::Success);
		}
		else
		{
			SetMoveSegment(MoveSegmentEndIndex);
		}
		return;
	}
	if (UpdateBlockDetection())
	{
		OnPathFinished(EPathFollowingResult::Blocked);
	}
}

// Searches from the agent's feet to where the goal actor is now, or to the old end when there is
// no actor. On failure the old path is untouched and UpdatePathSegment ends the move as Invalid. A
// path that names no navigation data cannot be renewed.
bool UPathFollowingComponent::RepathToGoalActor()
{
	const UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
	AActor* const Goal = Path->GetGoalActor();
	const ANavigationData* const NavData = Path->GetNavigationDataUsed();
	if (NavSys == nullptr || NavData == nullptr || MovementComp == nullptr)
	{
		return false;
	}
	FPathFindingQuery Query(this, *NavData, MovementComp->GetActorFeetLocation(),
							Goal != nullptr ? Goal->GetActorLocation() : Path->GetEndLocation());
	const FPathFindingResult Result = NavSys->FindPathSync(MovementComp->GetNavAgentPropertiesRef(), Query);
	if (!Result.IsSuccessful())
	{
		return false;
	}
	// The followed path object stays the same: its holders see the new points.
	*Path = *Result.Path;
	if (Goal != nullptr)
	{
		// Measures from the goal's present place, so the next repath waits until it has moved too
		// far from here.
		Path->SetGoalActorObservation(*Goal, GoalActorTetherDistance);
	}
	// The braking segment belongs to the old points and has to be worked out again for the new
	// ones.
	UpdateDecelerationData();
	SetMoveSegment(0);
	return true;
}

void UPathFollowingComponent::OnPathFinished(const FPathFollowingResult& Result)
{
	if (CurrentCustomLinkOb.IsValid() || CurrentCustomLinkId != 0)
	{
		FinishUsingCustomLink(GetCurrentCustomLink());
	}
	// State is reset before the broadcast because a listener may request the next move at once,
	// and a later reset would wipe that out. The copied id still names the finished request if
	// CurrentRequestId changes meanwhile.
	const FAIRequestID FinishedId = CurrentRequestId;
	Path.Reset();
	Status = EPathFollowingStatus::Idle;
	MoveSegmentStartIndex = 0;
	MoveSegmentEndIndex = 0;
	bIsDecelerating = false;
	OnRequestFinished.Broadcast(FinishedId, Result);
}

// Looks the link up by id on each call instead of keeping its pointer, and gives null once the
// owner or the navigation system is gone.
INavLinkCustomInterface* UPathFollowingComponent::GetCurrentCustomLink() const
{
	const UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
	return NavSys != nullptr && CurrentCustomLinkOb.IsValid() ? NavSys->GetCustomLink(CurrentCustomLinkId) : nullptr;
}

void UPathFollowingComponent::StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint)
{
	if (CustomNavLink == nullptr)
	{
		return;
	}
	INavLinkCustomInterface* const Previous = GetCurrentCustomLink();
	if (Previous != nullptr && Previous != CustomNavLink)
	{
		// An agent uses one link at a time, so a different one still in use is told that it is
		// finished first.
		FinishUsingCustomLink(Previous);
	}
	CurrentCustomLinkOb = CustomNavLink->GetLinkOwner();
	CurrentCustomLinkId = CustomNavLink->GetLinkId();
	// Held before the link hears of the agent, so that a link resuming at once is not undone.
	const bool bWasMoving = Status == EPathFollowingStatus::Moving;
	if (bWasMoving)
	{
		Status = EPathFollowingStatus::Paused;
	}
	// True means the link takes over, and the move stays Paused until someone resumes it. On
	// false, Moving is restored only if the status is still Paused, so a move that was aborted
	// during the call stays Idle.
	const bool bLinkTakesOver = CustomNavLink->OnLinkMoveStarted(this, DestPoint);
	if (!bLinkTakesOver && bWasMoving && Status == EPathFollowingStatus::Paused)
	{
		Status = EPathFollowingStatus::Moving;
	}
}

void UPathFollowingComponent::FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink)
{
	if (CustomNavLink != nullptr)
	{
		CustomNavLink->OnLinkMoveFinished(this);
	}
	CurrentCustomLinkOb.Reset();
	CurrentCustomLinkId = 0;
}

// A negative radius in the agent properties counts as unset and the capsule's is used instead; 0
// is taken as a real radius.
float UPathFollowingComponent::GetAgentRadius() const
{
	if (MovementComp == nullptr)
	{
		return 0.0f;
	}
	if (MovementComp->GetNavAgentPropertiesRef().AgentRadius >= 0.0f)
	{
		return MovementComp->GetNavAgentPropertiesRef().AgentRadius;
	}
	const UCapsuleComponent* const Capsule = Cast<UCapsuleComponent>(MovementComp->UpdatedComponent);
	return Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.0f;
}

// Tests a cylinder, not a sphere: Radius limits the distance in X and Y, and height has its own
// tolerance of at least 50. With a capsule half-height of 88, a goal 80 above the feet is in reach
// and one 100 above is not.
bool UPathFollowingComponent::IsWithinReach(const FVector& CurrentLocation, const FVector& Goal, float Radius) const
{
	const UCapsuleComponent* const Capsule =
		MovementComp != nullptr ? Cast<UCapsuleComponent>(MovementComp->UpdatedComponent) : nullptr;
	const float HeightTolerance = FMath::Max(MinReachHeight, Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.0f);
	return FVector::DistSquared2D(CurrentLocation, Goal) <= FMath::Square(Radius) &&
		   FMath::Abs(CurrentLocation.Z - Goal.Z) <= HeightTolerance;
}

bool UPathFollowingComponent::HasReachedCurrentTarget(const FVector& CurrentLocation) const
{
	if (MovementComp == nullptr || !Path.IsValid())
	{
		return false;
	}
	const FVector Target = GetCurrentTargetLocation();
	if (MoveSegmentEndIndex >= Path->GetPathPoints().Num() - 1)
	{
		// The acceptance radius applies to the last point only. Corners use 5 percent of the
		// agent's radius, 2 units for a radius of 40, so that the agent does not turn early.
		float Radius = AcceptanceRadius + (bReachTestIncludesAgentRadius ? GetAgentRadius() : 0.0f);
		if (const UCapsuleComponent* const GoalCapsule = bReachTestIncludesGoalRadius ? CapsuleOf(Path->GetGoalActor()) : nullptr)
		{
			Radius += GoalCapsule->GetScaledCapsuleRadius();
		}
		return IsWithinReach(CurrentLocation, Target, Radius);
	}
	// A corner is passed once the agent is on it or beyond it along the segment:
	// a frame's step may carry it over the point.
	if (IsWithinReach(CurrentLocation, Target, GetAgentRadius() * IntermediateReachPctOfRadius))
	{
		return true;
	}
	// The dot product is zero or less once the target is no longer ahead: along direction (1, 0),
	// a target at X 100 and an agent at X 103 give -3. MAX_FLT then leaves only the height test to
	// pass.
	const FVector ToTarget = Target - CurrentLocation;
	return ToTarget.X * MoveSegmentDirection.X + ToTarget.Y * MoveSegmentDirection.Y <= 0.0f &&
		   IsWithinReach(CurrentLocation, Target, MAX_FLT);
}

// Judges a request before it has a path, by the same sum of radii as the last path point:
// acceptance 50, agent 34 and goal capsule 40 make 124 units.
bool UPathFollowingComponent::HasReached(const FAIMoveRequest& Request) const
{
	const FVector Goal = Request.GetDestination();
	if (MovementComp == nullptr || !FNavigationSystem::IsValidLocation(Goal))
	{
		return false;
	}
	float Radius = FMath::Max(0.0f, Request.GetAcceptanceRadius()) +
				   (Request.IsReachTestIncludingAgentRadius() ? GetAgentRadius() : 0.0f);
	FVector GoalFeet = Goal;
	if (const UCapsuleComponent* const GoalCapsule = CapsuleOf(Request.GetGoalActor()))
	{
		Radius += Request.IsReachTestIncludingGoalRadius() ? GoalCapsule->GetScaledCapsuleRadius() : 0.0f;
		// The agent is measured at its feet, so a goal with a capsule is lowered to its feet too.
		GoalFeet.Z -= GoalCapsule->GetScaledCapsuleHalfHeight();
	}
	return IsWithinReach(MovementComp->GetActorFeetLocation(), GoalFeet, Radius);
}

void UPathFollowingComponent::FollowPathSegment(float DeltaTime)
{
	if (!Path.IsValid() || MovementComp == nullptr)
	{
		return;
	}
	const FVector CurrentLocation = MovementComp->GetActorFeetLocation();
	const FVector CurrentTarget = GetCurrentTargetLocation();
	bIsDecelerating = false;
	if (MovementComp->UseAccelerationForPathFollowing())
	{
		// With acceleration the movement component gets a direction of length 1, which
		// ApplyDeceleration may shorten.
		FVector MoveInput = (CurrentTarget - CurrentLocation).GetSafeNormal();
		ApplyDeceleration(CurrentLocation, MoveInput);
		PostProcessMove.ExecuteIfBound(this, MoveInput);
		MovementComp->RequestPathMove(MoveInput);
		return;
	}
	// Otherwise it gets the velocity that would cover the rest in this very frame: 30 units in 0.1
	// seconds make 300 units a second.
	FVector MoveVelocity = (CurrentTarget - CurrentLocation) / DeltaTime;
	// The last segment starts at the second to last point: with 4 points that is index 2, so the
	// flag is true for 0 and 1.
	const bool bNotFollowingLastSegment = MoveSegmentStartIndex < Path->GetPathPoints().Num() - 2;
	PostProcessMove.ExecuteIfBound(this, MoveVelocity);
	MovementComp->RequestDirectMove(MoveVelocity, bNotFollowingLastSegment);
}

// Scales the input by the straight distance to the path's end over the braking distance: 50 units
// left of 200 give 0.25. A braking distance of 0 never passes the comparison, so there is no
// division by it.
void UPathFollowingComponent::ApplyDeceleration(const FVector& CurrentLocation, FVector& MoveInput)
{
	if (MoveSegmentStartIndex < DecelerationSegmentIndex)
	{
		return;
	}
	const float DistanceSq = FVector::DistSquared(CurrentLocation, Path->GetEndLocation());
	if (DistanceSq < FMath::Square(CachedBrakingDistance))
	{
		bIsDecelerating = true;
		MoveInput *= FMath::Clamp(FMath::Sqrt(DistanceSq) / CachedBrakingDistance, 0.0f, 1.0f);
	}
}

// Adds up segment lengths backwards from the end until they cover the braking distance;
// ApplyDeceleration ignores the segments before that one. For points at X 0, 500 and 600 and a
// braking distance of 200, the last segment gives 100 and the one before makes 600, so braking may
// begin in segment 0.
void UPathFollowingComponent::UpdateDecelerationData()
{
	CachedBrakingDistance =
		MovementComp != nullptr ? MovementComp->GetPathFollowingBrakingDistance(MovementComp->GetMaxSpeed()) : 0.0f;
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	DecelerationSegmentIndex = FMath::Max(0, Points.Num() - 2);
	float Remaining = 0.0f;
	for (int32 Index = Points.Num() - 2; Index >= 0; --Index)
	{
		DecelerationSegmentIndex = Index;
		Remaining += FVector::Dist(Points[Index].Location, Points[Index + 1].Location);
		if (Remaining >= CachedBrakingDistance)
		{
			break;
		}
	}
}

void UPathFollowingComponent::SetBlockDetection(float DistanceThreshold, float Interval, int32 NumSamples)
{
	BlockDetectionDistance = DistanceThreshold;
	BlockDetectionInterval = Interval;
	BlockDetectionSampleCount = NumSamples;
	// The samples and the next index fit the old count and cannot be carried over to a new one.
	ResetBlockDetectionData();
}

void UPathFollowingComponent::SetBlockDetectionState(bool bEnable)
{
	bUseBlockDetection = bEnable;
	ResetBlockDetectionData();
}

void UPathFollowingComponent::ResetBlockDetectionData()
{
	LocationSamples.Reset();
	NextSampleIndex = 0;
	// Zero lets the next update take a sample at once instead of waiting an interval.
	BlockDetectionTimeToSample = 0.0f;
}

// Reports a block when the latest samples all lie close to their average. There is no verdict
// until the set is full: 10 samples at 0.5 second intervals need at least 4.5 seconds after a
// reset.
bool UPathFollowingComponent::UpdateBlockDetection()
{
	const UWorld* const World = GetWorld();
	if (!bUseBlockDetection || BlockDetectionSampleCount <= 0 || MovementComp == nullptr || World == nullptr)
	{
		return false;
	}
	BlockDetectionTimeToSample -= World->GetDeltaSeconds();
	if (BlockDetectionTimeToSample > 0.0f)
	{
		return false;
	}
	BlockDetectionTimeToSample = BlockDetectionInterval;
	const FVector Sample = MovementComp->GetActorFeetLocation();
	if (LocationSamples.Num() < BlockDetectionSampleCount)
	{
		LocationSamples.Add(Sample);
	}
	else
	{
		LocationSamples[NextSampleIndex] = Sample;
	}
	// The index also advances while the array fills, so it is back at 0, the oldest sample, when
	// overwriting begins.
	NextSampleIndex = (NextSampleIndex + 1) % BlockDetectionSampleCount;
	if (LocationSamples.Num() < BlockDetectionSampleCount)
	{
		return false;
	}
	FVector Center = FVector::ZeroVector;
	for (const FVector& Location : LocationSamples)
	{
		Center += Location / float(LocationSamples.Num());
	}
	// One sample too far out is enough to count as moving. Samples at X 0, 10 and 20 have their
	// centre at 10: a distance of 15 reports a block, a distance of 5 does not.
	return !LocationSamples.ContainsByPredicate([this, &Center](const FVector& Location)
												{ return FVector::DistSquared(Location, Center) > FMath::Square(BlockDetectionDistance); });
}

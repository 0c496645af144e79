/*
 * Moves an enemy along its navigation path, either by handing directions to its root-motion script
 * or by driving the movement component. Navigation data is chosen by agent name when the movement
 * component is set and again once navigation is ready. FollowPathSegment then turns the current
 * target into a move, and HasReachedCurrentTarget decides when that target is done. Custom links
 * are passed to the AI controller when entered and have their reservation released when finished.
 */
#include "Enemy/HV_PathFollowingComponent.h"

#include "Components/SceneComponent.h"
#include "Enemy/HV_AIController.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/HV_NavLinkProxy.h"
#include "Engine/World.h"
#include "GameFramework/NavMovementComponent.h"
#include "NavLinkCustomComponent.h"
#include "NavigationSystem.h"

IMPLEMENT_UCLASS(UHV_PathFollowingComponent, "/Script/Wrenhollow")
{
	using ThisClass = UHV_PathFollowingComponent;
	// Protected: for the scripts of subclasses.
	constexpr EFunctionFlags ScriptQuery = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Protected;
	Builder.Function(TEXT("GetPathTargetActor"), &ThisClass::GetPathTargetActor, ScriptQuery);
	Builder.Function(TEXT("IsFollowingTargetActor"), &ThisClass::IsFollowingTargetActor, ScriptQuery);
	Builder.Function(TEXT("GetRemainingPathLength"), &ThisClass::GetRemainingPathLength, ScriptQuery);
	Builder.Function(TEXT("GetRemainingPathNodes"), &ThisClass::GetRemainingPathNodes, ScriptQuery);
	Builder.Function(TEXT("IsOnValidPath"), &ThisClass::IsOnValidPath, ScriptQuery);
	Builder.Property(TEXT("NoStrafeTurnSpeed"), &ThisClass::NoStrafeTurnSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bDisableStrafing"), &ThisClass::bDisableStrafing, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bRootMotionNav"), &ThisClass::bRootMotionNav, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AgentName"), &ThisClass::AgentName, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

void UHV_PathFollowingComponent::SetMovementComponent(UNavMovementComponent* MoveComp)
{
	Super::SetMovementComponent(MoveComp);
	// The old choice is cleared because SelectNavDataByAgentName looks for a fallback only when
	// nothing is chosen, and the old data may not suit the new component's agent.
	MyNavData = nullptr;
	SelectNavDataByAgentName();
}

void UHV_PathFollowingComponent::OnNavigationInitDone()
{
	SelectNavDataByAgentName();
	if (UNavigationSystemV1* const NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		// The selection is needed once after navigation is ready, so the component stops
		// listening.
		NavSys->OnNavigationInitDone.RemoveAll(this);
	}
}

// A match on AgentName replaces any earlier choice. Without a match, an earlier choice stays, and
// only an empty one is filled from the agent's properties. A later change of AgentName has no
// effect until this runs again.
void UHV_PathFollowingComponent::SelectNavDataByAgentName()
{
	const UWorld* const World = GetWorld();
	const UNavigationSystemV1* const NavSys =
		World != nullptr ? Cast<UNavigationSystemV1>(World->GetNavigationSystem()) : nullptr;
	if (MovementComp == nullptr || NavSys == nullptr)
	{
		return;
	}
	for (ANavigationData* const NavData : NavSys->NavDataSet)
	{
		if (IsValid(NavData) && NavData->GetConfig().Name == AgentName)
		{
			MyNavData = NavData;
			return;
		}
	}
	if (MyNavData == nullptr)
	{
		const USceneComponent* const Updated = MovementComp->UpdatedComponent;
		MyNavData = NavSys->GetNavDataForProps(
			MovementComp->GetNavAgentPropertiesRef(),
			Updated != nullptr ? Updated->GetComponentLocation() : FNavigationSystem::InvalidLocation,
			FVector::ZeroVector);
	}
}

AHV_EnemyCharacterBase* UHV_PathFollowingComponent::GetEnemy() const
{
	return MovementComp != nullptr ? Cast<AHV_EnemyCharacterBase>(MovementComp->GetOwner()) : nullptr;
}

// The request is stored before the script event, so the script can already read it.
// UpdateCharacterRotation later uses the stored value to face the enemy along the move and then
// clears it.
void UHV_PathFollowingComponent::RequestRootMotionMove(const FVector& Move) const
{
	if (AHV_EnemyCharacterBase* const Enemy = GetEnemy())
	{
		Enemy->RootMotionMoveReq = Move;
		Enemy->BP_DoRootMotionMove(Move);
	}
}

// Has three ways to move: a plain direction for root motion, a direction as input for acceleration
// or no strafing, and otherwise a direct velocity. PostProcessMove may alter the vector in each of
// them before it is used.
void UHV_PathFollowingComponent::FollowPathSegment(float DeltaTime)
{
	if (!Path.IsValid() || MovementComp == nullptr)
	{
		return;
	}
	const FVector Location = MovementComp->GetActorFeetLocation();
	const FVector Target = GetCurrentTargetLocation();
	bIsDecelerating = false;

	if (bRootMotionNav)
	{
		FVector Direction = (Target - Location).GetSafeNormal();
		PostProcessMove.ExecuteIfBound(this, Direction);
		RequestRootMotionMove(Direction);
		return;
	}

	if (MovementComp->UseAccelerationForPathFollowing() || bDisableStrafing)
	{
		const FVector Direction = (Target - Location).GetSafeNormal();
		FVector MoveInput = Direction;
		if (bDisableStrafing)
		{
			// The agent's facing turns towards the path by a share of the angle
			// between them; the share is not capped, so it may turn past the path.
			const AActor* const Agent = MovementComp->GetOwner();
			const USceneComponent* const Root = Agent != nullptr ? Agent->GetRootComponent() : nullptr;
			const FRotator Facing = (Root != nullptr ? Root->GetForwardVector() : FVector(1.0f, 0.0f, 0.0f)).Rotation();
			// Normalizing takes the shorter way round: from yaw 170 to -170 is 20 degrees, not
			// -340. With a DeltaTime of 0.05 and a NoStrafeTurnSpeed of 4 the share is 0.2, so the
			// input turns 4 degrees.
			const FRotator Difference = (Direction.Rotation() - Facing).GetNormalized();
			MoveInput = (Facing + Difference * (DeltaTime * NoStrafeTurnSpeed)).Vector();
		}
		ApplyDeceleration(Location, MoveInput);
		PostProcessMove.ExecuteIfBound(this, MoveInput);
		LastMoveInput = MoveInput;
		// The flag was false at the top of the method, so this holds only if something called
		// since then has switched it on.
		if (bRootMotionNav)
		{
			RequestRootMotionMove(MoveInput);
		}
		else
		{
			MovementComp->RequestPathMove(MoveInput);
		}
		return;
	}

	// This velocity would cover the whole remaining distance in one frame: 300 units in 0.1
	// seconds gives 3000. The zero DeltaTime case avoids a division by zero.
	FVector Velocity = DeltaTime > 0.0f ? (Target - Location) / DeltaTime : FVector::ZeroVector;
	// On a path of four points, segments 0 and 1 give true and the last one, 2, gives false. The
	// value asks the movement component for full speed, so the enemy does not slow down at
	// corners.
	const bool bNotFollowingLastSegment = MoveSegmentStartIndex < Path->GetPathPoints().Num() - 2;
	PostProcessMove.ExecuteIfBound(this, Velocity);
	if (bRootMotionNav)
	{
		RequestRootMotionMove(LastMoveInput);
	}
	else
	{
		MovementComp->RequestDirectMove(Velocity, bNotFollowingLastSegment);
	}
}

// The controller acts only if the link belongs to an AHV_NavLinkProxy and this component is owned
// by an AHV_AIController; other links get just the engine's handling.
void UHV_PathFollowingComponent::StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint)
{
	Super::StartUsingCustomLink(CustomNavLink, DestPoint);
	const UNavLinkCustomComponent* const LinkComponent =
		CustomNavLink != nullptr ? Cast<UNavLinkCustomComponent>(CustomNavLink->GetLinkOwner()) : nullptr;
	AHV_NavLinkProxy* const Proxy = LinkComponent != nullptr ? Cast<AHV_NavLinkProxy>(LinkComponent->GetOwner()) : nullptr;
	if (AHV_AIController* const Controller = Proxy != nullptr ? Cast<AHV_AIController>(GetOwner()) : nullptr)
	{
		Controller->ExecuteNavLinkAction(Proxy, DestPoint);
	}
}

void UHV_PathFollowingComponent::FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink)
{
	Super::FinishUsingCustomLink(CustomNavLink);
	AHV_AIController* const Controller = Cast<AHV_AIController>(GetOwner());
	const UObject* const LinkOwner = CustomNavLink != nullptr ? CustomNavLink->GetLinkOwner() : nullptr;
	AHV_NavLinkProxy* const Proxy = LinkOwner != nullptr ? Cast<AHV_NavLinkProxy>(LinkOwner->GetOuter()) : nullptr;
	if (Controller != nullptr && Proxy != nullptr)
	{
		// The two sides let go at different times: the controller forgets the proxy at once, while
		// the proxy stays reserved until its release timer fires.
		Proxy->ReleaseReservation();
		Controller->ReservedNavLinks.Remove(Proxy);
	}
}

bool UHV_PathFollowingComponent::HasReachedCurrentTarget(const FVector& CurrentLocation) const
{
	if (Super::HasReachedCurrentTarget(CurrentLocation))
	{
		return true;
	}
	const USceneComponent* const Updated = MovementComp != nullptr ? MovementComp->UpdatedComponent : nullptr;
	if (Updated == nullptr)
	{
		return false;
	}
	const FVector Target = GetCurrentTargetLocation();
	const FVector Direction = GetCurrentDirection();
	const FVector Agent = Updated->GetComponentLocation();
	// A negative dot product means that the agent has passed the target along the segment, which
	// counts as reached so that it does not turn back. With the target at X 100, the agent at X
	// 110 and a direction of +X, the result is -10. Height is ignored.
	return (Target.X - Agent.X) * Direction.X + (Target.Y - Agent.Y) * Direction.Y < 0.0f;
}

AActor* UHV_PathFollowingComponent::GetPathTargetActor() const
{
	return Path.IsValid() ? Path->GetGoalActor() : nullptr;
}

bool UHV_PathFollowingComponent::IsFollowingTargetActor() const
{
	return GetPathTargetActor() != nullptr;
}

float UHV_PathFollowingComponent::GetRemainingPathLength()
{
	if (!Path.IsValid())
	{
		return 0.0f;
	}
	// Measured from the path's first point, not from the agent.
	return Path->GetLengthFromPosition(Path->GetStartLocation(), uint32(MoveSegmentStartIndex));
}

TArray<FVector> UHV_PathFollowingComponent::GetRemainingPathNodes()
{
	TArray<FVector> Nodes;
	if (!Path.IsValid())
	{
		return Nodes;
	}
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	// The list begins with the start of the current segment, a point already behind the agent: at
	// index 1 of a four-point path it holds three points.
	for (int32 Index = MoveSegmentStartIndex; Index < Points.Num(); ++Index)
	{
		Nodes.Add(Points[Index].Location);
	}
	return Nodes;
}

bool UHV_PathFollowingComponent::IsOnValidPath() const
{
	return IsOnPath();
}

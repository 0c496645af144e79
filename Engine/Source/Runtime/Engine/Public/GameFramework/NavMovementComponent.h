// Movement that navigation and path following can drive.
//
// Models the engine's UNavMovementComponent: the agent properties, direct
// and path move requests, whether path following uses acceleration and how
// far before the goal it brakes, and the feet location navigation projects
// from. Leaves out the nav-walking mode
// and the pawn movement layer between this and the character's movement.
#pragma once

#include "AI/Navigation/NavigationTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"

UCLASS(Abstract)
class ENGINE_API UNavMovementComponent : public UMovementComponent
{
	DECLARE_UCLASS(UNavMovementComponent, UMovementComponent)
public:
	/** FLT_MAX on every axis: "no location". */
	static const FVector InvalidLocation;

	/** The updated component's location lowered by half its bounds' height; InvalidLocation without one. */
	virtual FVector GetActorFeetLocation() const;

	/** Moves at MoveVelocity this frame, as path following asks. */
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed);

	/** Moves along MoveInput through the movement input of the owning pawn. */
	virtual void RequestPathMove(const FVector& MoveInput);

	/** How far before its goal path following starts braking at MaxSpeed: the fixed distance when set, else MaxSpeed. */
	float GetPathFollowingBrakingDistance(float MaxSpeed) const
	{
		return bUseFixedBrakingDistanceForPaths ? FixedPathBrakingDistance : MaxSpeed;
	}

	/** True when path following should feed input (accelerating) rather than velocities. */
	virtual bool UseAccelerationForPathFollowing() const { return bUseAccelerationForPaths; }

	FNavAgentProperties& GetNavAgentPropertiesRef() { return NavAgentProps; }
	const FNavAgentProperties& GetNavAgentPropertiesRef() const { return NavAgentProps; }

	/** The velocity requested by RequestDirectMove since the last tick, if any. */
	bool HasRequestedVelocity() const { return bHasRequestedVelocity; }
	const FVector& GetRequestedVelocity() const { return RequestedVelocity; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FNavAgentProperties NavAgentProps;

	UPROPERTY(EditAnywhere)
	bool bUseAccelerationForPaths = false;

	UPROPERTY(EditAnywhere)
	bool bUseFixedBrakingDistanceForPaths = false;

	/** The braking distance of path following when bUseFixedBrakingDistanceForPaths is set. */
	UPROPERTY(EditAnywhere)
	float FixedPathBrakingDistance = 0.0f;

protected:
	/** Forgets the direct move request once the tick used it. */
	void ClearRequestedVelocity() { bHasRequestedVelocity = false; }

	FVector RequestedVelocity = FVector::ZeroVector;
	bool bHasRequestedVelocity = false;
	bool bRequestedMoveWithMaxSpeed = false;
};

#pragma once

#include "CoreMinimal.h"
#include "Jiggle/VQ_BoneForwardAxis.h"
#include "Jiggle/VQ_JiggleBonePhysicsSettings.h"
#include "Jiggle/VQ_PlanarConstraint.h"

class FSceneInterface;

/** The tunables of a jiggle component, as the simulation reads them each frame. */
struct FHV_JiggleTuning
{
	FVQ_JiggleBonePhysicsSettings PhysicsSettings;
	float DummyBoneLength = 10.f;
	float TeleportDistanceThreshold = 10.f;
	FVector Gravity = FVector::ZeroVector;
	bool bEnableWind = false;
	float WindScale = 1.f;
	float TargetFramerate = 60.f;
	EVQ_PlanarConstraint PlanarConstraint = EVQ_PlanarConstraint::None;
	EVQ_BoneForwardAxis BoneForwardAxis = EVQ_BoneForwardAxis::Y_Negative;
};

/** What one frame of the simulation is given. */
struct FHV_JiggleFrame
{
	/** World transform of the component's attach parent. */
	FTransform ParentWorld;
	/** The component's authored relative transform. */
	FTransform StartingRelative;
	/** The component's current world transform. */
	FTransform ComponentWorld;
	float DeltaSeconds = 0.f;
	/** The world's scene for wind; null when the world has none. */
	const FSceneInterface* Scene = nullptr;
};

/**
 * The simulated tip of a jiggle component: a point at DummyBoneLength along
 * the forward axis from the pivot, with velocity, damping, inertia against the
 * parent's movement and turning, gravity, wind, a spring to the rest pose, an
 * angle limit and a planar constraint. All locations are in world space except
 * MoveOffset (the component's local space). Step returns the component's new
 * world rotation, or none for a zero-length frame.
 */
class FHV_JiggleSimulation
{
public:
	TOptional<FQuat> Step(const FHV_JiggleFrame& Frame, const FHV_JiggleTuning& Tuning);

	FVector TipLocation = FVector::ZeroVector;
	FVector PrevTipLocation = FVector::ZeroVector;
	FVector PoseTipLocation = FVector::ZeroVector;
	FQuat PoseRotation = FQuat::Identity;
	FVector MoveOffset = FVector::ZeroVector;
	FQuat MoveRotation = FQuat::Identity;
	float PrevDeltaSeconds = 0.166f;
	FQuat PrevRestRotation = FQuat::Identity;
	FVector PrevRestLocation = FVector::ZeroVector;

private:
	/** The rest transform: the starting relative transform placed under the parent. */
	struct FRestPose
	{
		FQuat Rotation;
		FVector Location;
		FVector Scale;
	};

	static FRestPose ComputeRestPose(const FHV_JiggleFrame& Frame);
	static FVector ForwardAxis(EVQ_BoneForwardAxis Axis);
	static FVector PlaneAxis(EVQ_PlanarConstraint Constraint);

	FVector SampleWindVelocity(const FHV_JiggleFrame& Frame, const FRestPose& Rest,
							   const FHV_JiggleTuning& Tuning) const;
	void ApplyAngleLimit(const FVector& Root, float LimitAngle);
	void ApplyPlanarConstraint(EVQ_PlanarConstraint Constraint, const FVector& ComponentLocation);
};

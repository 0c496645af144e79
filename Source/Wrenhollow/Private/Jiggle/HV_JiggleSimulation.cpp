/*
 * Simulates one virtual bone tip that trails behind a moving rest pose and turns the lag into a
 * rotation. Step derives the rest pose from the parent, moves the tip by velocity, wind, parent
 * motion and gravity, pulls it back by stiffness, and then applies the angle limit, the plane and
 * the length in that order. The tip, the previous rest pose and the previous time step are carried
 * over to the next call, so calls must follow one another in time.
 */
#include "Jiggle/HV_JiggleSimulation.h"

#include "SceneInterface.h"

#include <cstdlib>

namespace
{
/** Below this magnitude a scale component counts as zero. */
constexpr float ScaleTolerance = 1.e-8f;

/** The frame time in 1/60 s units: the single-precision value just below 60 is the engine's. */
constexpr float FramesPerSecond = 59.999996f;

// A scale component near zero gives 0 instead of an infinite reciprocal.
FVector SafeReciprocal(const FVector& Scale)
{
	return FTransform::GetSafeScaleReciprocal(Scale, ScaleTolerance);
}
} // namespace

FHV_JiggleSimulation::FRestPose FHV_JiggleSimulation::ComputeRestPose(const FHV_JiggleFrame& Frame)
{
	const FQuat& ParentRotation = Frame.ParentWorld.GetRotation();
	const FVector& ParentScale = Frame.ParentWorld.GetScale3D();
	// Scale acts first, then rotation, then translation. With an unrotated parent at x = 10 and
	// scale 2, a relative x of 1 gives a rest location of x = 12.
	return FRestPose{ParentRotation * Frame.StartingRelative.GetRotation(),
					 Frame.ParentWorld.GetLocation() +
						 ParentRotation.RotateVector(ParentScale * Frame.StartingRelative.GetTranslation()),
					 ParentScale * Frame.StartingRelative.GetScale3D()};
}

FVector FHV_JiggleSimulation::ForwardAxis(EVQ_BoneForwardAxis Axis)
{
	switch (Axis)
	{
		case EVQ_BoneForwardAxis::X_Positive:
			return FVector(1.f, 0.f, 0.f);
		case EVQ_BoneForwardAxis::X_Negative:
			return FVector(-1.f, 0.f, 0.f);
		case EVQ_BoneForwardAxis::Y_Positive:
			return FVector(0.f, 1.f, 0.f);
		case EVQ_BoneForwardAxis::Y_Negative:
			return FVector(0.f, -1.f, 0.f);
		case EVQ_BoneForwardAxis::Z_Positive:
			return FVector(0.f, 0.f, 1.f);
		case EVQ_BoneForwardAxis::Z_Negative:
			return FVector(0.f, 0.f, -1.f);
	}
	// Reached only by a value outside the enum, which is treated as Y_Negative.
	return FVector(0.f, -1.f, 0.f);
}

FVector FHV_JiggleSimulation::PlaneAxis(EVQ_PlanarConstraint Constraint)
{
	switch (Constraint)
	{
		case EVQ_PlanarConstraint::X:
			return FVector(1.f, 0.f, 0.f);
		case EVQ_PlanarConstraint::Y:
			return FVector(0.f, 1.f, 0.f);
		case EVQ_PlanarConstraint::Z:
		case EVQ_PlanarConstraint::None:
			break;
	}
	return FVector(0.f, 0.f, 1.f);
}

TOptional<FQuat> FHV_JiggleSimulation::Step(const FHV_JiggleFrame& Frame, const FHV_JiggleTuning& Tuning)
{
	const FRestPose Rest = ComputeRestPose(Frame);
	const FVector Forward = Rest.Rotation.RotateVector(ForwardAxis(Tuning.BoneForwardAxis));

	// Must run before PrevRestLocation is overwritten below, since it measures the movement since
	// the last call. A jump beyond the threshold is zeroed, so a teleport does not fling the tip.
	MoveOffset = Frame.ComponentWorld.InverseTransformPosition(PrevRestLocation);
	if (MoveOffset.SizeSquared() > FMath::Square(Tuning.TeleportDistanceThreshold))
	{
		MoveOffset = FVector::ZeroVector;
	}
	MoveRotation = Rest.Rotation.Inverse() * PrevRestRotation;
	PrevRestRotation = Rest.Rotation;
	PrevRestLocation = Rest.Location;

	const float DeltaSeconds = Frame.DeltaSeconds;
	// The rest pose is already stored by now, so movement during a zero step is not counted again
	// later. Leaving here also keeps zero out of PrevDeltaSeconds, which divides the velocity in
	// the next step.
	if (DeltaSeconds <= 0.f)
	{
		return TOptional<FQuat>();
	}

	PoseTipLocation = Rest.Location + Forward * Tuning.DummyBoneLength;
	PoseRotation = Rest.Rotation;
	const FVector RootPose = Frame.ComponentWorld.GetLocation();
	const FVector LocalGravity = Rest.Rotation.UnrotateVector(Tuning.Gravity) * SafeReciprocal(Rest.Scale);

	FVector Velocity = (TipLocation - PrevTipLocation) / PrevDeltaSeconds;
	PrevTipLocation = TipLocation;

	const FVQ_JiggleBonePhysicsSettings& Physics = Tuning.PhysicsSettings;
	const float Frames = DeltaSeconds * FramesPerSecond;
	// Damping bites harder on long frames. At 1/60 s Frames is about 1, growth is 0.75 and the
	// factor 0.9875, so a Damping of 0.1 leaves about 90% of the velocity.
	const float DampingGrowth = FMath::Clamp((Frames - 0.1f) * 0.8333334f, 0.f, 1.f);
	Velocity *= 1.f - (0.5f + 0.65f * DampingGrowth) * Physics.Damping;

	if (Tuning.bEnableWind && Frame.Scene != nullptr)
	{
		Velocity += SampleWindVelocity(Frame, Rest, Tuning);
	}

	TipLocation += Velocity * DeltaSeconds;
	TipLocation += MoveOffset * (1.f - Physics.WorldDampingLocation) * Frames;
	TipLocation +=
		(MoveRotation.RotateVector(PrevTipLocation) - PrevTipLocation) * (1.f - Physics.WorldDampingRotation) * Frames;
	TipLocation += LocalGravity * 0.5f * DeltaSeconds * DeltaSeconds;

	// The power makes the pull independent of frame rate. With Stiffness 0.2, one step of 1/30 s
	// leaves 0.8 * 0.8 = 0.64 of the gap, the same as two steps of 1/60 s.
	const float Remaining = FMath::Pow(1.f - Physics.Stiffness, DeltaSeconds * 60.f);
	TipLocation += (PoseTipLocation - RootPose + Rest.Location - TipLocation) * (1.f - Remaining);

	if (Physics.LimitAngle != 0.f)
	{
		ApplyAngleLimit(Rest.Location, Physics.LimitAngle);
	}
	if (Tuning.PlanarConstraint != EVQ_PlanarConstraint::None)
	{
		ApplyPlanarConstraint(Tuning.PlanarConstraint, RootPose);
	}

	// The limit and the plane may have changed the distance, so the length is set again last. A
	// tip exactly on the rest location has no direction and stays there.
	TipLocation = Rest.Location + (TipLocation - Rest.Location).GetSafeNormal() * (PoseTipLocation - RootPose).Size();

	const FVector PoseVector = PoseTipLocation - Rest.Location;
	const FVector SimulatedVector = TipLocation - Rest.Location;
	PrevDeltaSeconds = DeltaSeconds;
	// Equal directions need no turn, so the rest rotation is returned without building a rotation
	// between them.
	if (PoseVector.GetSafeNormal() == SimulatedVector.GetSafeNormal())
	{
		return Rest.Rotation;
	}
	return FQuat::FindBetweenVectors(PoseVector, SimulatedVector) * Rest.Rotation;
}

FVector FHV_JiggleSimulation::SampleWindVelocity(const FHV_JiggleFrame& Frame, const FRestPose& Rest,
												 const FHV_JiggleTuning& Tuning) const
{
	const FVector SamplePosition = Rest.Rotation.RotateVector(Rest.Scale * PoseTipLocation) + Rest.Location;
	FVector Direction;
	float Speed = 0.f;
	float MinGust = 0.f;
	float MaxGust = 0.f;
	Frame.Scene->GetWindParameters(SamplePosition, Direction, Speed, MinGust, MaxGust);

	const bool bScaleVanished = Rest.Scale.GetAbsMax() <= ScaleTolerance;
	const FVector LocalDirection =
		bScaleVanished ? Direction : Rest.Rotation.UnrotateVector(Direction * SafeReciprocal(Rest.Scale));
	// A fresh random factor from 0 to 2 on each call; a masked value of 16384 gives about 1.
	const float Gust = float(std::rand() & 0x7FFF) * (1.f / 32767.f) * 2.f;
	return LocalDirection * Speed * Tuning.WindScale * Gust * Tuning.TargetFramerate;
}

void FHV_JiggleSimulation::ApplyAngleLimit(const FVector& Root, float LimitAngle)
{
	const FVector ToTip = TipLocation - Root;
	const FVector Simulated = ToTip.GetSafeNormal();
	const FVector Pose = (PoseTipLocation - Root).GetSafeNormal();
	// The axis stays unnormalised and RotateAngleAxis does not normalise it either.
	const FVector Axis = Pose ^ Simulated;
	// Atan2 of the cross product's size and the dot product gives 0 to 180 degrees. A lean of 50
	// under a limit of 30 makes Over 20, and the negative sign turns the tip back towards the
	// pose.
	const float Angle = FMath::Atan2(Axis.Size(), Pose | Simulated) * 57.295776f;
	const float Over = Angle - LimitAngle;
	if (Over > 0.f)
	{
		TipLocation = Root + Simulated.RotateAngleAxis(-Over, Axis) * ToTip.Size();
	}
}

void FHV_JiggleSimulation::ApplyPlanarConstraint(EVQ_PlanarConstraint Constraint, const FVector& ComponentLocation)
{
	const FVector Normal = PoseRotation.RotateVector(PlaneAxis(Constraint));
	// Removes the tip's offset from the plane through the component. With a normal along Z, a tip
	// at z = 7 and a component at z = 5, the tip moves to z = 5.
	TipLocation -= Normal * ((Normal | TipLocation) - (Normal | ComponentLocation));
}

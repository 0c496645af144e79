/*
 * Steps the jiggle simulation with hand-built frames and compares the tip it stores and the
 * rotation it returns with values worked out separately. A fixture holds the scene, tuning and
 * simulation; each test sets the tip, the tuning or the parent transform and then calls Step. Step
 * carries state from call to call, so a test that steps again puts the tip back first unless it
 * wants the history. The expected values apply outside pushes first, then the spring, then the
 * angle limit.
 */
#include "Jiggle/HV_JiggleSimulation.h"
#include "SceneInterface.h"
#include "SceneTestHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
constexpr float Frame60 = 1.f / 60.f;

/** A jiggle at the origin under a still parent at the origin, bone along -Y, tip resting at (0, -10, 0). */
class JiggleSimulationTest : public testing::Test
{
protected:
	JiggleSimulationTest()
	{
		Simulation.TipLocation = Simulation.PrevTipLocation = FVector(0.f, -10.f, 0.f);
		Simulation.PrevDeltaSeconds = Frame60;
	}

	// Parent and component get the same unrotated transform, so ParentLocation moves both
	// together. The frame points at the fixture's Scene, so wind must be set there before the
	// step.
	FHV_JiggleFrame MakeFrame(const FVector& ParentLocation = FVector::ZeroVector, float DeltaSeconds = Frame60) const
	{
		FHV_JiggleFrame Frame;
		Frame.ParentWorld = FTransform(ParentLocation);
		Frame.ComponentWorld = FTransform(ParentLocation);
		Frame.DeltaSeconds = DeltaSeconds;
		Frame.Scene = &Scene;
		return Frame;
	}

	/** Places the tip (and its previous position, so it has no velocity) at Tip. */
	void HoldTipAt(const FVector& Tip) { Simulation.TipLocation = Simulation.PrevTipLocation = Tip; }

	/** The bone's direction under Rotation. */
	static FVector BoneDirection(const FQuat& Rotation) { return Rotation.RotateVector(FVector(0.f, -1.f, 0.f)); }

	// The | operator is the dot product. Both inputs are normalised, so only direction counts; a
	// zero vector stays zero and gives 90 degrees.
	static float DegreesBetween(const FVector& A, const FVector& B)
	{
		return FMath::RadiansToDegrees(FMath::Acos(A.GetSafeNormal() | B.GetSafeNormal()));
	}

	FSceneInterface Scene;
	FHV_JiggleTuning Tuning;
	FHV_JiggleSimulation Simulation;
};

TEST_F(JiggleSimulationTest, TheSpringPullsFivePercentOfTheWayBackPerSixtiethAndKeepsTheBoneLength)
{
	HoldTipAt(FVector(10.f, 0.f, 0.f));
	const TOptional<FQuat> Rotation = Simulation.Step(MakeFrame(), Tuning);
	ASSERT_TRUE(Rotation.IsSet());
	// (10, 0, 0) + ((0, -10, 0) - (10, 0, 0)) x 0.05, then put back at length 10.
	const FVector Expected = FVector(9.5f, -0.5f, 0.f).GetSafeNormal();
	EXPECT_TRUE(Simulation.TipLocation.Equals(Expected * 10.f, 1e-4f))
		<< TCHAR_TO_UTF8(*Simulation.TipLocation.ToString());
	EXPECT_TRUE(BoneDirection(Rotation.GetValue()).Equals(Expected, 1e-5f));

	// Left alone it settles along the rest direction.
	float PreviousAngle = DegreesBetween(Simulation.TipLocation, FVector(0.f, -1.f, 0.f));
	for (int32 Tick = 0; Tick < 600; ++Tick)
	{
		Simulation.Step(MakeFrame(), Tuning);
	}
	const float Settled = DegreesBetween(Simulation.TipLocation, FVector(0.f, -1.f, 0.f));
	EXPECT_LT(Settled, 0.5f);
	EXPECT_LT(Settled, PreviousAngle);
	EXPECT_NEAR(Simulation.TipLocation.Size(), 10.f, 1e-3f);
}

TEST_F(JiggleSimulationTest, GravityDropsTheTipByHalfGTimesTheFrameSquaredBeforeTheSpring)
{
	Tuning.Gravity = FVector(0.f, 0.f, -980.f);
	const TOptional<FQuat> Rotation = Simulation.Step(MakeFrame(), Tuning);
	ASSERT_TRUE(Rotation.IsSet());
	// Half of 980 over 3600 is a fall of about 0.136; the spring takes 5 % of it back, leaving
	// about 0.129.
	const float Drop = 980.f * 0.5f * Frame60 * Frame60 * 0.95f;
	const FVector Expected = FVector(0.f, -10.f, -Drop).GetSafeNormal();
	EXPECT_TRUE(BoneDirection(Rotation.GetValue()).Equals(Expected, 1e-5f));
	EXPECT_TRUE(Simulation.TipLocation.Equals(Expected * 10.f, 1e-4f));
}

TEST_F(JiggleSimulationTest, WindPushesAlongItsDirectionTimesSpeedScaleGustAndFramerate)
{
	SceneTestHooks::SetDirectionalWind(Scene, FVector(1.f, 0.f, 0.f), 0.5f, 0.f, 0.f);
	Tuning.bEnableWind = true;
	Tuning.WindScale = 2.f;
	// Step draws its gust from std::rand, so the test seeds, takes the first draw itself, then
	// seeds again with the same number to make Step draw the same value. This holds only while the
	// gust is Step's first draw.
	std::srand(1234);
	const float Gust = float(std::rand() & 0x7FFF) / 32767.f * 2.f;
	std::srand(1234);
	ASSERT_TRUE(Simulation.Step(MakeFrame(), Tuning).IsSet());
	// Velocity 0.5 x 2 x gust x 60 for 1/60 s, then the spring keeps 95 % of the push.
	const FVector Expected = FVector(Gust * 0.95f, -10.f, 0.f).GetSafeNormal() * 10.f;
	EXPECT_TRUE(Simulation.TipLocation.Equals(Expected, 1e-4f)) << TCHAR_TO_UTF8(*Simulation.TipLocation.ToString());

	Tuning.bEnableWind = false;
	HoldTipAt(FVector(0.f, -10.f, 0.f));
	Simulation.Step(MakeFrame(), Tuning);
	EXPECT_TRUE(Simulation.TipLocation.Equals(FVector(0.f, -10.f, 0.f), 1e-4f));
}

struct FMoveCase
{
	float ParentMove;
	bool bFollowed;
};

class JiggleMovement : public JiggleSimulationTest, public testing::WithParamInterface<FMoveCase>
{
};

TEST_P(JiggleMovement, TheTipLagsBehindAMovingParentUnlessTheMoveIsATeleport)
{
	const FMoveCase& Case = GetParam();
	const TOptional<FQuat> Rotation = Simulation.Step(MakeFrame(FVector(Case.ParentMove, 0.f, 0.f)), Tuning);
	ASSERT_TRUE(Rotation.IsSet());
	// The offset points from the new rest location back to the old one, so it opposes the move.
	const FVector Offset = Case.bFollowed ? FVector(-Case.ParentMove, 0.f, 0.f) : FVector::ZeroVector;
	EXPECT_TRUE(Simulation.MoveOffset.Equals(Offset, 1e-5f));

	// Tip (0, -10, 0) + offset x 0.05 x frames, then 5 % of the way to the moved rest tip.
	const float Frames = Frame60 * 59.999996f;
	const FVector Lagged = FVector(0.f, -10.f, 0.f) + Offset * 0.05f * Frames;
	// With a move of 5 the lagged X is -0.25 and the spring brings it to 0.0125, so the direction
	// from the parent is (-4.9875, -10, 0). With a move of 50 the offset is zero and only the
	// spring acts: X becomes 2.5, or -47.5 from the parent.
	const FVector Sprung =
		Lagged + (FVector(Case.ParentMove, -10.f, 0.f) - Lagged) * (1.f - FMath::Pow(0.95f, Frame60 * 60.f));
	const FVector Expected = (Sprung - FVector(Case.ParentMove, 0.f, 0.f)).GetSafeNormal();
	EXPECT_TRUE(BoneDirection(Rotation.GetValue()).Equals(Expected, 1e-5f))
		<< TCHAR_TO_UTF8(*BoneDirection(Rotation.GetValue()).ToString());
	EXPECT_EQ(Simulation.PrevRestLocation, FVector(Case.ParentMove, 0.f, 0.f));
}

// The cases at 9.9 and 10.1 bracket the default teleport distance. Test names cannot hold a
// decimal point, so the move is multiplied by ten and cut to an integer: 5 becomes Move50.
INSTANTIATE_TEST_SUITE_P(Moves, JiggleMovement,
						 testing::Values(FMoveCase{5.f, true}, FMoveCase{9.9f, true}, FMoveCase{10.1f, false},
										 FMoveCase{50.f, false}),
						 [](const testing::TestParamInfo<FMoveCase>& Info)
						 { return "Move" + std::to_string(int(Info.param.ParentMove * 10.f)); });

TEST_F(JiggleSimulationTest, TheAngleLimitTurnsBackByTheLiteralRotationOfAnUnnormalisedAxis)
{
	Tuning.PhysicsSettings.LimitAngle = 30.f;
	HoldTipAt(FVector(10.f, 0.f, 0.f));
	const TOptional<FQuat> Rotation = Simulation.Step(MakeFrame(), Tuning);
	ASSERT_TRUE(Rotation.IsSet());
	// After the spring the tip is theta off its rest direction; rotating by the
	// excess about an axis of length sin(theta) turns it by atan(sin(theta) tan(excess)).
	const float Theta = DegreesBetween(FVector(9.5f, -0.5f, 0.f), FVector(0.f, -1.f, 0.f));
	const float Over = Theta - 30.f;
	// Theta is about 86.99 degrees and the excess about 56.99; the turn comes to about 56.95,
	// which leaves the bone near 30.04 degrees.
	const float Expected = Theta - FMath::RadiansToDegrees(FMath::Atan(FMath::Sin(FMath::DegreesToRadians(Theta)) *
																	   FMath::Tan(FMath::DegreesToRadians(Over))));
	const float Angle = DegreesBetween(BoneDirection(Rotation.GetValue()), FVector(0.f, -1.f, 0.f));
	EXPECT_NEAR(Angle, Expected, 1e-2f);
	EXPECT_GT(FMath::Abs(Angle - 30.f), 0.02f) << "not the exact limit";
	EXPECT_NEAR(Simulation.TipLocation.Size(), 10.f, 1e-3f);

	// A limit of zero means no limit, so the same start ends at the full Theta.
	Tuning.PhysicsSettings.LimitAngle = 0.f;
	HoldTipAt(FVector(10.f, 0.f, 0.f));
	EXPECT_NEAR(DegreesBetween(BoneDirection(Simulation.Step(MakeFrame(), Tuning).GetValue()), FVector(0.f, -1.f, 0.f)),
				Theta, 1e-2f);
}

TEST_F(JiggleSimulationTest, APlanarConstraintKeepsTheTipInTheRestPlane)
{
	// The rest plane is Z = 0, so the tip's height of 6 must vanish. Unconstrained, the spring
	// leaves 5.7 of it, a direction Z of about 0.55.
	Tuning.PlanarConstraint = EVQ_PlanarConstraint::Z;
	HoldTipAt(FVector(3.f, -8.f, 6.f));
	const FVector Constrained = BoneDirection(Simulation.Step(MakeFrame(), Tuning).GetValue());
	EXPECT_NEAR(Constrained.Z, 0.f, 1e-5f);
	EXPECT_NEAR(Simulation.TipLocation.Z, 0.f, 1e-4f);

	Tuning.PlanarConstraint = EVQ_PlanarConstraint::None;
	HoldTipAt(FVector(3.f, -8.f, 6.f));
	EXPECT_GT(BoneDirection(Simulation.Step(MakeFrame(), Tuning).GetValue()).Z, 0.1f);
}

TEST_F(JiggleSimulationTest, AZeroLengthFrameOnlyRecordsTheRestTransform)
{
	HoldTipAt(FVector(10.f, 0.f, 0.f));
	FHV_JiggleFrame Frame = MakeFrame(FVector(3.f, 0.f, 0.f), 0.f);
	Frame.ParentWorld.SetRotation(FQuat(FVector(0.f, 0.f, 1.f), 0.5f));
	EXPECT_FALSE(Simulation.Step(Frame, Tuning).IsSet());
	EXPECT_EQ(Simulation.TipLocation, FVector(10.f, 0.f, 0.f));
	EXPECT_EQ(Simulation.PrevTipLocation, FVector(10.f, 0.f, 0.f));
	EXPECT_EQ(Simulation.PrevRestLocation, FVector(3.f, 0.f, 0.f));
	EXPECT_TRUE(Simulation.PrevRestRotation.Equals(Frame.ParentWorld.GetRotation()));
	// The zero is not stored: the last real frame time stays for the next step.
	EXPECT_EQ(Simulation.PrevDeltaSeconds, Frame60);
}

TEST_F(JiggleSimulationTest, AVanishedScaleZeroesGravityAndTheRestPoseFollowsTheParentTurn)
{
	Tuning.Gravity = FVector(0.f, 0.f, -980.f);
	FHV_JiggleFrame Frame = MakeFrame();
	// Gravity acts along Z, the axis whose scale is zero. At full scale the same pull would tilt
	// the direction by about 0.013, far beyond the tolerance.
	Frame.ParentWorld.SetScale3D(FVector(1.f, 1.f, 0.f));
	EXPECT_TRUE(BoneDirection(Simulation.Step(Frame, Tuning).GetValue()).Equals(FVector(0.f, -1.f, 0.f), 1e-5f));

	// A parent turned a quarter about Z points the rest bone along +X.
	Tuning.Gravity = FVector::ZeroVector;
	FHV_JiggleFrame Turned = MakeFrame();
	Turned.ParentWorld.SetRotation(FQuat(FVector(0.f, 0.f, 1.f), HALF_PI));
	Turned.ComponentWorld.SetRotation(Turned.ParentWorld.GetRotation());
	HoldTipAt(FVector(10.f, 0.f, 0.f));
	// The previous rotation gets the same quarter turn, so the step sees no change of rest pose
	// and the tip, already at the turned rest location, must stay there.
	Simulation.PrevRestRotation = Turned.ParentWorld.GetRotation();
	Simulation.Step(Turned, Tuning);
	EXPECT_TRUE(Simulation.PoseTipLocation.Equals(FVector(10.f, 0.f, 0.f), 1e-4f));
	EXPECT_TRUE(Simulation.TipLocation.Equals(FVector(10.f, 0.f, 0.f), 1e-4f));
}
} // namespace

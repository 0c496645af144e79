/*
 * Cross-checks three forms of rotation, rotators, quaternions and matrices, by converting between
 * them and comparing what they do to vectors. SameOrientation is the common judge where different
 * angles may describe one rotation, and SampleRotators feeds the tests that must hold at gimbal
 * lock and beyond a full turn as well. Table-driven suites cover angle wrapping and turning one
 * direction onto another. The other tests pin conventions that callers depend on: axis signs,
 * multiplication order, and the results for zero, parallel or singular input. The shared samples
 * are constant, so the tests can run in any order.
 */
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/QuatRotationTranslationMatrix.h"
#include "Math/RotationMatrix.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
// Two orientations are the same when they move the three axes alike.
::testing::AssertionResult SameOrientation(const FQuat& A, const FQuat& B, float Tolerance = 1.e-4f)
{
	// A rotation is linear, so agreement on the three basis vectors means agreement on every
	// vector. Looking at the images instead of the components lets Q and -Q count as equal.
	const FVector Axes[3] = {FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f)};
	for (const FVector& Axis : Axes)
	{
		const FVector RA = A.RotateVector(Axis);
		const FVector RB = B.RotateVector(Axis);
		if (!RA.Equals(RB, Tolerance))
		{
			// The first axis that disagrees ends the check. The message carries both images, so a
			// failing EXPECT_TRUE shows which way the two rotations differ.
			return ::testing::AssertionFailure()
				   << "axis (" << Axis.X << "," << Axis.Y << "," << Axis.Z << ") goes to (" << RA.X << "," << RA.Y
				   << "," << RA.Z << ") vs (" << RB.X << "," << RB.Y << "," << RB.Z << ")";
		}
	}
	return ::testing::AssertionSuccess();
}

// A spread of rotators, including the gimbal-lock pitches and angles past 180.
const FRotator SampleRotators[] = {
	FRotator(0.f, 0.f, 0.f),	 FRotator(0.f, 90.f, 0.f),	 FRotator(30.f, 0.f, 0.f),
	FRotator(0.f, 0.f, 45.f),	 FRotator(10.f, 20.f, 30.f), FRotator(-60.f, 135.f, -170.f),
	FRotator(89.f, -45.f, 12.f), FRotator(90.f, 30.f, 0.f),	 FRotator(-90.f, -120.f, 0.f),
	FRotator(90.f, 10.f, 40.f),	 FRotator(-90.f, 0.f, 25.f), FRotator(45.f, 400.f, -350.f),
};

// One angle with its expected value in two ranges: Normalized lies in (-180, 180] and Clamped in
// [0, 360). For example, -90 stays -90 in the first and becomes 270 in the second.
struct FNormalizeCase
{
	float Input;
	float Normalized;
	float Clamped;
};

class RotatorNormalizeTest : public testing::TestWithParam<FNormalizeCase>
{
};

TEST_P(RotatorNormalizeTest, AxisWindsIntoTheHalfOpenRanges)
{
	const FNormalizeCase& Case = GetParam();
	EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(Case.Input), Case.Normalized) << Case.Input;
	EXPECT_FLOAT_EQ(FRotator::ClampAxis(Case.Input), Case.Clamped) << Case.Input;
	// The same angle goes into all three components, so a component that was left unwrapped, or
	// wrapped by another rule than NormalizeAxis, would show up.
	const FRotator Normalized = FRotator(Case.Input, Case.Input, Case.Input).GetNormalized();
	EXPECT_FLOAT_EQ(Normalized.Pitch, Case.Normalized);
	EXPECT_FLOAT_EQ(Normalized.Yaw, Case.Normalized);
	EXPECT_FLOAT_EQ(Normalized.Roll, Case.Normalized);
}

// The rows sit on the seams of the ranges. Both 180 and -180 must give 180, since only the upper
// end belongs to the normalized range, while 181 wraps to -179. The row -1e-6 tests rounding:
// adding 360 to it gives exactly 360 in float, which is outside [0, 360), so 0 is expected.
INSTANTIATE_TEST_SUITE_P(Table, RotatorNormalizeTest,
						 testing::Values(FNormalizeCase{0.f, 0.f, 0.f}, FNormalizeCase{180.f, 180.f, 180.f},
										 FNormalizeCase{-180.f, 180.f, 180.f}, FNormalizeCase{181.f, -179.f, 181.f},
										 FNormalizeCase{-181.f, 179.f, 179.f}, FNormalizeCase{360.f, 0.f, 0.f},
										 FNormalizeCase{540.f, 180.f, 180.f}, FNormalizeCase{-720.f, 0.f, 0.f},
										 FNormalizeCase{725.f, 5.f, 5.f}, FNormalizeCase{-90.f, -90.f, 270.f},
										 FNormalizeCase{-1.e-6f, 0.f, 0.f}),
						 [](const testing::TestParamInfo<FNormalizeCase>& Info)
						 { return UE::TestParamNames::FromNumber(Info.param.Input); });

TEST(RotatorTest, ArithmeticEqualsAndEuler)
{
	const FRotator A(10.f, 20.f, 30.f);
	// Exact comparison works here because these small whole numbers, and their halves and doubles,
	// have exact float values.
	EXPECT_EQ(A + FRotator(1.f, 2.f, 3.f), FRotator(11.f, 22.f, 33.f));
	EXPECT_EQ(A - FRotator(1.f, 2.f, 3.f), FRotator(9.f, 18.f, 27.f));
	EXPECT_EQ(A * 2.f, FRotator(20.f, 40.f, 60.f));
	EXPECT_EQ(0.5f * A, FRotator(5.f, 10.f, 15.f));
	// Equals works modulo full turns, so 360 matches 0 and -180 matches 180. The next check shows
	// that operator== compares the raw components and keeps 360 and 0 apart.
	EXPECT_TRUE(FRotator(0.f, 360.f, -180.f).Equals(FRotator(0.f, 0.f, 180.f)));
	EXPECT_FALSE(FRotator(0.f, 360.f, 0.f) == FRotator::ZeroRotator);
	// Floats near 360 are about 3e-5 apart, so this literal is stored as 360. The check therefore
	// needs IsNearlyZero to wrap the angle before comparing it with zero.
	EXPECT_TRUE(FRotator(0.f, 359.99999f, 0.f).IsNearlyZero());
	// The constructor takes pitch, yaw, roll, but the Euler vector holds roll in X, pitch in Y and
	// yaw in Z. So (10, 20, 30) becomes (30, 10, 20), and MakeFromEuler has to undo that
	// reordering.
	EXPECT_EQ(A.Euler(), FVector(30.f, 10.f, 20.f));
	EXPECT_EQ(FRotator::MakeFromEuler(A.Euler()), A);
	EXPECT_EQ(FRotator(-90.f, 0.f, 0.f).Clamp(), FRotator(270.f, 0.f, 0.f));
}

TEST(RotatorTest, VectorFollowsPitchAndYawConventions)
{
	// Vector() is the direction in which the rotated X axis points: yaw 90 swings it to +Y and
	// pitch 90 lifts it to +Z.
	EXPECT_TRUE(FRotator(0.f, 90.f, 0.f).Vector().Equals(FVector(0.f, 1.f, 0.f), 1.e-7f));
	EXPECT_TRUE(FRotator(90.f, 0.f, 0.f).Vector().Equals(FVector(0.f, 0.f, 1.f), 1.e-7f));
	// Roll spins about the forward axis itself, so no roll angle can move this vector.
	EXPECT_TRUE(FRotator(0.f, 0.f, 77.f).Vector().Equals(FVector(1.f, 0.f, 0.f), 1.e-7f));
	// Pitch applies before yaw: 45 degrees lifts X to (0.707, 0, 0.707), then the half turn in yaw
	// flips only the horizontal part, giving (-0.707, 0, 0.707).
	EXPECT_TRUE(FRotator(45.f, 180.f, 0.f).Vector().Equals(FVector(-std::sqrt(0.5f), 0.f, std::sqrt(0.5f)), 1.e-6f));
	// Positive roll turns the right axis down.
	EXPECT_TRUE(FRotator(0.f, 0.f, 90.f).RotateVector(FVector(0.f, 1.f, 0.f)).Equals(FVector(0.f, 0.f, -1.f), 1.e-6f));
	EXPECT_TRUE(FRotator(0.f, 90.f, 0.f).RotateVector(FVector(1.f, 0.f, 0.f)).Equals(FVector(0.f, 1.f, 0.f), 1.e-6f));
}

TEST(RotatorTest, MatrixQuaternionAndRotateVectorAgree)
{
	// Three different non-zero components with mixed signs, so a swapped or mirrored axis changes
	// the result.
	const FVector Probe(3.f, -2.f, 5.f);
	for (const FRotator& Rot : SampleRotators)
	{
		const FVector ByRotator = Rot.RotateVector(Probe);
		// The quaternion result is the reference for the other three routes. If one comparison
		// fails alone, the fault lies in that route; if all three fail, look at the quaternion
		// conversion first.
		const FVector ByQuat = Rot.Quaternion().RotateVector(Probe);
		const FVector ByMatrix = FRotationMatrix(Rot).TransformVector(Probe).ToVector();
		const FVector ByQuatMatrix = FQuatRotationMatrix(Rot.Quaternion()).TransformVector(Probe).ToVector();
		EXPECT_TRUE(ByRotator.Equals(ByQuat, 1.e-4f)) << Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
		EXPECT_TRUE(ByMatrix.Equals(ByQuat, 1.e-4f)) << Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
		EXPECT_TRUE(ByQuatMatrix.Equals(ByQuat, 1.e-4f)) << Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
		// Each inverse gets the output of its own forward rotation, so this checks that the pair
		// cancels, independently of the other forms.
		EXPECT_TRUE(Rot.UnrotateVector(ByRotator).Equals(Probe, 1.e-4f));
		EXPECT_TRUE(Rot.Quaternion().UnrotateVector(ByQuat).Equals(Probe, 1.e-4f));
		EXPECT_TRUE(Rot.Vector().Equals(Rot.Quaternion().GetAxisX(), 1.e-5f));
		EXPECT_TRUE(SameOrientation(FQuat(FRotationMatrix(Rot)), Rot.Quaternion()));
		// Negating the three angles does not invert a rotator in general, because the order of the
		// turns must be reversed too. The angles of the inverse are thus hard to predict, and only
		// the orientation is compared.
		EXPECT_TRUE(SameOrientation(Rot.GetInverse().Quaternion(), Rot.Quaternion().Inverse()));
	}
}

TEST(QuatRotatorTest, RoundTripsKeepTheOrientation)
{
	for (const FRotator& Rot : SampleRotators)
	{
		const FQuat Q = Rot.Quaternion();
		// The angles themselves may differ from the input: a yaw of 400 cannot be told from 40
		// once it is a quaternion, and at pitch 90 yaw and roll merge into one turn. Only the
		// orientation has to survive.
		const FRotator Back = Q.Rotator();
		EXPECT_TRUE(SameOrientation(Back.Quaternion(), Q)) << Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
		EXPECT_TRUE(SameOrientation(FRotationMatrix(Rot).Rotator().Quaternion(), Q))
			<< Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
		// Pitch beyond a right angle is expressed by changing yaw and roll instead, so the
		// returned pitch stays within [-90, 90].
		EXPECT_GE(Back.Pitch, -90.f);
		EXPECT_LE(Back.Pitch, 90.f);
	}
}

TEST(QuatRotatorTest, OrdinaryRotatorsComeBackUnchanged)
{
	// These pitches lie strictly inside +-90 and the other angles are already normalized, so just
	// one set of angles describes each orientation. Pitch 89 is close to gimbal lock but must not
	// be snapped to 90. Yaw 180 is on the seam, where Equals would also accept -180.
	const FRotator Cases[] = {FRotator(10.f, 20.f, 30.f), FRotator(-60.f, 135.f, -170.f), FRotator(89.f, -45.f, 12.f),
							  FRotator(0.f, 180.f, 0.f)};
	for (const FRotator& Rot : Cases)
	{
		EXPECT_TRUE(Rot.Quaternion().Rotator().Equals(Rot, 1.e-3f)) << Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
		EXPECT_TRUE(FRotationMatrix(Rot).Rotator().Equals(Rot, 1.e-3f))
			<< Rot.Pitch << " " << Rot.Yaw << " " << Rot.Roll;
	}
}

TEST(QuatRotatorTest, YawNinetyStaysExactlyNinety)
{
	const FRotator Back = FRotator(0.f, 90.f, 0.f).Quaternion().Rotator();
	// Exact equality is intended: a right-angle yaw must not come back with rounding residue such
	// as 89.99999, nor leak any into pitch or roll.
	EXPECT_EQ(Back.Yaw, 90.f);
	EXPECT_EQ(Back.Pitch, 0.f);
	EXPECT_EQ(Back.Roll, 0.f);
	EXPECT_EQ(FRotator(0.f, -90.f, 0.f).Quaternion().Rotator().Yaw, -90.f);
	EXPECT_EQ(FRotationMatrix(FRotator(0.f, 90.f, 0.f)).Rotator().Yaw, 90.f);
}

TEST(QuatRotatorTest, GimbalLockGivesExactPitchAndPutsTheTurnInYaw)
{
	// Input and the angles expected after a trip through a quaternion. At pitch +-90 yaw and roll
	// turn about the same line, so the conversion reports roll 0 and the combined turn as yaw: 50
	// - 20 = 30 at +90, and 10 + 25 = 35 at -90.
	struct FCase
	{
		FRotator Input;
		FRotator Expected;
	};
	const FCase Cases[] = {
		{FRotator(90.f, 30.f, 0.f), FRotator(90.f, 30.f, 0.f)},
		{FRotator(-90.f, -120.f, 0.f), FRotator(-90.f, -120.f, 0.f)},
		// At +90 only yaw - roll matters; at -90 only yaw + roll.
		{FRotator(90.f, 50.f, 20.f), FRotator(90.f, 30.f, 0.f)},
		{FRotator(-90.f, 10.f, 25.f), FRotator(-90.f, 35.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		const FRotator Back = Case.Input.Quaternion().Rotator();
		// Pitch is compared exactly because it is snapped to +-90 here. Yaw is still computed, so
		// the full comparison below allows a small error.
		EXPECT_EQ(Back.Pitch, Case.Expected.Pitch);
		EXPECT_TRUE(Back.Equals(Case.Expected, 1.e-3f)) << Back.Pitch << " " << Back.Yaw << " " << Back.Roll;
		EXPECT_TRUE(SameOrientation(Back.Quaternion(), Case.Input.Quaternion()));
	}
	// Just inside the threshold band (0.4999995) the pitch snaps to 90 but yaw and roll keep
	// the orientation.
	const FQuat NearlyUp = FRotator(89.97f, 40.f, 10.f).Quaternion();
	const FRotator NearlyBack = NearlyUp.Rotator();
	EXPECT_EQ(NearlyBack.Pitch, 90.f);
	// Snapping from 89.97 to 90 tilts the result by 0.03 degrees, about 5e-4 radians. That is more
	// than the default tolerance of 1e-4, hence the wider one.
	EXPECT_TRUE(SameOrientation(NearlyBack.Quaternion(), NearlyUp, 1.e-3f));
}

TEST(QuatTest, DefaultIsIdentityAndProductAppliesTheRightOperandFirst)
{
	EXPECT_EQ(FQuat(), FQuat::Identity);
	// Zero initialization clears W as well, so the result is not a rotation and differs from the
	// identity, whose W is 1.
	EXPECT_EQ(FQuat(ForceInitToZero), FQuat(0.f, 0.f, 0.f, 0.f));
	// The axis-angle constructor takes radians, unlike the rotators, which use degrees.
	const FQuat Yaw90(FVector(0.f, 0.f, 1.f), HALF_PI);
	// A positive angle about +X takes Y to +Z, whereas positive rotator roll takes Y to -Z. This
	// quaternion therefore matches a rotator with roll -90, not +90.
	const FQuat Roll90(FVector(1.f, 0.f, 0.f), HALF_PI);
	const FVector V(0.f, 1.f, 0.f);
	// Roll first (Y -> Z), then yaw leaves Z alone.
	EXPECT_TRUE((Yaw90 * Roll90).RotateVector(V).Equals(Yaw90.RotateVector(Roll90.RotateVector(V)), 1.e-6f));
	EXPECT_TRUE((Yaw90 * Roll90).RotateVector(V).Equals(FVector(0.f, 0.f, 1.f), 1.e-6f));
	// With the operands swapped the yaw comes first and takes Y to -X, which the roll about X then
	// leaves alone. The two products differ, so operand order matters.
	EXPECT_TRUE((Roll90 * Yaw90).RotateVector(V).Equals(FVector(-1.f, 0.f, 0.f), 1.e-6f));
	EXPECT_TRUE((Yaw90 * Yaw90.Inverse()).IsIdentity(1.e-6f));
	EXPECT_TRUE((Yaw90 * FVector(1.f, 0.f, 0.f)).Equals(FVector(0.f, 1.f, 0.f), 1.e-6f));
}

TEST(QuatTest, EqualsTreatsTheNegatedQuaternionAsTheSameRotation)
{
	const FQuat Q = FRotator(10.f, 20.f, 30.f).Quaternion();
	// Equals accepts either sign because both quaternions rotate alike, while operator== compares
	// components and rejects the negated one.
	EXPECT_TRUE(Q.Equals(-Q));
	EXPECT_FALSE(Q == -Q);
	// One degree of roll moves the quaternion by about 0.009, so the default tolerance of Equals
	// must be tighter than that.
	EXPECT_FALSE(Q.Equals(FRotator(10.f, 20.f, 31.f).Quaternion()));
}

TEST(QuatTest, NormalizeAxesAngleAndDistance)
{
	FQuat Q(0.f, 0.f, 2.f, 2.f);
	Q.Normalize();
	EXPECT_NEAR(Q.Size(), 1.f, 1.e-6f);
	// Too short to carry a direction: Normalize gives the identity instead of scaling it up to (0,
	// 0, 1, 0), which would be a half turn about Z.
	FQuat Tiny(0.f, 0.f, 1.e-5f, 0.f);
	Tiny.Normalize();
	EXPECT_EQ(Tiny, FQuat::Identity);
	const FQuat Yaw90(FVector(0.f, 0.f, 1.f), HALF_PI);
	// Each axis getter returns where that basis vector lands: the quarter turn takes X to +Y and Y
	// to -X, and leaves Z in place.
	EXPECT_TRUE(Yaw90.GetAxisX().Equals(FVector(0.f, 1.f, 0.f), 1.e-6f));
	EXPECT_TRUE(Yaw90.GetAxisY().Equals(FVector(-1.f, 0.f, 0.f), 1.e-6f));
	EXPECT_TRUE(Yaw90.GetAxisZ().Equals(FVector(0.f, 0.f, 1.f), 1.e-6f));
	EXPECT_NEAR(Yaw90.GetAngle(), HALF_PI, 1.e-6f);
	EXPECT_TRUE(Yaw90.GetRotationAxis().Equals(FVector(0.f, 0.f, 1.f), 1.e-6f));
	EXPECT_NEAR(Yaw90.AngularDistance(FQuat::Identity), HALF_PI, 1.e-5f);
	// The negated quaternion is the same rotation, so the distance is 0. The tolerance is loose
	// because the arc cosine is steep near 1: an error of 1e-7 in the cosine already gives about
	// 4.5e-4 radians.
	EXPECT_NEAR(Yaw90.AngularDistance(-Yaw90), 0.f, 1.e-3f);
	EXPECT_TRUE(SameOrientation(FQuat::MakeFromEuler(FVector(0.f, 0.f, 90.f)), Yaw90));
	EXPECT_TRUE(FQuat::MakeFromEuler(FVector(30.f, 20.f, 10.f)).Euler().Equals(FVector(30.f, 20.f, 10.f), 1.e-3f));
}

// A pair of directions to be turned one onto the other. Their lengths are free as long as they are
// not zero, and Name labels the case in the test name and in failure messages.
struct FBetweenCase
{
	const char* Name;
	FVector A;
	FVector B;
};

class QuatFindBetweenTest : public testing::TestWithParam<FBetweenCase>
{
};

TEST_P(QuatFindBetweenTest, TurnsTheFirstDirectionOntoTheSecond)
{
	const FBetweenCase& Case = GetParam();
	const FQuat Q = FQuat::FindBetweenVectors(Case.A, Case.B);
	EXPECT_NEAR(Q.Size(), 1.f, 1.e-5f) << Case.Name;
	// A rotation cannot change length, so the comparison uses the unit directions of both inputs.
	EXPECT_TRUE(Q.RotateVector(Case.A.GetSafeNormal()).Equals(Case.B.GetSafeNormal(), 1.e-5f)) << Case.Name;
	// FindBetweenNormals expects unit vectors, so the inputs are normalized before the call.
	// FindBetweenVectors above gets the raw lengths, such as 5 and 0.25.
	const FQuat N = FQuat::FindBetweenNormals(Case.A.GetSafeNormal(), Case.B.GetSafeNormal());
	EXPECT_TRUE(N.RotateVector(Case.A.GetSafeNormal()).Equals(Case.B.GetSafeNormal(), 1.e-5f)) << Case.Name;
}

// The opposite pairs are the hard rows: their cross product is zero, so it gives no turning axis
// and another one must be chosen. Using x, z and an oblique direction catches a fallback axis that
// happens to be parallel to the input.
INSTANTIATE_TEST_SUITE_P(
	Table, QuatFindBetweenTest,
	testing::Values(FBetweenCase{"quarter turn, long inputs", FVector(5.f, 0.f, 0.f), FVector(0.f, 0.f, 0.25f)},
					FBetweenCase{"same direction", FVector(1.f, 2.f, 3.f), FVector(2.f, 4.f, 6.f)},
					FBetweenCase{"opposite along x", FVector(3.f, 0.f, 0.f), FVector(-7.f, 0.f, 0.f)},
					FBetweenCase{"opposite along z", FVector(0.f, 0.f, 2.f), FVector(0.f, 0.f, -1.f)},
					FBetweenCase{"opposite oblique", FVector(1.f, -2.f, 0.5f), FVector(-2.f, 4.f, -1.f)},
					FBetweenCase{"arbitrary", FVector(0.3f, -4.f, 2.f), FVector(-1.f, 0.5f, 9.f)}),
	UE::TestParamNames::NamedBy(&FBetweenCase::Name));

TEST(QuatFindBetweenTest, HalfTurnIsAboutAPerpendicularAxisAndZeroGivesIdentity)
{
	const FQuat Q = FQuat::FindBetweenVectors(FVector(2.f, 0.f, 0.f), FVector(-1.f, 0.f, 0.f));
	// W is the cosine of half the angle, so a 180-degree turn gives cos 90 = 0. Which
	// perpendicular axis is chosen is left open; the next check only requires its dot product with
	// X to be 0.
	EXPECT_NEAR(Q.W, 0.f, 1.e-6f);
	EXPECT_NEAR(Q.GetRotationAxis() | FVector(1.f, 0.f, 0.f), 0.f, 1.e-6f);
	// A zero vector has no direction to turn from or to, and either position must give exactly the
	// identity.
	EXPECT_EQ(FQuat::FindBetweenVectors(FVector::ZeroVector, FVector(1.f, 0.f, 0.f)), FQuat::Identity);
	EXPECT_EQ(FQuat::FindBetweenVectors(FVector(1.f, 0.f, 0.f), FVector::ZeroVector), FQuat::Identity);
}

TEST(QuatSlerpTest, EndsMidpointAndShortestArc)
{
	const FQuat A = FQuat::Identity;
	const FQuat B(FVector(0.f, 0.f, 1.f), HALF_PI);
	EXPECT_TRUE(FQuat::Slerp(A, B, 0.f).Equals(A, 1.e-6f));
	EXPECT_TRUE(FQuat::Slerp(A, B, 1.f).Equals(B, 1.e-6f));
	EXPECT_TRUE(SameOrientation(FQuat::Slerp(A, B, 0.5f), FQuat(FVector(0.f, 0.f, 1.f), HALF_PI / 2.f), 1.e-5f));
	// -B is the same rotation; slerp must still take the 45-degree path, not the long way.
	EXPECT_TRUE(SameOrientation(FQuat::Slerp(A, -B, 0.5f), FQuat(FVector(0.f, 0.f, 1.f), HALF_PI / 2.f), 1.e-5f));
	// With equal ends the angle between them is 0, and the usual slerp weights would divide by its
	// sine. The result must still be B.
	EXPECT_TRUE(SameOrientation(FQuat::Slerp(B, B, 0.3f), B));
}

TEST(RotationMatrixTest, MakeFromXKeepsTheDirectionAndStaysLevel)
{
	const FMatrix M = FRotationMatrix::MakeFromX(FVector(3.f, 3.f, 0.f));
	EXPECT_TRUE(M.GetScaledAxis(EAxis::X).Equals(FVector(std::sqrt(0.5f), std::sqrt(0.5f), 0.f), 1.e-6f));
	// Level means no roll: the Y axis stays in the horizontal plane. The direction alone does not
	// fix the roll, so this is a rule of the builder.
	EXPECT_NEAR(M.GetScaledAxis(EAxis::Y).Z, 0.f, 1.e-6f);
	EXPECT_TRUE(M.Rotator().Equals(FRotator(0.f, 45.f, 0.f), 1.e-4f));
	const FRotator Look = FRotationMatrix::MakeFromX(FVector(1.f, 0.f, 1.f)).Rotator();
	EXPECT_TRUE(Look.Equals(FRotator(45.f, 0.f, 0.f), 1.e-4f));
	// Straight down is parallel to the vertical, which then cannot serve as a reference for the
	// other two axes. Only the requested X axis is checked.
	EXPECT_TRUE(
		FRotationMatrix::MakeFromX(FVector(0.f, 0.f, -4.f)).GetScaledAxis(EAxis::X).Equals(FVector(0.f, 0.f, -1.f)));
}

TEST(RotationMatrixTest, EveryBuilderGivesARightHandedOrthonormalBasis)
{
	// The two vectors are not perpendicular (their dot product is -1.9), so no rotation can
	// contain both directions. The first named axis is kept and the second only guides the
	// remaining turn.
	const FVector First(1.f, 2.f, -0.5f);
	const FVector Second(-0.3f, 0.2f, 4.f);
	const FMatrix Built[] = {FRotationMatrix::MakeFromX(First),
							 FRotationMatrix::MakeFromY(First),
							 FRotationMatrix::MakeFromZ(First),
							 FRotationMatrix::MakeFromXY(First, Second),
							 FRotationMatrix::MakeFromXZ(First, Second),
							 FRotationMatrix::MakeFromYX(First, Second),
							 FRotationMatrix::MakeFromYZ(First, Second),
							 FRotationMatrix::MakeFromZX(First, Second),
							 FRotationMatrix::MakeFromZY(First, Second),
							 FRotationMatrix::MakeFromZ(FVector(0.f, 0.f, 1.f)),
							 FRotationMatrix::MakeFromZ(FVector(2.f, 0.f, 0.f)),
							 FRotationMatrix::MakeFromY(FVector(0.f, 0.f, -1.f))};
	for (const FMatrix& M : Built)
	{
		FVector X, Y, Z;
		M.GetScaledAxes(X, Y, Z);
		EXPECT_NEAR(X.Size(), 1.f, 1.e-5f);
		EXPECT_NEAR(Y.Size(), 1.f, 1.e-5f);
		EXPECT_NEAR(X | Y, 0.f, 1.e-5f);
		// The cross product also covers Z: it proves Z has unit length, is perpendicular to X and
		// Y, and points to the right-handed side.
		EXPECT_TRUE((X ^ Y).Equals(Z, 1.e-5f));
	}
	const FVector N = First.GetSafeNormal();
	EXPECT_TRUE(FRotationMatrix::MakeFromXZ(First, Second).GetScaledAxis(EAxis::X).Equals(N, 1.e-6f));
	EXPECT_TRUE(FRotationMatrix::MakeFromYZ(First, Second).GetScaledAxis(EAxis::Y).Equals(N, 1.e-6f));
	EXPECT_TRUE(FRotationMatrix::MakeFromZX(First, Second).GetScaledAxis(EAxis::Z).Equals(N, 1.e-6f));
	// Z cannot equal Second exactly, but it must lie on the same side, so the dot product has to
	// be positive.
	EXPECT_GT(FRotationMatrix::MakeFromXZ(First, Second).GetScaledAxis(EAxis::Z) | Second, 0.f);
	EXPECT_TRUE(FRotationMatrix::MakeFromZ(FVector(0.f, 0.f, 3.f)).Equals(FMatrix::Identity, 1.e-6f));
}

TEST(RotationMatrixTest, MakeFromXZIsDefinedForDegenerateInput)
{
	// No X direction: the matrix is built from Z alone, so it is still a rotation.
	const FMatrix NoX = FRotationMatrix::MakeFromXZ(FVector::ZeroVector, FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(NoX.Equals(FMatrix::Identity, 1.e-6f));
	EXPECT_TRUE(NoX.Rotator().Equals(FRotator::ZeroRotator));
	const FMatrix NoXTilted = FRotationMatrix::MakeFromXZ(FVector::ZeroVector, FVector(0.f, 2.f, 0.f));
	EXPECT_TRUE(NoXTilted.GetScaledAxis(EAxis::Z).Equals(FVector(0.f, 1.f, 0.f), 1.e-6f));
	// A determinant of 1 rules out both a collapsed axis (0) and a mirrored basis (-1).
	EXPECT_NEAR(NoXTilted.RotDeterminant(), 1.f, 1.e-5f);
	// X parallel to Z: the hint is useless, so X alone decides.
	const FMatrix Parallel = FRotationMatrix::MakeFromXZ(FVector(0.f, 0.f, 5.f), FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(Parallel.GetScaledAxis(EAxis::X).Equals(FVector(0.f, 0.f, 1.f), 1.e-6f));
	EXPECT_NEAR(Parallel.RotDeterminant(), 1.f, 1.e-5f);
	// The cross product of parallel vectors is zero, and normalizing it without a check would
	// divide by zero and spread NaN through the matrix.
	EXPECT_FALSE(Parallel.ContainsNaN());
	EXPECT_TRUE(FRotationMatrix::MakeFromXZ(FVector::ZeroVector, FVector::ZeroVector).Equals(FMatrix::Identity));
	EXPECT_TRUE(FRotationMatrix::MakeFromX(FVector::ZeroVector).Equals(FMatrix::Identity));
}

TEST(MatrixTest, ProductAppliesTheLeftMatrixFirstAndInverseUndoes)
{
	const FMatrix Rotate = FRotationMatrix(FRotator(0.f, 90.f, 0.f));
	const FMatrix Move = FRotationTranslationMatrix(FRotator::ZeroRotator, FVector(10.f, 0.f, 0.f));
	const FVector P(1.f, 0.f, 0.f);
	// Traced: the yaw takes (1, 0, 0) to (0, 1, 0), then the move gives (10, 1, 0). In the other
	// order the move gives (11, 0, 0) and the yaw turns that into (0, 11, 0).
	EXPECT_TRUE((Rotate * Move).TransformPosition(P).ToVector().Equals(FVector(10.f, 1.f, 0.f), 1.e-5f));
	EXPECT_TRUE((Move * Rotate).TransformPosition(P).ToVector().Equals(FVector(0.f, 11.f, 0.f), 1.e-5f));
	const FMatrix Both = Rotate * Move;
	EXPECT_TRUE((Both * Both.Inverse()).Equals(FMatrix::Identity, 1.e-5f));
	EXPECT_TRUE(Both.InverseTransformPosition(FVector(10.f, 1.f, 0.f)).Equals(P, 1.e-5f));
	// TransformVector leaves out the translation, so the direction is turned but not moved by 10.
	EXPECT_TRUE(Both.TransformVector(P).ToVector().Equals(FVector(0.f, 1.f, 0.f), 1.e-5f));
	EXPECT_NEAR(Both.Determinant(), 1.f, 1.e-5f);
	FMatrix Singular(ForceInitToZero);
	// A singular matrix has no inverse; the identity comes back instead of a division by a zero
	// determinant.
	EXPECT_EQ(Singular.Inverse(), FMatrix::Identity);
	EXPECT_EQ(FMatrix(), FMatrix::Identity);
}

TEST(MatrixTest, ScaleAxesAndQuat)
{
	FMatrix M = FRotationMatrix(FRotator(10.f, 20.f, 30.f));
	// Each of the first three rows holds one axis, so multiplying the rows by 2, 3 and 4 scales X,
	// Y and Z. The rotation has to be recovered from this matrix as if the scale were not there.
	for (int32 Row = 0; Row < 3; ++Row)
	{
		for (int32 Column = 0; Column < 3; ++Column)
		{
			M.M[Row][Column] *= static_cast<float>(Row + 2);
		}
	}
	EXPECT_TRUE(M.GetScaleVector().Equals(FVector(2.f, 3.f, 4.f), 1.e-5f));
	EXPECT_TRUE(M.Rotator().Equals(FRotator(10.f, 20.f, 30.f), 1.e-3f));
	EXPECT_TRUE(SameOrientation(M.ToQuat(), FRotator(10.f, 20.f, 30.f).Quaternion()));
	EXPECT_TRUE(M.GetUnitAxis(EAxis::Y).Equals(FRotator(10.f, 20.f, 30.f).Quaternion().GetAxisY(), 1.e-5f));
	EXPECT_TRUE(M.GetTransposed().GetTransposed() == M);
	M.SetOrigin(FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(M.GetOrigin(), FVector(1.f, 2.f, 3.f));
	// RemoveTranslation returns a changed copy and leaves M alone: the next line still starts from
	// (1, 2, 3) and reaches (2, 3, 4).
	EXPECT_EQ(M.RemoveTranslation().GetOrigin(), FVector::ZeroVector);
	EXPECT_EQ(M.ConcatTranslation(FVector(1.f, 1.f, 1.f)).GetOrigin(), FVector(2.f, 3.f, 4.f));
}
} // namespace

/*
 * Checks the numeric behaviour of the vector types: normalising, products, distances, rotation,
 * clamping and projection. One table of vector, tolerance and expected result runs through
 * GetSafeNormal, and standalone tests cover the rest, sharing no state. Exact comparisons are used
 * where the arithmetic does not round or a value must come back untouched; Equals, NEAR and
 * FLOAT_EQ take over where roots or trigonometry round. Many inputs are easy triples such as
 * 3-4-5, so an expected value can be worked out by hand.
 */
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
struct FSafeNormalCase
{
	const char* Name;
	FVector Input;
	// Compared with the squared length, not the length. The custom row shows it: a vector of
	// length 0.5 is longer than 0.3, but 0.5 * 0.5 = 0.25 is below it, so the result is zero.
	float Tolerance;
	FVector Expected;
};

class VectorSafeNormalTest : public testing::TestWithParam<FSafeNormalCase>
{
};

// The rules are: a squared length of exactly 1 returns the input, one below the tolerance returns
// zero, and anything else is scaled to length 1.
TEST_P(VectorSafeNormalTest, FollowsTheThreeRules)
{
	const FSafeNormalCase& Case = GetParam();
	const FVector Result = Case.Input.GetSafeNormal(Case.Tolerance);
	EXPECT_TRUE(Result.Equals(Case.Expected, 1.e-6f))
		<< Case.Name << ": " << Result.X << ", " << Result.Y << ", " << Result.Z;
}

// The two rows around the default tolerance of 1e-8 square to 2.5e-9 for 5e-5, which gives zero,
// and to 4e-8 for 2e-4, which is normalised. A change from squared length to length would break
// both this pair and the custom row.
INSTANTIATE_TEST_SUITE_P(
	Table, VectorSafeNormalTest,
	testing::Values(FSafeNormalCase{"unit stays", FVector(0.f, 1.f, 0.f), SMALL_NUMBER, FVector(0.f, 1.f, 0.f)},
					FSafeNormalCase{"scaled", FVector(3.f, 0.f, 4.f), SMALL_NUMBER, FVector(0.6f, 0.f, 0.8f)},
					FSafeNormalCase{"zero", FVector::ZeroVector, SMALL_NUMBER, FVector::ZeroVector},
					FSafeNormalCase{"below tolerance", FVector(5.e-5f, 0.f, 0.f), SMALL_NUMBER, FVector::ZeroVector},
					FSafeNormalCase{"just above tolerance", FVector(2.e-4f, 0.f, 0.f), SMALL_NUMBER,
									FVector(1.f, 0.f, 0.f)},
					FSafeNormalCase{"custom tolerance", FVector(0.5f, 0.f, 0.f), 0.3f, FVector::ZeroVector}),
	UE::TestParamNames::NamedBy(&FSafeNormalCase::Name));

TEST(VectorSafeNormalTest, ExactUnitLengthIsReturnedBitForBit)
{
	// 0.6^2 + 0.8^2 is exactly 1 in single precision; the vector must come back untouched
	// instead of being scaled by an InvSqrt of 1 that could round.
	const FVector Unit(0.6f, 0.8f, 0.f);
	// Stops the test if the constants do not square to exactly 1, because the comparison below
	// would then exercise the scaling path instead.
	ASSERT_EQ(Unit.SizeSquared(), 1.f);
	EXPECT_EQ(Unit.GetSafeNormal(), Unit);
	const FVector Diagonal(1.f, 1.f, 1.f);
	// The squared length is 3, so this vector does get scaled and its length is 1 only up to
	// rounding.
	EXPECT_NEAR(Diagonal.GetSafeNormal().Size(), 1.f, 1.e-6f);
}

TEST(VectorSafeNormalTest, TwoDimensionalFormsDropZ)
{
	// Z counts neither in the length nor in the result: 0.36 + 0.64 is 1, so X and Y are kept
	// exactly although Z is 5.
	EXPECT_EQ(FVector(0.6f, 0.8f, 5.f).GetSafeNormal2D(), FVector(0.6f, 0.8f, 0.f));
	EXPECT_TRUE(FVector(3.f, 4.f, 9.f).GetSafeNormal2D().Equals(FVector(0.6f, 0.8f, 0.f)));
	// The length in the plane is 0 here, so the zero rule applies however long Z is.
	EXPECT_EQ(FVector(0.f, 0.f, 9.f).GetSafeNormal2D(), FVector::ZeroVector);
	EXPECT_TRUE(FVector2D(3.f, 4.f).GetSafeNormal().Equals(FVector2D(0.6f, 0.8f)));
	EXPECT_EQ(FVector2D(1.e-5f, 0.f).GetSafeNormal(), FVector2D::ZeroVector);
}

TEST(VectorTest, ArithmeticProductsAndDistances)
{
	const FVector A(1.f, 2.f, 3.f);
	const FVector B(4.f, -5.f, 6.f);
	EXPECT_EQ(A + B, FVector(5.f, -3.f, 9.f));
	EXPECT_EQ(A - B, FVector(-3.f, 7.f, -3.f));
	EXPECT_EQ(A * B, FVector(4.f, -10.f, 18.f));
	EXPECT_EQ(A * 2.f, 2.f * A);
	EXPECT_EQ(B / 2.f, FVector(2.f, -2.5f, 3.f));
	// The bar is the dot product: 4 - 10 + 18 = 12.
	EXPECT_EQ(A | B, 12.f);
	// The caret is the cross product, and forward ^ right = up fixes its sign; swapping the
	// operands would give down.
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	// By components: 2*6 - 3*(-5) = 27, 3*4 - 1*6 = 6 and 1*(-5) - 2*4 = -13.
	EXPECT_EQ(A ^ B, FVector(27.f, 6.f, -13.f));
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).Size(), 13.f);
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).Size2D(), 5.f);
	// A - B is (-3, 7, -3), so the squared distance is 9 + 49 + 9 = 67, and 58 without Z.
	EXPECT_FLOAT_EQ(FVector::Dist(A, B), std::sqrt(9.f + 49.f + 9.f));
	EXPECT_FLOAT_EQ(FVector::DistSquared(A, B), 67.f);
	EXPECT_FLOAT_EQ(FVector::Dist2D(A, B), std::sqrt(58.f));
	EXPECT_FLOAT_EQ(FVector::DistSquared2D(A, B), 58.f);
	// In two dimensions the cross product is a single number, X1*Y2 - Y1*X2.
	EXPECT_EQ(FVector2D(1.f, 0.f) ^ FVector2D(0.f, 1.f), 1.f);
	EXPECT_FLOAT_EQ(FVector2D::Distance(FVector2D(0.f, 0.f), FVector2D(3.f, 4.f)), 5.f);
	// Dot3 leaves W out, 1 + 2 + 3 = 6, while Dot4 adds the 4.
	EXPECT_EQ(Dot3(FVector4(1.f, 2.f, 3.f, 4.f), FVector4(1.f, 1.f, 1.f, 1.f)), 6.f);
	EXPECT_EQ(Dot4(FVector4(1.f, 2.f, 3.f, 4.f), FVector4(1.f, 1.f, 1.f, 1.f)), 10.f);
}

TEST(VectorTest, NearlyZeroZeroAndEquals)
{
	EXPECT_TRUE(FVector(1.e-5f, -1.e-5f, 0.f).IsNearlyZero());
	EXPECT_FALSE(FVector(1.e-5f, -1.e-5f, 0.f).IsZero());
	EXPECT_TRUE(FVector::ZeroVector.IsZero());
	// Equals allows 1e-4 per component by default, so a gap of 5e-5 passes and 1e-3 fails; the
	// comparison operators allow no gap at all.
	EXPECT_TRUE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.00005f, 2.f, 3.f)));
	EXPECT_FALSE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.001f, 2.f, 3.f)));
	EXPECT_NE(FVector(1.f, 2.f, 3.f), FVector(1.00005f, 2.f, 3.f));
}

TEST(VectorTest, RotateAngleAxisUsesTheAxisAsGiven)
{
	// Fixes the turning direction: a positive angle about Z takes X to Y, and about X takes Y to
	// Z.
	const FVector Turned = FVector(1.f, 0.f, 0.f).RotateAngleAxis(90.f, FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(Turned.Equals(FVector(0.f, 1.f, 0.f), 1.e-6f));
	EXPECT_TRUE(
		FVector(0.f, 1.f, 0.f).RotateAngleAxis(90.f, FVector(1.f, 0.f, 0.f)).Equals(FVector(0.f, 0.f, 1.f), 1.e-6f));
	// With an axis of length 2 Rodrigues' formula is applied without normalising: a vector along
	// the axis becomes V cos + Axis (Axis | V)(1 - cos) = (0, 0, 4) at 90 degrees, and a
	// perpendicular one picks up a factor 2 from the cross term.
	const FVector Along = FVector(0.f, 0.f, 1.f).RotateAngleAxis(90.f, FVector(0.f, 0.f, 2.f));
	EXPECT_TRUE(Along.Equals(FVector(0.f, 0.f, 4.f), 1.e-6f));
	const FVector Across = FVector(1.f, 0.f, 0.f).RotateAngleAxis(90.f, FVector(0.f, 0.f, 2.f));
	EXPECT_TRUE(Across.Equals(FVector(0.f, 2.f, 0.f), 1.e-6f));
	// At 0 degrees the sine and 1 - cos are both 0, so the axis length of 5 drops out.
	EXPECT_TRUE(FVector(1.f, 2.f, 3.f).RotateAngleAxis(0.f, FVector(0.f, 5.f, 0.f)).Equals(FVector(1.f, 2.f, 3.f)));
}

TEST(VectorTest, RotationHeadingAndOrientation)
{
	const FRotator Up = FVector(0.f, 0.f, 5.f).Rotation();
	EXPECT_FLOAT_EQ(Up.Pitch, 90.f);
	EXPECT_EQ(Up.Roll, 0.f);
	const FRotator Diagonal = FVector(1.f, 1.f, 0.f).Rotation();
	EXPECT_FLOAT_EQ(Diagonal.Yaw, 45.f);
	EXPECT_EQ(Diagonal.Pitch, 0.f);
	// Pitch is measured against the length in the XY plane, which is 1, giving -45 and not an
	// angle beyond 90; facing backwards is carried by the yaw of 180.
	EXPECT_FLOAT_EQ(FVector(-1.f, 0.f, -1.f).Rotation().Pitch, -45.f);
	EXPECT_FLOAT_EQ(FVector(-1.f, 0.f, -1.f).Rotation().Yaw, 180.f);
	EXPECT_TRUE(
		FVector(2.f, 3.f, -1.f).ToOrientationQuat().GetAxisX().Equals(FVector(2.f, 3.f, -1.f).GetSafeNormal(), 1.e-5f));
	// Heading ignores Z, and a vector with no X or Y has heading 0.
	EXPECT_FLOAT_EQ(FVector(0.f, -2.f, 7.f).HeadingAngle(), -HALF_PI);
	EXPECT_EQ(FVector(0.f, 0.f, 7.f).HeadingAngle(), 0.f);
	// Only X and Y enter: (1,0) and (1,1) are 45 degrees apart, whatever their Z values.
	EXPECT_FLOAT_EQ(FVector(1.f, 0.f, 5.f).CosineAngle2D(FVector(1.f, 1.f, -3.f)), std::sqrt(0.5f));
}

TEST(VectorTest, SafeScaleReciprocalZeroesTinyComponents)
{
	// The limit is 1e-8 in magnitude and includes the limit itself: such components become 0
	// instead of a huge reciprocal, while 1.1e-8 is still inverted.
	const FVector Result = FTransform::GetSafeScaleReciprocal(FVector(2.f, 1.e-8f, -1.e-9f));
	EXPECT_EQ(Result, FVector(0.5f, 0.f, 0.f));
	EXPECT_EQ(FTransform::GetSafeScaleReciprocal(FVector(-4.f, 1.1e-8f, 1.f)).X, -0.25f);
	EXPECT_GT(FTransform::GetSafeScaleReciprocal(FVector(-4.f, 1.1e-8f, 1.f)).Y, 0.f);
}

TEST(VectorTest, ClampingAndProjection)
{
	// Length 5 is cut to 2.5 by a factor 0.5; below the maximum the vector comes back exactly.
	EXPECT_TRUE(FVector(3.f, 4.f, 0.f).GetClampedToMaxSize(2.5f).Equals(FVector(1.5f, 2.f, 0.f)));
	EXPECT_EQ(FVector(3.f, 4.f, 0.f).GetClampedToMaxSize(10.f), FVector(3.f, 4.f, 0.f));
	EXPECT_TRUE(FVector(3.f, 4.f, 0.f).GetClampedToSize(10.f, 20.f).Equals(FVector(6.f, 8.f, 0.f)));
	// The target need not be of unit length: 36 / 81 * 9 = 4. A zero target gives zero instead of
	// a division by 0.
	EXPECT_TRUE(FVector(2.f, 3.f, 4.f).ProjectOnTo(FVector(0.f, 0.f, 9.f)).Equals(FVector(0.f, 0.f, 4.f)));
	EXPECT_EQ(FVector(2.f, 3.f, 4.f).ProjectOnTo(FVector::ZeroVector), FVector::ZeroVector);
	EXPECT_TRUE(FVector(1.f, 2.f, 3.f).MirrorByVector(FVector(0.f, 0.f, 1.f)).Equals(FVector(1.f, 2.f, -3.f)));
	FVector Axis1, Axis2;
	// The outputs must be perpendicular to the input and to each other, whichever pair is chosen.
	FVector(0.f, 0.f, 1.f).FindBestAxisVectors(Axis1, Axis2);
	EXPECT_NEAR(Axis1 | FVector(0.f, 0.f, 1.f), 0.f, 1.e-6f);
	EXPECT_NEAR(Axis2 | Axis1, 0.f, 1.e-6f);
	EXPECT_NEAR(Axis2.Size(), 1.f, 1.e-6f);
}
} // namespace

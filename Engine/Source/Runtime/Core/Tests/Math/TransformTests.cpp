/*
 * Checks transforms made of rotation, translation and scale, and the boxes and bounds that are
 * moved by them. The transform tests share one placed fixture and establish the order of
 * operations first, then inverses and composition, which depend on that order. Zero scale gets its
 * own checks, because a reciprocal is needed wherever a transform is undone. The box and bounds
 * tests cover growth from an empty box, union, and transformation.
 */
#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Transform.h"
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
class TransformTest : public testing::Test
{
protected:
	const FQuat Yaw90{FVector(0.f, 0.f, 1.f), HALF_PI};
	// Members are initialized in declaration order, so Yaw90 must stay above this line. The scale
	// is uniform, which lets the inverse tests compose Placed with its inverse exactly.
	const FTransform Placed{Yaw90, FVector(10.f, 20.f, 30.f), FVector(2.f, 2.f, 2.f)};
};

TEST_F(TransformTest, DefaultIsIdentityAndAccessorsReturnTheParts)
{
	const FTransform Default;
	EXPECT_TRUE(Default.Equals(FTransform::Identity));
	EXPECT_EQ(Default.GetScale3D(), FVector::OneVector);
	EXPECT_EQ(Placed.GetLocation(), FVector(10.f, 20.f, 30.f));
	EXPECT_EQ(Placed.GetTranslation(), Placed.GetLocation());
	EXPECT_EQ(Placed.GetRotation(), Yaw90);
	EXPECT_TRUE(Placed.Rotator().Equals(FRotator(0.f, 90.f, 0.f), 1.e-4f));
	EXPECT_TRUE(Placed.GetUnitAxis(EAxis::X).Equals(FVector(0.f, 1.f, 0.f), 1.e-6f));
	// The quarter turn takes Y to -X and the scale of 2 doubles it; GetUnitAxis above leaves the
	// scale out.
	EXPECT_TRUE(Placed.GetScaledAxis(EAxis::Y).Equals(FVector(-2.f, 0.f, 0.f), 1.e-6f));
	FTransform Edited;
	Edited.SetLocation(FVector(1.f, 2.f, 3.f));
	Edited.SetScale3D(FVector(4.f, 5.f, 6.f));
	Edited.SetRotation(Yaw90);
	// Rotation was set last, so these reads also show that the setters do not disturb each other's
	// parts.
	EXPECT_EQ(Edited.GetTranslation(), FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Edited.GetScale3D(), FVector(4.f, 5.f, 6.f));
}

TEST_F(TransformTest, TransformPositionScalesThenRotatesThenTranslates)
{
	const FVector P(1.f, 0.f, 0.f);
	// Traced: scaling gives (2, 0, 0), the yaw turns it to (0, 2, 0), and the translation adds up
	// to (10, 22, 30). TransformVector stops before the translation, and the NoScale variant
	// starts from length 1 and ends at Y = 21.
	EXPECT_TRUE(Placed.TransformPosition(P).Equals(FVector(10.f, 22.f, 30.f), 1.e-5f));
	EXPECT_TRUE(Placed.TransformVector(P).Equals(FVector(0.f, 2.f, 0.f), 1.e-5f));
	EXPECT_TRUE(Placed.TransformPositionNoScale(P).Equals(FVector(10.f, 21.f, 30.f), 1.e-5f));
	const FTransform NonUniform(FQuat::Identity, FVector::ZeroVector, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(NonUniform.TransformPosition(FVector(1.f, 1.f, 1.f)), FVector(1.f, 2.f, 3.f));
}

TEST_F(TransformTest, InverseTransformUndoesForAnyNonZeroScale)
{
	// Three different scales and a general rotation, so undoing the steps in the wrong order would
	// not return P. The inverse has to remove translation, then rotation, then scale.
	const FTransform Skewed(FRotator(10.f, 20.f, 30.f), FVector(5.f, -6.f, 7.f), FVector(1.f, 2.f, 4.f));
	const FVector P(3.f, -1.f, 2.f);
	EXPECT_TRUE(Skewed.InverseTransformPosition(Skewed.TransformPosition(P)).Equals(P, 1.e-4f));
	EXPECT_TRUE(Skewed.InverseTransformVector(Skewed.TransformVector(P)).Equals(P, 1.e-4f));
	EXPECT_TRUE(Skewed.InverseTransformPositionNoScale(Skewed.TransformPositionNoScale(P)).Equals(P, 1.e-4f));
	// A zero scale component maps that axis to 0 instead of dividing by zero.
	const FTransform Flat(FQuat::Identity, FVector::ZeroVector, FVector(1.f, 0.f, 1.f));
	EXPECT_EQ(Flat.InverseTransformPosition(FVector(1.f, 5.f, 1.f)), FVector(1.f, 0.f, 1.f));
}

TEST_F(TransformTest, InverseOfUniformScaleComposesToIdentity)
{
	const FTransform Inverse = Placed.Inverse();
	// Uniform scale commutes with rotation, so a single transform can be a full inverse and both
	// orders of composition cancel.
	EXPECT_TRUE((Placed * Inverse).Equals(FTransform::Identity, 1.e-5f));
	EXPECT_TRUE((Inverse * Placed).Equals(FTransform::Identity, 1.e-5f));
	const FVector P(4.f, -3.f, 8.f);
	EXPECT_TRUE(Inverse.TransformPosition(Placed.TransformPosition(P)).Equals(P, 1.e-4f));
	EXPECT_TRUE(Placed.GetRelativeTransform(Placed).Equals(FTransform::Identity, 1.e-5f));
}

struct FInverseCase
{
	FRotator Rotation;
	FVector Scale;
};

class TransformInverseTest : public testing::TestWithParam<FInverseCase>
{
};

// The inverse always takes the translation back to the origin, whatever the
// rotation and scale; its rotation is the inverse and its scale the reciprocal.
TEST_P(TransformInverseTest, InverseMapsTheTranslationToTheOrigin)
{
	const FTransform Transform(GetParam().Rotation, FVector(12.f, -7.f, 3.f), GetParam().Scale);
	const FTransform Inverse = Transform.Inverse();
	EXPECT_TRUE(Inverse.TransformPosition(Transform.GetTranslation()).Equals(FVector::ZeroVector, 1.e-4f))
		<< TCHAR_TO_UTF8(*Inverse.TransformPosition(Transform.GetTranslation()).ToString());
	// The parts are checked one by one instead of composing the whole. Undoing a non-uniform scale
	// would have to happen after the inverse rotation, but a transform scales before it rotates,
	// so in general no single transform is an exact inverse.
	EXPECT_TRUE((Inverse.GetRotation() * Transform.GetRotation()).Equals(FQuat::Identity, 1.e-5f));
	EXPECT_TRUE((Inverse.GetScale3D() * Transform.GetScale3D()).Equals(FVector::OneVector, 1.e-5f));
}

INSTANTIATE_TEST_SUITE_P(RotationsAndScales, TransformInverseTest,
						 testing::Values(FInverseCase{FRotator(0.f, 90.f, 0.f), FVector(1.f, 2.f, 4.f)},
										 FInverseCase{FRotator(10.f, 20.f, 30.f), FVector(1.f, 2.f, 4.f)},
										 FInverseCase{FRotator(-45.f, 0.f, 60.f), FVector(0.5f, 3.f, 1.f)},
										 FInverseCase{FRotator(0.f, 0.f, 0.f), FVector(2.f, 5.f, 0.25f)},
										 FInverseCase{FRotator(33.f, -120.f, 7.f), FVector(3.f, 3.f, 3.f)}),
						 [](const testing::TestParamInfo<FInverseCase>& Info)
						 {
							 using UE::TestParamNames::FromNumber;
							 const FRotator& R = Info.param.Rotation;
							 const FVector& S = Info.param.Scale;
							 // Test names must be unique within a suite. The translation is the
							 // same for every case, so rotation and scale together tell them
							 // apart, and the underscores keep the three scale numbers from
							 // running together.
							 return "Pitch" + FromNumber(R.Pitch) + "Yaw" + FromNumber(R.Yaw) + "Roll" +
									FromNumber(R.Roll) + "Scale" + FromNumber(S.X) + "_" + FromNumber(S.Y) + "_" +
									FromNumber(S.Z);
						 });

TEST_F(TransformTest, InverseOfAllButZeroScaleIsIdentity)
{
	// Components as small as 1e-9 and -1e-8 count as zero, so no axis can be inverted.
	const FTransform Zero(Yaw90, FVector(10.f, 20.f, 30.f), FVector(0.f, 1.e-9f, -1.e-8f));
	// Tolerance 0 demands the exact identity: the rotation and translation are dropped along with
	// the scale.
	EXPECT_TRUE(Zero.Inverse().Equals(FTransform::Identity, 0.f));
	// One usable axis is enough for a real inverse: the others get a zero reciprocal.
	const FTransform OneAxis(FQuat::Identity, FVector(10.f, 0.f, 0.f), FVector(2.f, 0.f, 0.f));
	const FTransform Inverse = OneAxis.Inverse();
	// The reciprocal of 2 is 0.5, and the two flat axes get 0 where a division would give
	// infinity.
	EXPECT_EQ(Inverse.GetScale3D(), FVector(0.5f, 0.f, 0.f));
	EXPECT_TRUE(Inverse.TransformPosition(FVector(10.f, 0.f, 0.f)).Equals(FVector::ZeroVector, 1.e-5f));
}

TEST_F(TransformTest, CompositionAppliesTheLeftTransformFirst)
{
	const FTransform Child(FQuat::Identity, FVector(1.f, 0.f, 0.f));
	const FTransform World = Child * Placed;
	const FVector P(0.f, 0.f, 1.f);
	EXPECT_TRUE(World.TransformPosition(P).Equals(Placed.TransformPosition(Child.TransformPosition(P)), 1.e-5f));
	// The child's offset goes through the parent's scale and rotation: (1, 0, 0) becomes (2, 0,
	// 0), then (0, 2, 0), and lands at (10, 22, 30).
	EXPECT_TRUE(World.GetLocation().Equals(FVector(10.f, 22.f, 30.f), 1.e-5f));
	EXPECT_TRUE(World.GetScale3D().Equals(FVector(2.f, 2.f, 2.f)));
	const FMatrix M = Placed.ToMatrixWithScale();
	EXPECT_TRUE(M.TransformPosition(P).ToVector().Equals(Placed.TransformPosition(P), 1.e-5f));
	// Splitting the matrix must give back the original parts. With positive scales there is no
	// mirrored axis whose sign would be ambiguous.
	EXPECT_TRUE(FTransform(M).Equals(Placed, 1.e-5f));
}

TEST(BoxTest, GrowsFromInvalidAndReportsCentreAndExtent)
{
	FBox Box;
	EXPECT_FALSE(Box.IsValid);
	Box += FVector(1.f, 2.f, 3.f);
	EXPECT_TRUE(Box.IsValid);
	// The first point replaces the bounds instead of widening them. Had the empty box counted as a
	// point at the origin, Min would be (0, 0, 0).
	EXPECT_EQ(Box.Min, FVector(1.f, 2.f, 3.f));
	Box += FVector(-1.f, 4.f, 0.f);
	EXPECT_EQ(Box.Min, FVector(-1.f, 2.f, 0.f));
	EXPECT_EQ(Box.Max, FVector(1.f, 4.f, 3.f));
	EXPECT_EQ(Box.GetCenter(), FVector(0.f, 3.f, 1.5f));
	// The extent is half the size, measured from the centre: Z runs from 0 to 3, which gives 1.5.
	EXPECT_EQ(Box.GetExtent(), FVector(1.f, 1.f, 1.5f));
	// Z = 0 lies on the lower face of the box, so the inclusive test accepts the point and the
	// strict one rejects it.
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(1.f, 3.f, 0.f)));
	EXPECT_FALSE(Box.IsInside(FVector(1.f, 3.f, 0.f)));
	FBox Other(FVector(0.f, 0.f, 0.f), FVector(5.f, 5.f, 5.f));
	FBox Empty;
	// Adding an invalid box must leave the valid one as it was, and adding a valid box to an
	// invalid one makes it valid.
	Other += Empty;
	EXPECT_EQ(Other.Max, FVector(5.f, 5.f, 5.f));
	Empty += Other;
	EXPECT_TRUE(Empty.IsValid);
	EXPECT_TRUE(Box.Intersect(Other));
	// Disjoint boxes have no common part, which is reported as an invalid box. Callers have to
	// look at IsValid before using the result.
	EXPECT_FALSE(Box.Overlap(FBox(FVector(10.f), FVector(11.f))).IsValid);
	const FBox Moved = Box.TransformBy(FTransform(FVector(10.f, 0.f, 0.f)));
	EXPECT_EQ(Moved.Min, FVector(9.f, 2.f, 0.f));
}

TEST(BoxSphereBoundsTest, FromBoxUnionAndTransform)
{
	const FBoxSphereBounds Bounds(FBox(FVector(-1.f, -2.f, -2.f), FVector(1.f, 2.f, 2.f)));
	EXPECT_EQ(Bounds.Origin, FVector::ZeroVector);
	EXPECT_EQ(Bounds.BoxExtent, FVector(1.f, 2.f, 2.f));
	// The sphere encloses the box, so its radius is the half diagonal: sqrt(1 + 4 + 4) = 3.
	EXPECT_FLOAT_EQ(Bounds.SphereRadius, 3.f);
	const FBoxSphereBounds Shifted(FVector(10.f, 0.f, 0.f), FVector(1.f, 1.f, 1.f), 1.f);
	const FBoxSphereBounds Both = Bounds + Shifted;
	EXPECT_EQ(Both.GetBox().Min, FVector(-1.f, -2.f, -2.f));
	EXPECT_EQ(Both.GetBox().Max, FVector(11.f, 2.f, 2.f));
	// The union spans X from -1 to 11, half of which is 6, so no smaller sphere can hold it. The
	// exact radius is left open.
	EXPECT_GE(Both.SphereRadius, 6.f);
	const FBoxSphereBounds Scaled =
		Bounds.TransformBy(FTransform(FQuat::Identity, FVector(0.f, 0.f, 5.f), FVector(2.f)));
	EXPECT_EQ(Scaled.Origin, FVector(0.f, 0.f, 5.f));
	// A uniform scale of 2 doubles the radius from 3 to 6; the translation moves only the origin.
	EXPECT_FLOAT_EQ(Scaled.SphereRadius, 6.f);
}
} // namespace

/*
 * Checks the path from a camera to culling: a rotation and a projection form a view-projection
 * matrix, frustum planes are taken from that matrix, and spheres are tested against the planes.
 * MakeCamera and FrustumOf build the first two stages for the tests. Plane normals point outwards,
 * so a sphere is rejected once its centre lies farther outside one plane than its radius. The last
 * tests build a volume from planes given by hand and a whole scene view from the same camera data.
 */
#include "ConvexVolume.h"
#include "Math/PerspectiveMatrix.h"
#include "SceneView.h"

#include <gtest/gtest.h>

namespace
{
/** A camera's projection data: 90 degrees across, square, near plane 10. */
FSceneViewProjectionData MakeCamera(const FVector& Origin, const FRotator& Rotation, float MaxZ = 10.f)
{
	FSceneViewProjectionData Data;
	Data.ViewOrigin = Origin;
	Data.ViewRotationMatrix = MakeViewRotationMatrix(Rotation);
	// The angle is half the field of view. With MaxZ left equal to the near distance of 10 the
	// projection has no far limit; another value, such as 1000, gives it one.
	Data.ProjectionMatrix = FReversedZPerspectiveMatrix(FMath::DegreesToRadians(45.f), 1.f, 1.f, 10.f, MaxZ);
	return Data;
}

FConvexVolume FrustumOf(const FSceneViewProjectionData& Data, bool bUseNearPlane = false)
{
	FConvexVolume Frustum;
	// The planes come from the combined matrix, so they are in world space and spheres can be
	// tested at their world positions.
	GetViewFrustumBounds(Frustum, Data.ComputeViewProjectionMatrix(), bUseNearPlane);
	return Frustum;
}

TEST(ViewFrustum, TheViewMatrixSwapsWorldAxesIntoViewAxes)
{
	// With no rotation the camera looks along world X. Ahead becomes view Z, world Y becomes view
	// X and world Z becomes view Y.
	const FMatrix View = MakeViewRotationMatrix(FRotator::ZeroRotator);
	EXPECT_TRUE(View.TransformVector(FVector(1.f, 0.f, 0.f)).ToVector().Equals(FVector(0.f, 0.f, 1.f)));
	EXPECT_TRUE(View.TransformVector(FVector(0.f, 1.f, 0.f)).ToVector().Equals(FVector(1.f, 0.f, 0.f)));
	EXPECT_TRUE(View.TransformVector(FVector(0.f, 0.f, 1.f)).ToVector().Equals(FVector(0.f, 1.f, 0.f)));

	// A point straight ahead at the near plane lands at depth 1, farther away towards 0.
	const FMatrix ViewProjection =
		MakeCamera(FVector(50.f, 0.f, 0.f), FRotator::ZeroRotator).ComputeViewProjectionMatrix();
	// The camera stands at 50, so 60 is 10 ahead: depth 10 / 10 = 1.
	const FVector4 AtNear = ViewProjection.TransformPosition(FVector(60.f, 0.f, 0.f));
	EXPECT_NEAR(AtNear.Z / AtNear.W, 1.f, 1e-5f);
	// 1050 is 1000 ahead, so W is 1000 and the depth is 10 / 1000 = 0.01.
	const FVector4 Far = ViewProjection.TransformPosition(FVector(1050.f, 0.f, 0.f));
	EXPECT_NEAR(Far.Z / Far.W, 0.01f, 1e-5f);
	EXPECT_NEAR(Far.W, 1000.f, 1e-3f);
}

struct FSphereCase
{
	// Becomes part of the test's name, so it must be unique and hold only letters, digits or
	// underscores.
	const char* Name;
	FRotator Rotation;
	FVector Centre;
	float Radius;
	bool bExpected;
};

class ViewFrustumSphere : public testing::TestWithParam<FSphereCase>
{
};

TEST_P(ViewFrustumSphere, IntersectsAsTheCameraSees)
{
	const FSphereCase& Case = GetParam();
	// The frustum has neither a near nor a far plane, which is why spheres at 1 and at a million
	// ahead both count as seen.
	const FConvexVolume Frustum = FrustumOf(MakeCamera(FVector::ZeroVector, Case.Rotation));
	EXPECT_EQ(Frustum.IntersectSphere(Case.Centre, Case.Radius), Case.bExpected);
}

// At 100 ahead the 90-degree view is 200 wide; the side planes pass through the
// origin at 45 degrees, so (100, 150, 0) lies 50 / sqrt(2) = 35.4 outside.
INSTANTIATE_TEST_SUITE_P(
	Cases, ViewFrustumSphere,
	testing::Values(
		FSphereCase{"Ahead", FRotator::ZeroRotator, FVector(100.f, 0.f, 0.f), 1.f, true},
		FSphereCase{"Behind", FRotator::ZeroRotator, FVector(-100.f, 0.f, 0.f), 1.f, false},
		FSphereCase{"BehindButLarge", FRotator::ZeroRotator, FVector(-100.f, 0.f, 0.f), 101.f, true},
		FSphereCase{"OffToTheRight", FRotator::ZeroRotator, FVector(100.f, 150.f, 0.f), 35.f, false},
		FSphereCase{"TouchingTheRightPlane", FRotator::ZeroRotator, FVector(100.f, 150.f, 0.f), 36.f, true},
		FSphereCase{"AboveTheTopPlane", FRotator::ZeroRotator, FVector(100.f, 0.f, 150.f), 35.f, false},
		FSphereCase{"NearerThanTheNearPlane", FRotator::ZeroRotator, FVector(1.f, 0.f, 0.f), 0.5f, true},
		FSphereCase{"VeryFarAhead", FRotator::ZeroRotator, FVector(1.e6f, 0.f, 0.f), 1.f, true},
		FSphereCase{"TurnedRightSeesY", FRotator(0.f, 90.f, 0.f), FVector(0.f, 100.f, 0.f), 1.f, true},
		FSphereCase{"TurnedRightMissesX", FRotator(0.f, 90.f, 0.f), FVector(100.f, 0.f, 0.f), 1.f, false},
		FSphereCase{"LookingDownSeesBelow", FRotator(-90.f, 0.f, 0.f), FVector(0.f, 0.f, -100.f), 1.f, true},
		FSphereCase{"LookingDownMissesAhead", FRotator(-90.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f), 1.f, false}),
	[](const testing::TestParamInfo<FSphereCase>& Info) { return std::string(Info.param.Name); });

TEST(ViewFrustum, TheFarPlaneExistsOnlyForAFiniteProjectionAndTheNearPlaneOnlyWhenAsked)
{
	const FSceneViewProjectionData Infinite = MakeCamera(FVector::ZeroVector, FRotator::ZeroRotator);
	// The four side planes are always there; asking for the near plane makes five.
	EXPECT_EQ(FrustumOf(Infinite).Planes.Num(), 4);
	EXPECT_EQ(FrustumOf(Infinite, true).Planes.Num(), 5);

	// A far distance unlike the near one adds the far plane without being asked for.
	const FSceneViewProjectionData Finite = MakeCamera(FVector::ZeroVector, FRotator::ZeroRotator, 1000.f);
	const FConvexVolume Bounded = FrustumOf(Finite);
	EXPECT_EQ(Bounded.Planes.Num(), 5);
	EXPECT_TRUE(Bounded.IntersectSphere(FVector(900.f, 0.f, 0.f), 1.f));
	EXPECT_FALSE(Bounded.IntersectSphere(FVector(1100.f, 0.f, 0.f), 1.f));

	const FConvexVolume WithNear = FrustumOf(Finite, true);
	EXPECT_EQ(WithNear.Planes.Num(), 6);
	// The sphere reaches from 0.5 to 1.5 ahead, wholly in front of the near plane at 10. Without
	// that plane the same sphere is accepted in the cases above.
	EXPECT_FALSE(WithNear.IntersectSphere(FVector(1.f, 0.f, 0.f), 0.5f));
}

TEST(ConvexVolume, PermutedPlanesPadTheLastGroupAndStillTestEveryPlane)
{
	FConvexVolume::FPlaneArray Planes;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		FVector Normal = FVector::ZeroVector;
		Normal[Axis] = 1.f;
		// The plane's W is its distance from the origin along the normal, so each pair bounds its
		// axis to -10 to 10.
		Planes.Add(FPlane(Normal, 10.f));
		Planes.Add(FPlane(-Normal, 10.f));
	}
	Planes.RemoveAt(5); // five planes: the -Z side is open
	const FConvexVolume Box(Planes);
	// Planes are stored in groups of four, each as four vectors. Five planes need two groups, so
	// eight vectors.
	ASSERT_EQ(Box.PermutedPlanes.Num(), 8);
	// The second group starts at element 4 with the X values of its planes. The fifth plane fills
	// all four places, so the padding adds no new limit.
	EXPECT_EQ(Box.PermutedPlanes[4], FPlane(Planes[4].X, Planes[4].X, Planes[4].X, Planes[4].X));
	EXPECT_TRUE(Box.IntersectSphere(FVector::ZeroVector, 1.f));
	EXPECT_FALSE(Box.IntersectSphere(FVector(0.f, 0.f, 15.f), 1.f)) << "the fifth plane is tested";
	EXPECT_TRUE(Box.IntersectSphere(FVector(0.f, 0.f, -1000.f), 1.f));
	// The centre is 2 outside the +Y plane, more than the radius of 1.5.
	EXPECT_FALSE(Box.IntersectSphere(FVector(0.f, 12.f, 0.f), 1.5f));
	// A volume without planes rejects nothing, not even a distant point of radius 0.
	EXPECT_TRUE(FConvexVolume().IntersectSphere(FVector(1.e9f, 0.f, 0.f), 0.f));
}

TEST(ViewFrustum, ASceneViewCarriesTheFamilyMatricesAndACullingFrustum)
{
	const FSceneViewFamily::ConstructionValues Values =
		FSceneViewFamily::ConstructionValues(nullptr, nullptr, FEngineShowFlags())
			.SetWorldTimes(3.f, 0.5f, 4.f)
			.SetRealtimeUpdate(true);
	FSceneViewFamilyContext Family(Values);
	EXPECT_EQ(Family.CurrentWorldTime, 3.f);
	EXPECT_EQ(Family.DeltaWorldTime, 0.5f);
	EXPECT_TRUE(Family.bRealtimeUpdate);

	FSceneViewInitOptions Options;
	// The cast assigns the projection part of the options alone and leaves their other fields as
	// they were.
	static_cast<FSceneViewProjectionData&>(Options) = MakeCamera(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
	Options.ViewFamily = &Family;
	FSceneView* const View = new FSceneView(Options);
	// The family context deletes the views in its list when it goes out of scope, so the view is
	// added here and not deleted by the test.
	Family.Views.Add(View);
	EXPECT_EQ(View->Family, &Family);
	EXPECT_TRUE(View->ViewMatrices.GetViewProjectionMatrix().Equals(Options.ComputeViewProjectionMatrix()));
	// No near or far plane: the view culls with the side planes for this projection.
	EXPECT_EQ(View->ViewFrustum.Planes.Num(), 4);
	EXPECT_TRUE(View->ViewFrustum.IntersectSphere(FVector(500.f, 0.f, 100.f), 1.f));
	EXPECT_FALSE(View->ViewFrustum.IntersectSphere(FVector(-500.f, 0.f, 100.f), 1.f));
}
} // namespace

/*
 * Checks a spline component whose four points form a square of side 100 and whose curve closes
 * back on its first point. The fixture builds a new engine and spline for each test, and the tests
 * convert between input keys, distances along the curve and positions. One key unit spans one
 * side, so keys run from 0 to 4 and key 4 is point 0 again. The last test moves and turns the
 * component to tell local space from world space.
 */
#include "Components/SplineComponent.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
class FSplineComponentTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Spline = NewObject<USplineComponent>();
		Spline->SetSplinePoints({FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0), FVector(0, 100, 0)},
								ESplineCoordinateSpace::Local);
	}

	// Constructed with the fixture, before SetUp runs, so the engine exists by the time the spline
	// object is created.
	FTestEngine Engine;
	USplineComponent* Spline = nullptr;
};
} // namespace

TEST_F(FSplineComponentTest, ClosedLoopLengthAndKeysToDistances)
{
	EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 4);
	const float Length = Spline->GetSplineLength();
	// The loop rounds the square's corners: longer than its sides, shorter than a circle through them.
	EXPECT_GT(Length, 400.0f);
	// A circle through the four corners has a radius of about 70.71 and so a length of about
	// 444.3.
	EXPECT_LT(Length, 445.0f);
	EXPECT_EQ(Spline->GetDistanceAlongSplineAtSplineInputKey(0.0f), 0.0f);
	// The four sides are alike, so at the points distance grows in step with the key: key 1 is a
	// quarter of the length, key 2 half.
	EXPECT_NEAR(Spline->GetDistanceAlongSplineAtSplineInputKey(2.0f), Length / 2.0f, 0.01f);
	EXPECT_NEAR(Spline->GetDistanceAlongSplineAtSplineInputKey(1.0f), Length / 4.0f, 0.01f);
	EXPECT_NEAR(Spline->GetDistanceAlongSplineAtSplineInputKey(4.0f), Length, 1e-3f);
	// A key past the end gives the full length; wrapping round the loop would have given the
	// distance of key 1.
	EXPECT_NEAR(Spline->GetDistanceAlongSplineAtSplineInputKey(9.0f), Length, 1e-3f);

	// The query lies outside the corner and above the plane, yet its closest place on the curve is
	// still point 2.
	EXPECT_NEAR(Spline->FindInputKeyClosestToWorldLocation(FVector(110, 110, 30)), 2.0f, 1e-3f);
	EXPECT_NEAR(Spline->FindInputKeyClosestToWorldLocation(FVector(-5, -5, 0)), 0.0f, 1e-3f);
	// The query faces the middle of the first side. The wide bounds ask only that the answer lies
	// between points 0 and 1 and isn't snapped to one of them.
	const float Between = Spline->FindInputKeyClosestToWorldLocation(FVector(50, -20, 0));
	EXPECT_GT(Between, 0.3f);
	EXPECT_LT(Between, 0.7f);
}

TEST_F(FSplineComponentTest, LocationsAndFrameAlongTheLoopAreClamped)
{
	const float Length = Spline->GetSplineLength();
	EXPECT_TRUE(
		Spline->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::Local).Equals(FVector(0, 0, 0), 1e-2f));
	EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(Length / 2.0f, ESplineCoordinateSpace::Local)
					.Equals(FVector(100, 100, 0), 0.5f));
	// Wrapping would give a place on the last side, 50 short of point 0, so reaching point 0 shows
	// that the distance is clamped.
	EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(-50.0f, ESplineCoordinateSpace::Local)
					.Equals(FVector(0, 0, 0), 1e-2f));
	// Clamped to the end, which on a closed loop is point 0; wrapping would land 50 units into the
	// first side.
	EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(Length + 50.0f, ESplineCoordinateSpace::Local)
					.Equals(FVector(0, 0, 0), 1e-2f));

	// At point 0 the loop runs from the last point towards the second: along (1, -1).
	const FVector Direction = Spline->GetDirectionAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::Local);
	EXPECT_TRUE(Direction.Equals(FVector(1, -1, 0).GetSafeNormal(), 1e-3f));
	const FVector Up = Spline->GetUpVectorAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::Local);
	const FVector Right = Spline->GetRightVectorAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::Local);
	EXPECT_TRUE(Up.Equals(FVector(0, 0, 1), 1e-3f));
	// Right is up cross forward: (0, 0, 1) x (1, -1, 0) = (1, 1, 0).
	EXPECT_TRUE(Right.Equals(FVector(1, 1, 0).GetSafeNormal(), 1e-3f));
}

TEST_F(FSplineComponentTest, WorldSpaceFollowsTheComponent)
{
	// A yaw of 90 degrees takes (x, y) to (-y, x); the location is added after that turn.
	Spline->SetWorldLocationAndRotation(FVector(1000, 0, 0), FRotator(0, 90, 0));
	EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World)
					.Equals(FVector(1000, 0, 0), 1e-2f));
	const float Quarter = Spline->GetDistanceAlongSplineAtSplineInputKey(1.0f);
	// Point 1 is (100, 0, 0) locally, turns to (0, 100, 0) and lands at (1000, 100, 0).
	EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(Quarter, ESplineCoordinateSpace::World)
					.Equals(FVector(1000, 100, 0), 0.5f));
	EXPECT_NEAR(Spline->FindInputKeyClosestToWorldLocation(FVector(1000, 100, 0)), 1.0f, 1e-3f);
	const FRotator World = Spline->GetRotationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World);
	// The local direction (1, -1) at point 0 becomes (1, 1) under the yaw.
	EXPECT_TRUE(World.Vector().Equals(FVector(1, 1, 0).GetSafeNormal(), 1e-3f));

	// Points given in world space are stored relative to the component.
	Spline->SetSplinePoints({FVector(1000, 0, 0), FVector(1000, 50, 0), FVector(950, 50, 0)},
							ESplineCoordinateSpace::World);
	// The first world point is the component's own location, so its local offset is zero whatever
	// the rotation.
	EXPECT_TRUE(Spline->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::Local)
					.Equals(FVector::ZeroVector, 1e-2f));
	// Setting points from code must leave the edited flag off.
	EXPECT_FALSE(Spline->bSplineHasBeenEdited);
}

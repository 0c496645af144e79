/*
 * Checks math helpers for rotators, segments and angles, the clamping of an input range, and the
 * switching of the culture with its optional saving. The math tests compare results with values
 * worked out by hand or with a second way of computing them. The culture test starts an engine and
 * restores the culture it found.
 */
#include "Animation/InputScaleBias.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/KismetInternationalizationLibrary.h"
#include "Kismet/KismetMathLibrary.h"
#include "Misc/ConfigCacheIni.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
// Compares within a thousandth of a degree and prints the actual angles on failure.
void ExpectRotatorNear(const FRotator& Actual, const FRotator& Expected)
{
	EXPECT_TRUE(Actual.Equals(Expected, 1e-3f))
		<< "got (" << Actual.Pitch << ", " << Actual.Yaw << ", " << Actual.Roll << ")";
}
} // namespace

TEST(FKismetMathLibraryTest, ComposeRotatorsAppliesAThenB)
{
	// Yaw 90 then pitch 30 about the world: the result differs from the other order.
	const FRotator A(0.0f, 90.0f, 0.0f);
	const FRotator B(30.0f, 0.0f, 0.0f);
	const FRotator AB = UKismetMathLibrary::ComposeRotators(A, B);
	const FVector Forward = AB.RotateVector(FVector(1.0f, 0.0f, 0.0f));
	// Applies A and then B to the vector one after the other, which the composed rotator must
	// match in a single step.
	const FVector Expected = B.RotateVector(A.RotateVector(FVector(1.0f, 0.0f, 0.0f)));
	EXPECT_TRUE(Forward.Equals(Expected, 1e-4f));
	EXPECT_FALSE(UKismetMathLibrary::ComposeRotators(B, A).Equals(AB, 1e-2f));
	// Yaws simply add.
	ExpectRotatorNear(UKismetMathLibrary::ComposeRotators(FRotator(0, 30, 0), FRotator(0, 45, 0)), FRotator(0, 75, 0));
	ExpectRotatorNear(UKismetMathLibrary::ComposeRotators(FRotator::ZeroRotator, B), B);
}

TEST(FKismetMathLibraryTest, RInterpToConstantStepsEachAxisTheShortWay)
{
	// The step is 50 * 0.1 = 5 degrees per axis. From 170 to -170 the short way is +20 through
	// 180, so yaw becomes 175 and not 165, and pitch goes from 0 to 5.
	const FRotator Step =
		UKismetMathLibrary::RInterpTo_Constant(FRotator(0, 170, 0), FRotator(10, -170, 0), 0.1f, 50.0f);
	ExpectRotatorNear(Step, FRotator(5, 175, 0));
	// Close enough: lands on the target without overshoot.
	ExpectRotatorNear(UKismetMathLibrary::RInterpTo_Constant(FRotator(0, 0, 0), FRotator(0, 3, 0), 1.0f, 50.0f),
					  FRotator(0, 3, 0));
}

TEST(FKismetMathLibraryTest, PointDistanceToSegmentUsesTheClosestPoint)
{
	struct FCase
	{
		FVector Point;
		float Expected;
	};
	const FVector Start(0, 0, 0);
	const FVector End(10, 0, 0);
	// The first point lies beside the segment, at distance 3. The second is before the start and
	// the third past the end, so both measure to an end point: 4 and 3, or 3 and 4, give 5. The
	// last lies on the segment.
	for (const FCase& Case : {FCase{FVector(5, 3, 0), 3.0f}, FCase{FVector(-4, 3, 0), 5.0f},
							  FCase{FVector(13, 0, 4), 5.0f}, FCase{FVector(7, 0, 0), 0.0f}})
	{
		EXPECT_FLOAT_EQ(UKismetMathLibrary::GetPointDistanceToSegment(Case.Point, Start, End), Case.Expected);
	}
	// With equal ends the segment is a single point, and the distance to it is 5 from the sides 3
	// and 4.
	EXPECT_FLOAT_EQ(UKismetMathLibrary::GetPointDistanceToSegment(FVector(3, 4, 0), Start, Start), 5.0f);
}

TEST(FKismetMathLibraryTest, ClampAngleKeepsTheArc)
{
	EXPECT_FLOAT_EQ(UKismetMathLibrary::ClampAngle(50.0f, -35.0f, 35.0f), 35.0f);
	EXPECT_FLOAT_EQ(UKismetMathLibrary::ClampAngle(-100.0f, -90.0f, 90.0f), -90.0f);
	// 350 degrees is the same direction as -10, which lies inside the arc, so it comes back in
	// that form and is not cut to 35.
	EXPECT_FLOAT_EQ(UKismetMathLibrary::ClampAngle(350.0f, -35.0f, 35.0f), -10.0f);
	EXPECT_FLOAT_EQ(UKismetMathLibrary::ClampAngle(20.0f, -35.0f, 35.0f), 20.0f);
}

TEST(FInputRangeTest, DefaultsAndClamp)
{
	const FInputRange Range;
	EXPECT_EQ(Range.Min, 0.0f);
	EXPECT_EQ(Range.Max, 1.0f);
	const FInputRange Reaction(0.2f, 0.5f);
	EXPECT_EQ(Reaction.ClampValue(0.9f), 0.5f);
	EXPECT_EQ(Reaction.ClampValue(0.0f), 0.2f);
}

TEST(FKismetInternationalizationLibraryTest, SetsTheCultureAndSavesOnlyWhenAsked)
{
	FTestEngine Engine;
	// The culture is shared by the whole process, so it is remembered here and put back at the
	// end.
	const FString Start = UKismetInternationalizationLibrary::GetCurrentCulture();
	// An unknown culture is refused and the current one stays, even though saving was asked for.
	EXPECT_FALSE(UKismetInternationalizationLibrary::SetCurrentCulture(TEXT("xx-Nowhere"), true));
	EXPECT_EQ(UKismetInternationalizationLibrary::GetCurrentCulture(), Start);

	EXPECT_TRUE(UKismetInternationalizationLibrary::SetCurrentCulture(TEXT("fr"), false));
	EXPECT_EQ(UKismetInternationalizationLibrary::GetCurrentCulture(), TEXT("fr"));
	FString Saved;
	// Has to run before the saving call below, which writes this same key.
	EXPECT_FALSE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Saved, GGameUserSettingsIni));

	EXPECT_TRUE(UKismetInternationalizationLibrary::SetCurrentCulture(TEXT("de"), true));
	EXPECT_EQ(UKismetInternationalizationLibrary::GetCurrentCulture(), TEXT("de"));
	EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Saved, GGameUserSettingsIni));
	EXPECT_EQ(Saved, TEXT("de"));

	UKismetInternationalizationLibrary::SetCurrentCulture(Start);
}

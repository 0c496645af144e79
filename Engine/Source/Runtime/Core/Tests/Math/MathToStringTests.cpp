/*
 * Pins the exact text that math and date types produce, including separators, labels and digit
 * counts, so a formatting change shows up here even when the values are right.
 */
#include "Containers/UnrealString.h"
#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Misc/DateTime.h"

#include <gtest/gtest.h>

namespace
{
TEST(MathToStringTest, EngineTextForms)
{
	// Vectors print three decimals, while rotators and linear colours print six and quaternions
	// nine.
	EXPECT_TRUE(FVector(1.f, -2.5f, 3.f).ToString().Equals(TEXT("X=1.000 Y=-2.500 Z=3.000")));
	EXPECT_TRUE(FVector2D(0.5f, 2.f).ToString().Equals(TEXT("X=0.500 Y=2.000")));
	EXPECT_TRUE(FRotator(10.f, 20.f, -30.f).ToString().Equals(TEXT("P=10.000000 Y=20.000000 R=-30.000000")));
	EXPECT_TRUE(FQuat::Identity.ToString().Equals(TEXT("X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000")));
	EXPECT_TRUE(FIntPoint(-3, 7).ToString().Equals(TEXT("X=-3 Y=7")));
	EXPECT_TRUE(FColor(1, 2, 3, 4).ToString().Equals(TEXT("(R=1,G=2,B=3,A=4)")));
	EXPECT_TRUE(FLinearColor::Red.ToString().Equals(TEXT("(R=1.000000,G=0.000000,B=0.000000,A=1.000000)")));
	// The three groups are translation, rotation and scale. Giving just a translation leaves no
	// rotation and a scale of one.
	EXPECT_TRUE(FTransform(FVector(1.f, 2.f, 3.f))
					.ToString()
					.Equals(TEXT("1.000000,2.000000,3.000000|0.000000,0.000000,0.000000|1.000000,1.000000,1.000000")));
	EXPECT_TRUE(FBox(FVector(0.f), FVector(1.f))
					.ToString()
					.Equals(TEXT("IsValid=true, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=1.000 Y=1.000 Z=1.000)")));
	// Month, day and time parts are padded to two digits.
	EXPECT_TRUE(FDateTime(2024, 2, 9, 7, 5, 3).ToString().Equals(TEXT("2024.02.09-07.05.03")));
}
} // namespace

/*
 * Spawns crows in a simulated game world and checks how they vary, caw, pick a flight target,
 * circle a spline and flap. The fixture declares a script class whose events are answered by
 * lambdas: one hands out the spline, the others count calls. A test spawns a crow, writes its
 * flags and speeds directly, advances the engine's clock and reads the state back. The last test
 * needs no world, as it looks only at the reflected function flags.
 */
#include "Components/SceneComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "HV_CrowBase.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

// Opens the crow's protected state to the tests, as its script subclass sees it.
UCLASS()
class AHV_TestCrow : public AHV_CrowBase
{
	DECLARE_UCLASS(AHV_TestCrow, AHV_CrowBase)
public:
	/** The script's crow has a mesh as its root; a scene component stands in. */
	AHV_TestCrow() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Body"))); }

	using AHV_CrowBase::bCawingEnabled;
	using AHV_CrowBase::bDead;
	using AHV_CrowBase::bFlapping;
	using AHV_CrowBase::bFlying;
	using AHV_CrowBase::bReverseDirection;
	using AHV_CrowBase::bSpooking;
	using AHV_CrowBase::CirclePos;
	using AHV_CrowBase::CurrentSpeed;
	using AHV_CrowBase::FlapOffset;
	using AHV_CrowBase::FlightSpeed;
	using AHV_CrowBase::GetTargetPos;
	using AHV_CrowBase::HeightOffset;
	using AHV_CrowBase::MaxTimeBetweenCalls;
	using AHV_CrowBase::MinTimeBetweenCalls;
	using AHV_CrowBase::OwnerSplinePath;
	using AHV_CrowBase::SpookLaunchLoc;
};

IMPLEMENT_UCLASS(AHV_TestCrow, "/Script/WrenhollowTests") {}

namespace
{
// Every test gets its own engine, spline and crow class. The lambdas capture the fixture, so a
// change to its fields reaches crows that have already been spawned.
class FHV_CrowBaseTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The fixed seed makes FMath's random draws repeat from run to run, so limits on random
		// counts give the same verdict each time.
		FMath::RandInit(1234);
		ASSERT_NE(Engine.StartGame(), nullptr);
		Circle = NewObject<USplineComponent>();
		// Only a plain C++ pointer holds the spline, which garbage collection does not see;
		// rooting keeps it alive until TearDown.
		Circle->AddToRoot();
		// A square with corners 1000 units apart at height 500, so the third point lies half way
		// along the path.
		Circle->SetSplinePoints(
			{FVector(0, 0, 500), FVector(1000, 0, 500), FVector(1000, 1000, 500), FVector(0, 1000, 500)},
			ESplineCoordinateSpace::World);
		// The speed is set on the class default, before any spawn. Each crow then varies it by up
		// to a fifth: 300 x 0.8 = 240 to 300 x 1.2 = 360.
		CrowClass = Engine.DeclareScriptClass<AHV_TestCrow>(TEXT("BP_Crow_C"), [](AHV_TestCrow* Default)
															{ Default->FlightSpeed = 300.0f; });
		// The flag is read when the event is called, so a test can withdraw the spline without
		// declaring another class.
		OverrideScriptEvent(CrowClass, TEXT("GetOwningCircleSplineBP"),
							[this](AHV_CrowBase*) { return bGiveSpline ? Circle : nullptr; });
		OverrideScriptEvent(CrowClass, TEXT("Caw"), [this](AHV_CrowBase*) { ++Caws; });
		OverrideScriptEvent(CrowClass, TEXT("ChangeFlapping"), [this](AHV_CrowBase*) { ++FlapChanges; });
	}
	void TearDown() override { Circle->RemoveFromRoot(); }

	// The default location is the spline's first point, which gives a new crow a circle position
	// of 0.
	AHV_TestCrow* SpawnCrow(const FVector& Location = FVector(0, 0, 500))
	{
		return Engine.SpawnActor<AHV_TestCrow>(CrowClass, FTransform(Location));
	}

	FTestEngine Engine;
	USplineComponent* Circle = nullptr;
	UClass* CrowClass = nullptr;
	bool bGiveSpline = true;
	int32 Caws = 0;
	int32 FlapChanges = 0;
};
} // namespace

// Two crows spawned at the same place from the same class can differ only through their random
// draws, so inequality proves that each draws for itself.
TEST_F(FHV_CrowBaseTest, EachCrowVariesItsPhaseHeightSpeedAndSize)
{
	AHV_TestCrow* const First = SpawnCrow();
	AHV_TestCrow* const Second = SpawnCrow();
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(First->FlapOffset, Second->FlapOffset);
	EXPECT_NE(First->HeightOffset, Second->HeightOffset);
	EXPECT_NE(First->FlightSpeed, Second->FlightSpeed);
	EXPECT_NE(First->GetActorScale3D().X, Second->GetActorScale3D().X);
	for (AHV_TestCrow* Crow : {First, Second})
	{
		EXPECT_GE(Crow->FlapOffset, 0.0f);
		EXPECT_LE(Crow->FlapOffset, 7.0f);
		EXPECT_GE(Crow->HeightOffset, -100.0f);
		EXPECT_LE(Crow->HeightOffset, 100.0f);
		EXPECT_GE(Crow->FlightSpeed, 240.0f);
		EXPECT_LE(Crow->FlightSpeed, 360.0f);
		EXPECT_GE(Crow->GetActorScale3D().X, 0.8f);
		EXPECT_LE(Crow->GetActorScale3D().X, 1.2f);
	}
	// Placed at the first point: its circle position is the loop's start.
	EXPECT_NEAR(First->CirclePos, 0.0f, 1e-3f);
	AHV_TestCrow* const Opposite = SpawnCrow(FVector(1000, 1000, 520));
	// Corner (1000, 1000) is two of the four sides along, hence half the length. The crow's 20
	// units of extra height do not disturb that, and finding the position does not move the crow.
	EXPECT_NEAR(Opposite->CirclePos, Circle->GetSplineLength() / 2.0f, 1.0f);
	EXPECT_TRUE(Opposite->GetActorLocation().Equals(FVector(1000, 1000, 520)));
}

TEST_F(FHV_CrowBaseTest, PerchedCrowsCawOnAboutHalfTheirTimerFirings)
{
	AHV_TestCrow* const Crow = SpawnCrow();
	Crow->bCawingEnabled = true;
	Crow->MinTimeBetweenCalls = 1.0f;
	Crow->MaxTimeBetweenCalls = 1.0f;
	// The first firing comes 12 to 30 s after start whatever the interval settings say.
	Engine.Advance(11.9f, 0.1f);
	// 11.9 s lies just under the earliest possible first firing at 12 s, so the 1 s interval set
	// above has not taken effect yet.
	EXPECT_EQ(Caws, 0);
	// This brings the clock to 230 s. A first firing at 30 s leaves 200 more, one at 12 s leaves
	// 218, so half is about 100 to 109, well inside the limits.
	Engine.Advance(218.1f, 0.1f);
	// At least 200 firings, one per second after the first.
	EXPECT_GT(Caws, 60);
	EXPECT_LT(Caws, 140);

	// Flying or dead crows stay silent; the timer keeps running.
	const int32 Before = Caws;
	Crow->bFlying = true;
	bGiveSpline = false;
	Engine.Advance(20.0f, 0.1f);
	EXPECT_EQ(Caws, Before);
	Crow->bFlying = false;
	Crow->bDead = true;
	Engine.Advance(20.0f, 0.1f);
	EXPECT_EQ(Caws, Before);
	Crow->bDead = false;
	Engine.Advance(20.0f, 0.1f);
	// Nothing restarts the timer after the flags are cleared, so new caws show that it kept
	// firing. With about 20 firings at even odds, complete silence would be a one in a million
	// result.
	EXPECT_GT(Caws, Before);
}

TEST_F(FHV_CrowBaseTest, TargetWithoutASplineIsTheCrowsOwnLocation)
{
	bGiveSpline = false;
	AHV_TestCrow* const Crow = SpawnCrow(FVector(10, 20, 30));
	EXPECT_EQ(Crow->OwnerSplinePath, nullptr);
	// The comparison is exact: without a spline neither the wiggle nor the random height offset is
	// added.
	EXPECT_EQ(Crow->GetTargetPos(), FVector(10, 20, 30));
	Crow->bSpooking = true;
	Crow->SpookLaunchLoc = FVector(5, 5, 5);
	// Spooking is decided before the spline is considered, so the launch location is returned even
	// though there is no spline.
	EXPECT_EQ(Crow->GetTargetPos(), FVector(5, 5, 5));
	// Without a spline a flying crow does not move.
	Crow->bSpooking = false;
	Crow->bFlying = true;
	Engine.Advance(1.0f);
	EXPECT_EQ(Crow->GetActorLocation(), FVector(10, 20, 30));
}

TEST_F(FHV_CrowBaseTest, FlyingCrowCirclesNearTheSpline)
{
	AHV_TestCrow* const Crow = SpawnCrow();
	Crow->bFlying = true;
	Engine.Advance(10.0f);
	// Ten seconds are enough for the speed to settle on the crow's own varied FlightSpeed, not on
	// the class default of 300.
	EXPECT_NEAR(Crow->CurrentSpeed, Crow->FlightSpeed, 1.0f);
	EXPECT_GT(Crow->CirclePos, 0.0f);
	// The target sits within the wiggle and height offset of the spline point.
	const FVector Point = Circle->GetLocationAtDistanceAlongSpline(Crow->CirclePos, ESplineCoordinateSpace::World);
	const FVector Target = Crow->GetTargetPos();
	// The limit works out at 2 x 2 x 200 x 1.5 = 1200 for the wiggle plus 100 for the largest
	// height offset, 1300 in all.
	EXPECT_LT(FVector::Dist(Target, Point), 2.0f * 2.0f * 200.0f * 1.5f + 100.0f);
	EXPECT_TRUE(FMath::IsFinite(Crow->GetActorLocation().X));
}

TEST_F(FHV_CrowBaseTest, ZeroFlightSpeedKeepsTheTargetFinite)
{
	UClass* const Still = Engine.DeclareScriptClass<AHV_TestCrow>(TEXT("BP_StillCrow_C"), [](AHV_TestCrow* Default)
																  { Default->FlightSpeed = 0.0f; });
	// An override belongs to the class it is given, so this second class needs its own. It ignores
	// bGiveSpline.
	OverrideScriptEvent(Still, TEXT("GetOwningCircleSplineBP"), [this](AHV_CrowBase*) { return Circle; });
	AHV_TestCrow* const Crow = Engine.SpawnActor<AHV_TestCrow>(Still, FTransform(FVector(0, 0, 500)));
	Crow->bFlying = true;
	Engine.Advance(2.0f);
	const FVector Target = Crow->GetTargetPos();
	const FVector Location = Crow->GetActorLocation();
	// Each component is tested by itself, because a NaN or infinity can sit in one axis alone.
	for (const float Value : {Target.X, Target.Y, Target.Z, Location.X, Location.Y, Location.Z})
	{
		EXPECT_TRUE(FMath::IsFinite(Value));
	}
	// Noise 0: the target is the spline point shifted by one wiggle along right and up.
	const FVector Point = Circle->GetLocationAtDistanceAlongSpline(Crow->CirclePos, ESplineCoordinateSpace::World);
	const FVector Up = Circle->GetUpVectorAtDistanceAlongSpline(Crow->CirclePos, ESplineCoordinateSpace::World);
	const FVector Right = Circle->GetRightVectorAtDistanceAlongSpline(Crow->CirclePos, ESplineCoordinateSpace::World);
	// Where the spline is level and its up vector is world up, a HeightOffset of 50 gives a target
	// height of 500 + 200 + 50 = 750.
	const FVector Expected = Point + (Right + Up) * 200.0f + FVector(0, 0, Crow->HeightOffset);
	EXPECT_TRUE(Target.Equals(Expected, 0.5f));
}

TEST_F(FHV_CrowBaseTest, BackwardsPastZeroJumpsToTheEndAndSpookingFliesForwardsDoubled)
{
	AHV_TestCrow* const Crow = SpawnCrow();
	Crow->bFlying = true;
	Crow->bReverseDirection = true;
	// The speed starts at its full reverse value, so the first tick already moves backwards. At 60
	// ticks a second even the slowest crow covers 240 / 60 = 4 units, more than the 1 unit left.
	Crow->CurrentSpeed = -Crow->FlightSpeed;
	Crow->CirclePos = 1.0f;
	Engine.Tick();
	// The position is set to the end itself and the overshoot is dropped: 1 - 5 = -4 becomes the
	// full length, not the length less 4.
	EXPECT_EQ(Crow->CirclePos, Circle->GetSplineLength());

	Crow->bSpooking = true;
	Crow->SpookLaunchLoc = FVector(0, 0, 5000);
	Engine.Advance(3.0f);
	// bReverseDirection is still set, yet the speed is positive: spooking overrides the direction
	// as well as doubling the speed.
	EXPECT_NEAR(Crow->CurrentSpeed, 2.0f * Crow->FlightSpeed, 1.0f);
	EXPECT_EQ(Crow->GetTargetPos(), FVector(0, 0, 5000));
	EXPECT_GT(Crow->GetActorLocation().Z, 500.0f);
}

TEST_F(FHV_CrowBaseTest, FlapsThreeSecondsOfEverySeven)
{
	AHV_TestCrow* const Crow = SpawnCrow();
	Crow->bFlying = true;
	// Without an offset the rhythm follows world time directly, which lets the test work out the
	// phase by itself.
	Crow->FlapOffset = 0.0f;
	const float Start = Engine.GetWorld()->GetTimeSeconds();
	// Over 14 s the rhythm turns on twice and off twice (give or take the phase at the start).
	int32 OnFrames = 0;
	const int32 Frames = 14 * 60;
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		Engine.Tick();
		OnFrames += Crow->bFlapping ? 1 : 0;
		const float Phase = FMath::Fmod(Engine.GetWorld()->GetTimeSeconds(), 7.0f);
		// Frames within 0.05 s of a switch, about three ticks, are left out, since rounding could
		// put them on either side. Elsewhere the crow rests from 0 to 4 s and flaps from 4 to 7 s.
		if (FMath::Abs(Phase - 4.0f) > 0.05f && Phase > 0.05f && Phase < 6.95f)
		{
			EXPECT_EQ(Crow->bFlapping, Phase > 4.0f) << "at world time " << Engine.GetWorld()->GetTimeSeconds();
		}
	}
	// Of 840 frames about 360 should flap; the tolerance of 0.02 allows some 17 frames either way.
	EXPECT_NEAR(float(OnFrames) / float(Frames), 3.0f / 7.0f, 0.02f);
	// Two cycles switch four times, at 4, 7, 11 and 14 s from a cycle's start; one more or less
	// depends on where the run begins.
	EXPECT_GE(FlapChanges, 3);
	EXPECT_LE(FlapChanges, 5);
	EXPECT_GT(Engine.GetWorld()->GetTimeSeconds(), Start);
}

// Every function of the crow is protected: only its script subclass calls or implements them.
TEST(FHV_CrowBaseReflection, FunctionsAreProtectedWithTheirScriptAccess)
{
	struct FExpected
	{
		const TCHAR* Name;
		EFunctionFlags Flags;
	};
	const FExpected Table[] = {
		{TEXT("Caw"), FUNC_BlueprintImplementableEvent},
		{TEXT("ChangeFlapping"), FUNC_BlueprintImplementableEvent},
		{TEXT("GetOwningCircleSplineBP"), FUNC_BlueprintImplementableEvent},
		{TEXT("GetSpookPathBP"), FUNC_BlueprintImplementableEvent},
		{TEXT("CawLoop"), FUNC_Native},
		{TEXT("GetTargetPos"), FUNC_Native | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const},
		{TEXT("InitCirclePos"), FUNC_Native | FUNC_BlueprintCallable},
	};
	for (const FExpected& Row : Table)
	{
		const UFunction* const Function = AHV_CrowBase::StaticClass()->FindFunctionByName(Row.Name);
		// A missing function ends the test here, because the checks below dereference the pointer.
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Row.Name);
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Protected)) << TCHAR_TO_UTF8(Row.Name);
		// All flags of the row must be set, but extra ones pass. That is why CawLoop needs the
		// separate check below that scripts cannot call it.
		EXPECT_TRUE(Function->HasAllFunctionFlags(Row.Flags)) << TCHAR_TO_UTF8(Row.Name);
	}
	EXPECT_FALSE(
		AHV_CrowBase::StaticClass()->FindFunctionByName(TEXT("CawLoop"))->HasAnyFunctionFlags(FUNC_BlueprintCallable))
		<< "the caw timer's target is not for scripts";
}

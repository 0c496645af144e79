/*
 * Drives UKW_AnalogueStickHandler by writing StickInput and calling ProcessInput, and checks what
 * comes out. The first fixture uses a handler without an owner and records its Output broadcasts,
 * to test dead zones, clamping and acceleration. The second gives the handler an actor in a
 * running game and reads the lines and rectangles that debugging queues on the player's HUD. Those
 * queues are checked by index, so the handler's drawing order is part of what the tests fix.
 */
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "KW_AnalogueStickHandler.h"
#include "KW_HUD_Base.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Kismet/GameplayStatics.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

// Collects what the handler broadcasts, bound by name as a script would.
UCLASS()
class UKW_StickOutputRecorder : public UObject
{
	DECLARE_UCLASS(UKW_StickOutputRecorder, UObject)
public:
	UFUNCTION()
	void OnOutput(FVector2D Out) { Outputs.Add(Out); }

	TArray<FVector2D> Outputs;
};

IMPLEMENT_UCLASS(UKW_StickOutputRecorder, "/Script/KW_UtilsTests")
{
	// Registers the handler function under the name by which AddDynamic binds it; the two must
	// agree.
	Builder.Function(TEXT("OnOutput"), &UKW_StickOutputRecorder::OnOutput, FUNC_None, {TEXT("Out")});
}

namespace
{
UCurveFloat* MakeLinearCurve(float EndTime, float EndValue)
{
	UCurveFloat* const Curve = NewObject<UCurveFloat>();
	Curve->FloatCurve.AddKey(0.0f, 0.0f);
	Curve->FloatCurve.AddKey(EndTime, EndValue);
	return Curve;
}

class FAnalogueStickHandlerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Handler = NewObject<UKW_AnalogueStickHandler>();
		Recorder = NewObject<UKW_StickOutputRecorder>();
		Handler->Output.AddDynamic(Recorder, &UKW_StickOutputRecorder::OnOutput);
	}

	/** Feeds X then Y as the controller does and returns the frame's output. */
	FVector2D Feed(float X, float Y, float DeltaTime = 1.0f / 60.0f)
	{
		// Comes first because it is the one call here that hands DeltaTime to the handler;
		// ProcessInput takes no argument.
		Handler->TickComponent(DeltaTime, LEVELTICK_All, nullptr);
		for (const auto& [Value, bIsX] : {std::pair{X, true}, std::pair{Y, false}})
		{
			(bIsX ? Handler->StickInput.X : Handler->StickInput.Y) = Value;
			// X finds no axis pending and just sets the flag; Y finds it set, clears it and
			// processes. Provided the flag starts clear, a call to Feed processes once and leaves
			// it clear again.
			if (Handler->bAxisPending)
			{
				Handler->bAxisPending = false;
				Handler->ProcessInput();
			}
			else
			{
				Handler->bAxisPending = true;
			}
		}
		// (-99, -99) lies far outside the expected outputs, so a handler that has broadcast
		// nothing fails the comparison.
		return Recorder->Outputs.Num() > 0 ? Recorder->Outputs.Last() : FVector2D(-99.0f, -99.0f);
	}

	FTestEngine Engine;
	UKW_AnalogueStickHandler* Handler = nullptr;
	UKW_StickOutputRecorder* Recorder = nullptr;
};

struct FShapeCase
{
	FVector2D In;
	FVector2D Out;
};

void ExpectNear(const FVector2D& Actual, const FVector2D& Expected, const FVector2D& In)
{
	EXPECT_NEAR(Actual.X, Expected.X, 1e-4f) << "input (" << In.X << ", " << In.Y << ")";
	EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4f) << "input (" << In.X << ", " << In.Y << ")";
}

// A length of 0.05 falls in the inner dead zone and gives zero, while 0.9 already counts as full
// tilt. Longer vectors keep their direction and are cut to length 1: (-3, 4) has length 5, giving
// (-0.6, 0.8).
const FShapeCase DefaultShapes[] = {
	{FVector2D(0.05f, 0.0f), FVector2D(0.0f, 0.0f)},  {FVector2D(0.5f, 0.0f), FVector2D(0.5f, 0.0f)},
	{FVector2D(0.9f, 0.0f), FVector2D(1.0f, 0.0f)},	  {FVector2D(1.0f, 0.0f), FVector2D(1.0f, 0.0f)},
	{FVector2D(0.0f, -0.5f), FVector2D(0.0f, -0.5f)}, {FVector2D(1.0f, 1.0f), FVector2D(0.70710678f, 0.70710678f)},
	{FVector2D(-3.0f, 4.0f), FVector2D(-0.6f, 0.8f)},
};
} // namespace

TEST_F(FAnalogueStickHandlerTest, UnassignedCurvesActAsIdentityAndGainOne)
{
	// The same shapes without any curve asset, acceleration on: no crash, identity responses.
	Handler->bEnableAcceleration = true;
	for (const FShapeCase& Case : DefaultShapes)
	{
		ExpectNear(Feed(Case.In.X, Case.In.Y), Case.Out, Case.In);
	}
}

TEST_F(FAnalogueStickHandlerTest, AccelerationRampsAtFullTiltAndFallsOtherwise)
{
	Handler->bEnableAcceleration = true;
	Handler->AccelerationCurve = MakeLinearCurve(1.0f, 1.0f);
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Feed(1.0f, 0.0f, 1.0f / 60.0f);
	}
	// 30 frames of 1/60 s are 0.5 s, so alpha climbs by 1.5 per second at full tilt. The curve
	// returns its input, so the gain and the output are 0.75 as well.
	EXPECT_NEAR(Handler->AccelerationAlpha, 0.75f, 1e-4f);
	EXPECT_NEAR(Recorder->Outputs.Last().X, 0.75f, 1e-4f);
	Feed(0.5f, 0.0f, 0.1f);
	// 0.1 s below full tilt takes off 0.5, a fall of 5 per second. A second such frame would reach
	// -0.25, so the exact 0 that follows shows the clamp.
	EXPECT_NEAR(Handler->AccelerationAlpha, 0.25f, 1e-4f);
	Feed(0.5f, 0.0f, 0.1f);
	EXPECT_EQ(Handler->AccelerationAlpha, 0.0f);
	// A gain of 0 silences the output even with the stick at 0.5.
	EXPECT_EQ(Recorder->Outputs.Last().X, 0.0f);
}

namespace
{
/** A handler in a played world whose first player has the studio's HUD. */
class FAnalogueStickHandlerDebugTest : public testing::Test
{
protected:
	void SetUp() override
	{
		UWorld* const World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Controller = UGameplayStatics::GetPlayerController(World, 0);
		ASSERT_NE(Controller, nullptr);
		Controller->ClientSetHUD(AKW_HUD_Base::StaticClass());
		Hud = Cast<AKW_HUD_Base>(Controller->GetHUD());
		ASSERT_NE(Hud, nullptr);
		// The actor as outer ties the handler to the world, and through it to the first player's
		// HUD.
		Handler = NewObject<UKW_AnalogueStickHandler>(Engine.SpawnActor<AActor>());
	}
	void TearDown() override
	{
		// The console variable outlives the fixture, so it is turned off for the tests that
		// follow.
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 0"), *GLog, nullptr);
	}

	static void EnableDebugging()
	{
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 1"), *GLog, nullptr);
	}

	/** Processes one frame of Input with empty queues. */
	void ProcessWithEmptyQueues(const FVector2D& Input)
	{
		// Entries left from an earlier frame would shift the indexes the tests use.
		Hud->DebugLines.Reset();
		Hud->DebugRects.Reset();
		Handler->StickInput = Input;
		Handler->ProcessInput();
	}

	FTestEngine Engine;
	APlayerController* Controller = nullptr;
	AKW_HUD_Base* Hud = nullptr;
	UKW_AnalogueStickHandler* Handler = nullptr;
};

struct FPanelLine
{
	const char* What;
	int32 Index;
	float StartX, StartY, EndX, EndY;
	FLinearColor Color;
};

void ExpectLine(const TArray<FKW_HUDDebugLine>& Lines, const FPanelLine& Expected)
{
	ASSERT_LT(Expected.Index, Lines.Num()) << Expected.What;
	const FKW_HUDDebugLine& Line = Lines[Expected.Index];
	EXPECT_NEAR(Line.StartX, Expected.StartX, 1e-3f) << Expected.What;
	EXPECT_NEAR(Line.StartY, Expected.StartY, 1e-3f) << Expected.What;
	EXPECT_NEAR(Line.EndX, Expected.EndX, 1e-3f) << Expected.What;
	EXPECT_NEAR(Line.EndY, Expected.EndY, 1e-3f) << Expected.What;
	EXPECT_TRUE(Line.Color.Equals(Expected.Color, 1e-6f)) << Expected.What;
	EXPECT_EQ(Line.Thickness, 0.0f) << Expected.What;
}
} // namespace

TEST_F(FAnalogueStickHandlerDebugTest, PanelElementsStandWhereAndAsTheyShould)
{
	EnableDebugging();
	ProcessWithEmptyQueues(FVector2D(0.5f, 0.0f));
	ASSERT_TRUE(Handler->bDebugEnabled);
	// Centre (300, 600), half-size 100; the shaped vector is (0.5, 0).
	const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.0f);
	const FLinearColor Plot(0.8f, 0.8f, 0.8f, 1.0f);
	const FLinearColor DeadZone(0.08f, 0.0f, 0.0f, 0.2f);
	// Circles start at angle 0, straight below the centre, with sine for X and cosine for Y; 20
	// segments make steps of 18 degrees.
	const float FirstSegmentX = 300.0f + 100.0f * FMath::Sin(2.0f * PI / 20.0f);
	const float FirstSegmentY = 600.0f + 100.0f * FMath::Cos(2.0f * PI / 20.0f);
	// Index gives the place in the queue: 20 + 20 + 7 lines of circles put the dead zones at 47
	// and 67, the intensity marker at 87, its 50 plot lines at 88 to 137, and the angle part at
	// 138 to 188. Both plots advance 4 units in X per line; the intensity rises from Y 700 to 500,
	// the angle from 494 to 434.
	const FPanelLine Expected[] = {
		{"stick circle", 0, 300.0f, 700.0f, FirstSegmentX, FirstSegmentY, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f)},
		{"centre dot", 20, 300.0f, 602.0f, 300.0f + 2.0f * FMath::Sin(2.0f * PI / 20.0f),
		 600.0f + 2.0f * FMath::Cos(2.0f * PI / 20.0f), FLinearColor(1.0f, 1.0f, 1.0f, 0.2f)},
		{"raw marker", 40, 350.0f, 602.0f, 350.0f + 2.0f * FMath::Sin(2.0f * PI / 7.0f),
		 600.0f + 2.0f * FMath::Cos(2.0f * PI / 7.0f), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)},
		{"outer dead zone", 47, 300.0f, 690.0f, 300.0f + 90.0f * FMath::Sin(2.0f * PI / 20.0f),
		 600.0f + 90.0f * FMath::Cos(2.0f * PI / 20.0f), DeadZone},
		{"inner dead zone", 67, 300.0f, 610.0f, 300.0f + 10.0f * FMath::Sin(2.0f * PI / 20.0f),
		 600.0f + 10.0f * FMath::Cos(2.0f * PI / 20.0f), DeadZone},
		{"intensity marker", 87, 300.0f, 500.0f, 300.0f, 700.0f, Grey},
		{"intensity plot start", 88, 200.0f, 700.0f, 204.0f, 696.0f, Plot},
		{"intensity plot end", 137, 396.0f, 504.0f, 400.0f, 500.0f, Plot},
		{"angle marker", 138, 300.0f, 433.3f, 300.0f, 493.3f, Grey},
		{"angle plot start", 139, 200.0f, 494.0f, 204.0f, 492.8f, Plot},
		{"angle plot end", 188, 396.0f, 435.2f, 400.0f, 434.0f, Plot},
		{"output marker", 189, 350.0f, 603.0f, 350.0f + 3.0f * FMath::Sin(2.0f * PI / 7.0f),
		 600.0f + 3.0f * FMath::Cos(2.0f * PI / 7.0f), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f)},
	};
	EXPECT_EQ(Hud->DebugLines.Num(), 196);
	for (const FPanelLine& Line : Expected)
	{
		ExpectLine(Hud->DebugLines, Line);
	}
	ASSERT_EQ(Hud->DebugRects.Num(), 2);
	const FKW_HUDDebugRect& Angle = Hud->DebugRects[1];
	EXPECT_NEAR(Angle.X, 200.0f, 1e-3f);
	// This is 433.37, not the marker's 433.3; the tolerance is fine enough to tell them apart.
	EXPECT_NEAR(Angle.Y, 600.0f - 66.63f - 100.0f, 1e-3f);
	EXPECT_NEAR(Angle.Width, 200.0f, 1e-3f);
	EXPECT_NEAR(Angle.Height, 60.0f, 1e-3f);
	for (const FKW_HUDDebugRect& Rect : Hud->DebugRects)
	{
		EXPECT_TRUE(Rect.Color.Equals(FLinearColor(0.0f, 0.0f, 0.0f, 0.4f), 1e-6f));
	}

	// The second frame joins the samples: raw history, then shaped history, before the output marker.
	ProcessWithEmptyQueues(FVector2D(0.0f, 0.5f));
	// Two samples make one line in each history: 196 + 2. They go in at 189 and 190, which moves
	// the output marker to 191.
	ASSERT_EQ(Hud->DebugLines.Num(), 198);
	ExpectLine(Hud->DebugLines,
			   {"raw history", 189, 350.0f, 600.0f, 300.0f, 650.0f, FLinearColor(0.0f, 0.15f, 0.02f, 0.2f)});
	ExpectLine(Hud->DebugLines,
			   {"shaped history", 190, 350.0f, 600.0f, 300.0f, 650.0f, FLinearColor(0.2f, 0.05f, 0.02f, 0.2f)});
	// Angles from -180 to 180 degrees spread over X 200 to 400, so 90 lands at 300 + 50.
	ExpectLine(Hud->DebugLines, {"angle marker at 90 degrees", 138, 350.0f, 433.3f, 350.0f, 493.3f, Grey});

	// Below the inner dead zone the dead-zone circles are left out; a higher index moves the panel down.
	Handler->DebugIndex = 1;
	ProcessWithEmptyQueues(FVector2D(0.05f, 0.0f));
	EXPECT_EQ(Hud->DebugLines.Num(), 20 + 20 + 7 + 1 + 50 + 1 + 50 + 2 + 2 + 7) << "two lines of each history";
	ASSERT_FALSE(Hud->DebugRects.IsEmpty());
	EXPECT_NEAR(Hud->DebugRects[0].Y, 600.0f + 2.0f * 166.0f - 100.0f, 1e-3f);
}

TEST_F(FAnalogueStickHandlerDebugTest, DrawsThePanelOnPlayerHudAndKeepsSixtySamples)
{
	// Without the console variable nothing is drawn.
	Handler->StickInput = FVector2D(0.5f, 0.0f);
	Handler->ProcessInput();
	EXPECT_FALSE(Handler->bDebugEnabled);
	EXPECT_TRUE(Hud->DebugLines.IsEmpty());

	EnableDebugging();
	Handler->StickInput = FVector2D(0.5f, 0.0f);
	Handler->ProcessInput();
	EXPECT_TRUE(Handler->bDebugEnabled);
	// Box: 1 rectangle, circles of 20 + 20 + 7 segments; dead zones 20 + 20; intensity 1 + 50;
	// angle 1 rectangle, 1 + 50 lines; no history line yet; output marker 7.
	EXPECT_EQ(Hud->DebugRects.Num(), 2);
	// No history line means one sample, so the frame processed without debugging was not recorded.
	EXPECT_EQ(Hud->DebugLines.Num(), 20 + 20 + 7 + 20 + 20 + 1 + 50 + 1 + 50 + 7);
	// The stick box sits at the panel centre (300, 600) with half-size 100.
	EXPECT_EQ(Hud->DebugRects[0].X, 200.0f);
	EXPECT_EQ(Hud->DebugRects[0].Y, 500.0f);
	EXPECT_EQ(Hud->DebugRects[0].Width, 200.0f);
	// The intensity marker line stands at x = C.X - S + 2S x 0.5.
	const FKW_HUDDebugLine& Marker = Hud->DebugLines[20 + 20 + 7 + 20 + 20];
	EXPECT_FLOAT_EQ(Marker.StartX, 300.0f);
	EXPECT_FLOAT_EQ(Marker.StartY, 500.0f);
	EXPECT_FLOAT_EQ(Marker.EndY, 700.0f);

	// With the sample taken above these make 61, one more than the sixty to be kept.
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Handler->StickInput = FVector2D(0.2f, 0.3f);
		Handler->ProcessInput();
	}
	EXPECT_EQ(Handler->RawHistory.Num(), UKW_AnalogueStickHandler::HistoryLength);
	EXPECT_EQ(Handler->ShapedHistory.Num(), UKW_AnalogueStickHandler::HistoryLength);
	EXPECT_EQ(Handler->RawHistory[0], FVector2D(0.2f, 0.3f));

	// A HUD that is not the studio's switches debugging off for the call.
	Controller->ClientSetHUD(AHUD::StaticClass());
	Handler->StickInput = FVector2D(0.5f, 0.0f);
	Handler->ProcessInput();
	// The console variable is still on, so the HUD's class alone turns the flag off.
	EXPECT_FALSE(Handler->bDebugEnabled);
	EXPECT_EQ(Handler->RawHistory.Num(), UKW_AnalogueStickHandler::HistoryLength);
}

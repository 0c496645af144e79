#include "Core/HV_HUD_Base.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HV_InputTestTypes.h"
#include "Input/AnalogueStickHandler.h"
#include "Misc/OutputDevice.h"
#include "TestEngine.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>
#include <limits>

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
		Handler = NewObject<UAnalogueStickHandler>();
		Handler->AddToRoot();
		Listener = NewObject<UHV_InputTestListener>();
		Listener->AddToRoot();
		Handler->Output.AddDynamic(Listener, &UHV_InputTestListener::OnStick);
	}
	void TearDown() override
	{
		Handler->RemoveFromRoot();
		Listener->RemoveFromRoot();
	}

	/** Writes X and Y as the controller does (the second write processes) and returns the broadcast. */
	FVector2D Feed(float X, float Y)
	{
		Handler->StickInput.X = X;
		Handler->bAxisPairPending = true;
		Handler->StickInput.Y = Y;
		Handler->bAxisPairPending = false;
		Handler->ProcessStickInput();
		return Listener->Sticks.Num() > 0 ? Listener->Sticks.Last() : FVector2D(-99.0f, -99.0f);
	}

	FTestEngine Engine;
	UAnalogueStickHandler* Handler = nullptr;
	UHV_InputTestListener* Listener = nullptr;
};

struct FShapingCase
{
	FVector2D In;
	FVector2D Out;
};

class FStickShapingTest : public FAnalogueStickHandlerTest, public testing::WithParamInterface<FShapingCase>
{
};

const float Diagonal = 0.70710678f;

// Default handler: no curves (each acts as the identity), dead zones 0.1 and 0.9.
const FShapingCase ShapingCases[] = {
	{FVector2D(0.05f, 0.0f), FVector2D(0.0f, 0.0f)},
	{FVector2D(0.5f, 0.0f), FVector2D(0.5f, 0.0f)},
	{FVector2D(0.9f, 0.0f), FVector2D(1.0f, 0.0f)},
	{FVector2D(1.0f, 0.0f), FVector2D(1.0f, 0.0f)},
	{FVector2D(0.8f, 0.8f), FVector2D(Diagonal, Diagonal)},
	{FVector2D(0.0f, -0.5f), FVector2D(0.0f, -0.5f)},
	{FVector2D(0.3f, 0.0f), FVector2D(0.25f, 0.0f)},
	{FVector2D(-0.18f, 0.24f), FVector2D(-0.15f, 0.2f)},
	{FVector2D(std::numeric_limits<float>::quiet_NaN(), 0.5f), FVector2D(0.0f, 0.0f)},
};
} // namespace

TEST_P(FStickShapingTest, ADefaultHandlerClampsAndDeadZonesKeepingTheDirection)
{
	const FVector2D Out = Feed(GetParam().In.X, GetParam().In.Y);
	EXPECT_NEAR(Out.X, GetParam().Out.X, 1e-5f);
	EXPECT_NEAR(Out.Y, GetParam().Out.Y, 1e-5f);
	EXPECT_EQ(Handler->StickInput, FVector2D(0.0f, 0.0f)) << "the input is reset after each broadcast";
}

INSTANTIATE_TEST_SUITE_P(Sticks, FStickShapingTest, testing::ValuesIn(ShapingCases),
						 [](const testing::TestParamInfo<FShapingCase>& Info)
						 {
							 std::string Name(1, 'X');
							 Name += UE::TestParamNames::FromNumber(Info.param.In.X);
							 Name += 'Y';
							 Name += UE::TestParamNames::FromNumber(Info.param.In.Y);
							 return Name;
						 });

TEST_F(FAnalogueStickHandlerTest, EqualDeadZonesMakeAStep)
{
	Handler->InnerDeadzone = 0.5f;
	Handler->OuterDeadzone = 0.5f;
	EXPECT_EQ(Feed(0.49f, 0.0f), FVector2D(0.0f, 0.0f));
	EXPECT_NEAR(Feed(0.5f, 0.0f).X, 1.0f, 1e-6f);
	EXPECT_NEAR(Feed(0.0f, -0.7f).Y, -1.0f, 1e-6f);
}

TEST_F(FAnalogueStickHandlerTest, CurvesShapeLengthAndDirection)
{
	Handler->IntensityCurve = MakeLinearCurve(1.0f, 0.5f);
	Handler->AngleCurve = MakeLinearCurve(360.0f, 360.0f);
	const FVector2D Half = Feed(0.0f, 1.0f);
	EXPECT_NEAR(Half.X, 0.0f, 1e-5f);
	EXPECT_NEAR(Half.Y, 0.5f, 1e-5f) << "an identity angle curve keeps the direction";

	UCurveFloat* const Quarter = NewObject<UCurveFloat>();
	Quarter->FloatCurve.AddKey(0.0f, 90.0f);
	Quarter->FloatCurve.AddKey(360.0f, 450.0f);
	Handler->AngleCurve = Quarter;
	const FVector2D Turned = Feed(1.0f, 0.0f);
	EXPECT_NEAR(Turned.X, 0.0f, 1e-5f);
	EXPECT_NEAR(Turned.Y, 0.5f, 1e-5f) << "the curve turns the stick a quarter";
}

TEST_F(FAnalogueStickHandlerTest, FlipAndDisabledTuningKeepTheCallersOrientation)
{
	Handler->bInternalYFlip = true;
	EXPECT_NEAR(Feed(0.0f, 0.5f).Y, 0.5f, 1e-6f) << "the flip is undone before the broadcast";
	EXPECT_NEAR(Feed(0.0f, -0.5f).Y, -0.5f, 1e-6f);
	Handler->bDisableTuning = true;
	EXPECT_EQ(Feed(3.0f, -2.0f), FVector2D(3.0f, -2.0f)) << "no clamping, no flipping";
}

TEST_F(FAnalogueStickHandlerTest, AccelerationBuildsUpAtFullTiltAndFadesOtherwise)
{
	Handler->bEnableAcceleration = true;
	Handler->AccelerationCurve = MakeLinearCurve(1.0f, 1.0f);
	EXPECT_NEAR(Feed(1.0f, 0.0f).X, 0.5f, 1e-5f) << "at first the factor is AccelerationMin";
	Handler->TickComponent(0.1f, LEVELTICK_All, nullptr);
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Feed(1.0f, 0.0f);
	}
	EXPECT_NEAR(Handler->AccelerationAlpha, 1.0f, 1e-5f);
	EXPECT_NEAR(Listener->Sticks.Last().X, 1.3f, 1e-5f) << "after a second at full tilt: AccelerationMax";
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		Feed(0.9f * 0.99f, 0.0f);
	}
	EXPECT_NEAR(Handler->AccelerationAlpha, 0.0f, 1e-5f) << "back to 0 within half a second";

	Handler->AccelerationCurve = nullptr;
	Handler->AccelerationStrength = 0.5f;
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Feed(1.0f, 0.0f);
	}
	EXPECT_NEAR(Listener->Sticks.Last().X, 0.5f + 0.8f * 0.5f, 1e-5f) << "a missing curve is the identity";
}

namespace
{
/** A started game whose HUD is the game's HUD, with stick debugging on or off. */
class FStickDebugTest : public testing::Test
{
protected:
	void Start(UClass* HudClass)
	{
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_StickMode_C"),
												 [HudClass](AGameModeBase* Default) { Default->HUDClass = HudClass; });
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Handler = NewObject<UAnalogueStickHandler>(World->GetFirstPlayerController());
		Handler->RegisterComponent();
		FStringOutputDevice Output;
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 1"), Output, nullptr);
	}

	void Feed(float X, float Y)
	{
		Handler->StickInput = FVector2D(X, Y);
		Handler->ProcessStickInput();
	}

	FTestEngine Engine{FTestEngine::FOptions().EngineIni(TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
															  "GlobalDefaultGameMode=/Game/Scripts.BP_StickMode_C\n"))};
	UWorld* World = nullptr;
	UAnalogueStickHandler* Handler = nullptr;
};
} // namespace

TEST_F(FStickDebugTest, TheGamesHudShowsThePanelAndKeepsSixtySamples)
{
	Start(AHV_HUD_Base::StaticClass());
	AHV_HUD_Base* const Hud = World->GetFirstPlayerController()->GetHUD<AHV_HUD_Base>();
	ASSERT_NE(Hud, nullptr);
	Feed(0.5f, 0.0f);
	EXPECT_TRUE(Handler->bDebugDisplay);
	// Box, angle box; circles: unit, centre, raw dot, two dead zones, output dot; markers and plots.
	EXPECT_EQ(Hud->DebugRects.Num(), 2);
	EXPECT_EQ(Hud->DebugLines.Num(), 20 + 20 + 7 + 20 + 20 + 7 + 1 + 50 + 1 + 50);
	EXPECT_EQ(Hud->DebugRects[0].X, 200.0f);
	EXPECT_EQ(Hud->DebugRects[0].Y, 500.0f);
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Feed(0.05f, 0.0f);
	}
	EXPECT_EQ(Handler->RawHistory.Num(), 60);
	EXPECT_EQ(Handler->ShapedHistory.Num(), 60);
	EXPECT_EQ(Handler->RawHistory[0], FVector2D(0.05f, 0.0f)) << "newest first";

	FStringOutputDevice Output;
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 0"), Output, nullptr);
	Hud->DebugLines.Empty();
	Feed(0.5f, 0.0f);
	EXPECT_FALSE(Handler->bDebugDisplay);
	EXPECT_EQ(Hud->DebugLines.Num(), 0);
	EXPECT_EQ(Handler->RawHistory.Num(), 60) << "the histories stay when debugging stops";
}

TEST_F(FStickDebugTest, AnotherHudShowsNothingButTheHistoriesStillGrow)
{
	Start(AKW_HUD_Base::StaticClass());
	Feed(0.5f, 0.0f);
	EXPECT_TRUE(Handler->bDebugDisplay) << "the display follows the variable, HUD or not";
	const AKW_HUD_Base* const Hud = World->GetFirstPlayerController()->GetHUD<AKW_HUD_Base>();
	EXPECT_EQ(Hud->DebugLines.Num(), 0);
	EXPECT_EQ(Hud->DebugRects.Num(), 0);
	EXPECT_EQ(Handler->RawHistory, (TArray<FVector2D>{FVector2D(0.5f, 0.0f)}));
	EXPECT_EQ(Handler->ShapedHistory.Num(), 1);
}

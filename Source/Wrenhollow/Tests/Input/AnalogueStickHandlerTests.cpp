/*
 * Tests the stick handler's debug display against two HUD classes. Start declares a game mode with
 * the wanted HUD, starts the game, puts a handler on the first player controller and switches the
 * console variable on; Feed then runs one stick position through the handler. The tests read back
 * the lines and boxes held by the HUD and the histories held by the handler. Start has to come
 * before Feed, since World and Handler are null until it has run.
 */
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

#include <gtest/gtest.h>

namespace
{
/** A started game whose HUD is the game's HUD, with stick debugging on or off. */
class FStickDebugTest : public testing::Test
{
protected:
	void Start(UClass* HudClass)
	{
		// Must precede StartGame: the ini text of Engine names this class as the default game
		// mode, and its HUDClass decides which HUD the player gets.
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_StickMode_C"),
												 [HudClass](AGameModeBase* Default) { Default->HUDClass = HudClass; });
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Handler = NewObject<UAnalogueStickHandler>(World->GetFirstPlayerController());
		Handler->RegisterComponent();
		FStringOutputDevice Output;
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 1"), Output, nullptr);
	}

	// Calls the handler directly, so one call gives one sample without ticking the engine.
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
	// With the 0.5 sample above, 61 samples go in and 60 remain, so the oldest has dropped out and
	// index 0 holds a 0.05 one.
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Feed(0.05f, 0.0f);
	}
	EXPECT_EQ(Handler->RawHistory.Num(), 60);
	EXPECT_EQ(Handler->ShapedHistory.Num(), 60);
	EXPECT_EQ(Handler->RawHistory[0], FVector2D(0.05f, 0.0f)) << "newest first";

	FStringOutputDevice Output;
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 0"), Output, nullptr);
	// Lines from the earlier feeds are still in the array; emptying it makes the zero below speak
	// for the next feed alone.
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

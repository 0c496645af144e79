/*
 * Runs a game whose mode spawns AKW_PlayerController and checks how axis input reaches its two
 * stick handlers and comes out of the analogue delegates. Key and analogue events enter through
 * Slate, Engine.Tick processes the frame, and a listener's Sticks array shows what each frame
 * broadcast. The capture test also calls ResolveAxisValue directly, to compare an axis value given
 * by the engine with the one derived from held keys.
 */
#include "Components/InputComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameModeBase.h"
#include "KW_InputTestListener.h"
#include "KW_PlayerController.h"
#include "TestEngine.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

namespace
{
class FKW_PlayerControllerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The class has to be declared before StartGame, because the engine configuration below
		// names it as the default game mode and the game takes its player controller class from
		// there.
		Engine.DeclareScriptClass<AGameModeBase>(
			TEXT("BP_KWMode_C"),
			[](AGameModeBase* Default) { Default->PlayerControllerClass = AKW_PlayerController::StaticClass(); });
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Controller = Cast<AKW_PlayerController>(World->GetFirstPlayerController());
		ASSERT_NE(Controller, nullptr);
		Listener = NewObject<UKW_InputTestListener>(World);
		// Rooted so that garbage collection cannot destroy the listener while only a raw pointer
		// and a delegate refer to it; TearDown releases it.
		Listener->AddToRoot();
		Controller->LeftAnalogueOut.AddDynamic(Listener, &UKW_InputTestListener::OnStick);
		Viewport = GEngine->GameViewport->Viewport;
	}
	void TearDown() override { Listener->RemoveFromRoot(); }

	void Key(const FKey& Key, bool bDown)
	{
		const FKeyEvent Event(Key, FModifierKeysState(), 0, false, 0, 0);
		bDown ? FSlateApplication::Get().ProcessKeyDownEvent(Event) : FSlateApplication::Get().ProcessKeyUpEvent(Event);
	}

	// The two MoveForward keys have different scales, W 1.0 and Up 0.5, so a result tells which of
	// them produced it.
	FTestEngine Engine{FTestEngine::FOptions()
						   .EngineIni(TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
										   "GlobalDefaultGameMode=/Game/Scripts.BP_KWMode_C\n"))
						   .InputIni(TEXT("[/Script/Engine.InputSettings]\n"
										  "+AxisMappings=(AxisName=\"MoveForward\",Scale=1.0,Key=W)\n"
										  "+AxisMappings=(AxisName=\"MoveForward\",Scale=0.5,Key=Up)\n"
										  "+AxisMappings=(AxisName=\"MoveRight\",Scale=1.0,Key=Gamepad_LeftX)\n"
										  "+AxisMappings=(AxisName=\"LookUp\",Scale=1.0,Key=Gamepad_RightY)\n"
										  "+AxisMappings=(AxisName=\"LookRight\",Scale=1.0,Key=Gamepad_RightX)\n"))};
	UWorld* World = nullptr;
	AKW_PlayerController* Controller = nullptr;
	UKW_InputTestListener* Listener = nullptr;
	FViewport* Viewport = nullptr;
};
} // namespace

TEST_F(FKW_PlayerControllerTest, TwoStickHandlersTakeTheFourAxesBoundToRunWhilePaused)
{
	ASSERT_NE(Controller->LeftStickHandler, nullptr);
	ASSERT_NE(Controller->RightStickHandler, nullptr);
	EXPECT_EQ(Controller->LeftStickHandler->GetFName(), FName(TEXT("LeftStickHandler")));
	EXPECT_EQ(Controller->RightStickHandler->GetFName(), FName(TEXT("RightStickHandler")));
	const TArray<FInputAxisBinding>& Bindings = Controller->InputComponent->AxisBindings;
	// Fatal on a wrong count, because the loop below indexes four entries.
	ASSERT_EQ(Bindings.Num(), 4);
	const FName Expected[] = {TEXT("MoveForward"), TEXT("MoveRight"), TEXT("LookUp"), TEXT("LookRight")};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Bindings[Index].AxisName, Expected[Index]);
		EXPECT_TRUE(Bindings[Index].bExecuteWhenPaused);
	}
	EXPECT_EQ(AKW_PlayerController::StaticClass()->ClassConfigName, FName(TEXT("Game")));
}

TEST_F(FKW_PlayerControllerTest, EachStickIsShapedOncePerFrameAfterBothOfItsAxes)
{
	// With tuning disabled the expected output is simply the raw axis pair, X from MoveRight and Y
	// from MoveForward.
	Controller->LeftStickHandler->bDisableTuning = true;
	FSlateApplication::Get().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftX, FModifierKeysState(), 0, false, 0, 0, 0.25f));
	Key(EKeys::W, true);
	Engine.Tick();
	Engine.Tick();
	// The stick value and the held key persist between frames, so one event each is enough for two
	// ticks. A broadcast after each axis instead of after both would leave four entries here.
	EXPECT_EQ(Listener->Sticks, (TArray<FVector2D>{FVector2D(0.25f, 1.0f), FVector2D(0.25f, 1.0f)}));

	Engine.SetPaused(true);
	Engine.Tick();
	EXPECT_EQ(Listener->Sticks.Num(), 3) << "the controller ticks while paused, so its sticks do too";
	// The axis bindings themselves are flagged to run while paused, so it is the controller's own
	// tick setting that has to stop the output.
	Controller->PrimaryActorTick.bTickEvenWhenPaused = false;
	Engine.Tick();
	EXPECT_EQ(Listener->Sticks.Num(), 3) << "a controller that sleeps while paused ignores its sticks";
}

TEST_F(FKW_PlayerControllerTest, TheLookAxesFeedTheRightStickWhichComesOutOfRightAnalogueOut)
{
	// A second listener keeps the right stick's output apart from the left's, which still goes to
	// the fixture's listener.
	UKW_InputTestListener* const Right = NewObject<UKW_InputTestListener>(World);
	Right->AddToRoot();
	Controller->RightAnalogueOut.AddDynamic(Right, &UKW_InputTestListener::OnStick);
	Controller->RightStickHandler->bDisableTuning = true;
	for (const auto& [Key, Value] :
		 {TPair<FKey, float>(EKeys::Gamepad_RightX, 0.5f), TPair<FKey, float>(EKeys::Gamepad_RightY, -0.25f)})
	{
		FSlateApplication::Get().ProcessAnalogInputEvent(
			FAnalogInputEvent(Key, FModifierKeysState(), 0, false, 0, 0, Value));
	}
	Engine.Tick();
	EXPECT_EQ(Right->Sticks, (TArray<FVector2D>{FVector2D(0.5f, -0.25f)})) << "LookRight is X, LookUp is Y";
	// Last needs at least one entry, so this also shows that an idle stick broadcasts a zero
	// vector.
	EXPECT_EQ(Listener->Sticks.Last(), FVector2D(0.0f, 0.0f)) << "the left stick is untouched";
	Right->RemoveFromRoot();
}

TEST_F(FKW_PlayerControllerTest, WhileTheMouseIsCapturedAHeldKeyGivesItsAxisItsFullScale)
{
	Controller->LeftStickHandler->bDisableTuning = true;
	EXPECT_FALSE(Controller->IsCursorCaptured());
	Viewport->SetMouseCapture(true);
	EXPECT_TRUE(Controller->IsCursorCaptured());

	// The game viewport drops W (as the engine's routing may), the raw-input subsystem still sees it.
	GEngine->GameViewport->SetIgnoreInput(true);
	Key(EKeys::W, true);
	GEngine->GameViewport->SetIgnoreInput(false);
	Engine.Tick();
	EXPECT_EQ(Listener->Sticks.Last(), FVector2D(0.0f, 1.0f));
	// The value with the larger magnitude wins and a tie goes to the engine: -1.0 matches W's 1.0
	// in magnitude and is kept, while 0.3 loses to 1.0.
	EXPECT_FLOAT_EQ(Controller->ResolveAxisValue(TEXT("MoveForward"), -1.0f), -1.0f) << "equal magnitude: the engine's";
	EXPECT_FLOAT_EQ(Controller->ResolveAxisValue(TEXT("MoveForward"), 0.3f), 1.0f);

	// W is released first so that Up is the only held key of the axis. Its scale of 0.5 is then
	// the value to beat: 0.7 stays, 0.2 is replaced.
	Key(EKeys::W, false);
	Key(EKeys::Up, true);
	EXPECT_FLOAT_EQ(Controller->ResolveAxisValue(TEXT("MoveForward"), 0.7f), 0.7f) << "a larger engine value stays";
	EXPECT_FLOAT_EQ(Controller->ResolveAxisValue(TEXT("MoveForward"), 0.2f), 0.5f);

	// Simulating counts as not captured even though the viewport's mouse capture is still set, so
	// 0.2 comes back unchanged while Up is held.
	GEngine->GameViewport->SetIsSimulateInEditorViewport(true);
	EXPECT_FALSE(Controller->IsCursorCaptured());
	EXPECT_FLOAT_EQ(Controller->ResolveAxisValue(TEXT("MoveForward"), 0.2f), 0.2f);
	GEngine->GameViewport->SetIsSimulateInEditorViewport(false);
	Viewport->SetMouseCapture(false);
	EXPECT_FLOAT_EQ(Controller->ResolveAxisValue(TEXT("MoveForward"), 0.2f), 0.2f) << "without capture, the engine's";
}

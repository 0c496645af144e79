/*
 * Drives the game's player controller inside a started test engine and checks what comes of axis
 * input, window focus, cursor calls and camera updates. The fixture declares a script class over
 * the controller and a game mode that selects it; Start then launches the game and hangs a
 * listener on the left stick and the camera delegate. Input goes in through Slate or by direct
 * calls to the controller, and results are read from the listener, the FocusEvents log and the
 * common input subsystem. The script classes have to exist before the game starts, because the
 * engine configuration names the game mode by path.
 */
#include "CommonInputSubsystem.h"
#include "Components/InputComponent.h"
#include "Core/HV_PlayerController.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameModeBase.h"
#include "HV_InputTestTypes.h"
#include "Input/AnalogueStickHandler.h"
#include "KW_PlayerController.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
/** A started game whose player controller is a script class over the game's. */
class FHV_PlayerControllerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ControllerClass = Engine.DeclareScriptClass<AHV_PlayerController>(TEXT("BP_HVController_C"));
		// The log records bWindowFocused as it stands while the event runs, so "Focused:1" proves
		// the flag was written first; a later write would log "Focused:0".
		OverrideScriptEvent(ControllerClass, TEXT("OnWindowFocused"),
							[this](AHV_PlayerController* Self)
							{ FocusEvents.Add(FString::Printf(TEXT("Focused:%d"), Self->bWindowFocused)); });
		OverrideScriptEvent(ControllerClass, TEXT("OnWindowUnfocused"),
							[this](AHV_PlayerController* Self)
							{ FocusEvents.Add(FString::Printf(TEXT("Unfocused:%d"), Self->bWindowFocused)); });
		UClass* const Controller = ControllerClass;
		// The engine ini below names this class as GlobalDefaultGameMode, so the two names have to
		// change together; otherwise the game starts without the scripted controller.
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_HVMode_C"), [Controller](AGameModeBase* Default)
												 { Default->PlayerControllerClass = Controller; });
	}

	// Kept apart from SetUp so that a test can change the application's state before the
	// controller begins play, as the focus test does.
	void Start()
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Player = Cast<AHV_PlayerController>(World->GetFirstPlayerController());
		ASSERT_NE(Player, nullptr);
		CommonInput = UCommonInputSubsystem::Get(Player->GetLocalPlayer());
		ASSERT_NE(CommonInput, nullptr);
		// Dynamic delegates hold their targets weakly and the fixture is no UObject, so without
		// the root a garbage collection could take the listener.
		Listener = NewObject<UHV_InputTestListener>(World);
		Listener->AddToRoot();
		Player->LeftStickHandler->Output.AddDynamic(Listener, &UHV_InputTestListener::OnStick);
		Player->CameraUpdate.AddDynamic(Listener, &UHV_InputTestListener::OnCameraUpdate);
	}
	void TearDown() override
	{
		// Still null if Start was not called or stopped at an assertion before the listener was
		// made.
		if (Listener != nullptr)
		{
			Listener->RemoveFromRoot();
		}
	}

	// Sends a move from (500, 500) to (500, 500) + Delta. The starting point is the same for each
	// call, so the reported delta is exactly Delta and successive moves do not build on each
	// other.
	void MouseMove(FVector2D Delta)
	{
		FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(0, 0, FVector2D(500.0f, 500.0f) + Delta,
																	 FVector2D(500.0f, 500.0f), TSet<FKey>(),
																	 EKeys::Invalid, 0.0f, FModifierKeysState()));
	}

	// The input ini maps keys to the left stick's two axes alone; the look axes have no key here,
	// so their test calls the controller directly.
	FTestEngine Engine{FTestEngine::FOptions()
						   .EngineIni(TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
										   "GlobalDefaultGameMode=/Game/Scripts.BP_HVMode_C\n"))
						   .InputIni(TEXT("[/Script/Engine.InputSettings]\n"
										  "+AxisMappings=(AxisName=\"MoveForward\",Scale=1.0,Key=Gamepad_LeftY)\n"
										  "+AxisMappings=(AxisName=\"MoveRight\",Scale=1.0,Key=Gamepad_LeftX)\n"))};
	UClass* ControllerClass = nullptr;
	UWorld* World = nullptr;
	AHV_PlayerController* Player = nullptr;
	UCommonInputSubsystem* CommonInput = nullptr;
	UHV_InputTestListener* Listener = nullptr;
	TArray<FString> FocusEvents;
};

// The sample goes through Slate and the axis mappings, and the engine keeps it as the key's value
// until another sample replaces it.
void Stick(const FKey& Key, float Value)
{
	FSlateApplication::Get().ProcessAnalogInputEvent(
		FAnalogInputEvent(Key, FModifierKeysState(), 0, false, 0, 0, Value));
}
} // namespace

TEST_F(FHV_PlayerControllerTest, ItMakesTwoStickHandlersAndBindsTheFourAxesWithTheDefaultOptions)
{
	Start();
	EXPECT_TRUE(Player->bWindowFocused);
	ASSERT_NE(Player->LeftStickHandler, nullptr);
	EXPECT_EQ(Player->LeftStickHandler->GetFName(), FName(TEXT("LeftStickHandler")));
	EXPECT_EQ(Player->RightStickHandler->GetFName(), FName(TEXT("RightStickHandler")));
	// Instanced default subobjects, as the studio controller's handlers are: each controller owns its own.
	constexpr EPropertyFlags Instanced = CPF_InstancedReference | CPF_ExportObject | CPF_PersistentInstance;
	constexpr EPropertyFlags Visible = CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	for (const UClass* const Controller : {AHV_PlayerController::StaticClass(), AKW_PlayerController::StaticClass()})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*Controller->GetName()));
		ExpectPropertyFlags(Controller, {{TEXT("LeftStickHandler"), Instanced, CPF_None},
										 {TEXT("RightStickHandler"), Instanced, CPF_None}});
	}
	ExpectPropertyFlags(AHV_PlayerController::StaticClass(),
						{{TEXT("LeftStickHandler"), Visible, CPF_Transient},
						 {TEXT("RightStickHandler"), Visible, CPF_Transient}});
	const TArray<FInputAxisBinding>& Bindings = Player->InputComponent->AxisBindings;
	ASSERT_EQ(Bindings.Num(), 4);
	// Compared by index, so the order in which the controller binds its axes is part of the check.
	const FName Expected[] = {TEXT("MoveForward"), TEXT("MoveRight"), TEXT("LookUp"), TEXT("LookRight")};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Bindings[Index].AxisName, Expected[Index]);
		EXPECT_FALSE(Bindings[Index].bExecuteWhenPaused);
		EXPECT_TRUE(Bindings[Index].bConsumeInput);
	}
}

TEST_F(FHV_PlayerControllerTest, AxesAreClampedAndEachStickIsProcessedOncePerFrame)
{
	Start();
	// Without tuning the handler passes on what it is given, which leaves the controller's own
	// effect visible.
	Player->LeftStickHandler->bDisableTuning = true;
	Stick(EKeys::Gamepad_LeftY, 0.25f);
	Stick(EKeys::Gamepad_LeftX, -0.5f);
	// Two ticks follow one pair of samples. Both axis functions run in each tick, yet one value
	// per tick comes out: the first axis of the pair stores, the second broadcasts.
	Engine.Tick();
	Engine.Tick();
	EXPECT_EQ(Listener->Sticks, (TArray<FVector2D>{FVector2D(-0.5f, 0.25f), FVector2D(-0.5f, 0.25f)}));

	// Comparisons with NaN are false, so what a clamp makes of it depends on how its comparisons
	// are written; the third row fixes the answer at -1.
	const struct
	{
		float In;
		float Stored;
	} Cases[] = {{3.5f, 1.0f}, {-7.0f, -1.0f}, {std::numeric_limits<float>::quiet_NaN(), -1.0f}, {0.3f, 0.3f}};
	for (const auto& Case : Cases)
	{
		Player->MoveRight(Case.In);
		// Completes the pair. MoveRight alone broadcasts nothing, and Last() would still be the
		// previous case.
		Player->MoveForward(0.0f);
		EXPECT_FLOAT_EQ(Listener->Sticks.Last().X, Case.Stored) << Case.In;
	}

	Engine.SetPaused(true);
	const int32 Before = Listener->Sticks.Num();
	Engine.TickFrames(3);
	EXPECT_EQ(Listener->Sticks.Num(), Before) << "the axes do not run while paused";
}

TEST_F(FHV_PlayerControllerTest, TheLookAxesFeedTheRightStick)
{
	Start();
	// The fixture's listener hangs on the left stick, so a second one keeps the two sticks' output
	// apart.
	UHV_InputTestListener* const Right = NewObject<UHV_InputTestListener>(World);
	Right->AddToRoot();
	Player->RightStickHandler->Output.AddDynamic(Right, &UHV_InputTestListener::OnStick);
	Player->RightStickHandler->bDisableTuning = true;
	const int32 LeftBefore = Listener->Sticks.Num();
	Player->LookUp(-0.25f);
	EXPECT_TRUE(Right->Sticks.IsEmpty()) << "one axis of the pair";
	// Y was written first this time; the second call triggers the broadcast, and each axis still
	// lands in its own component.
	Player->LookRight(0.5f);
	EXPECT_EQ(Right->Sticks, (TArray<FVector2D>{FVector2D(0.5f, -0.25f)})) << "LookRight is X, LookUp is Y";
	EXPECT_EQ(Listener->Sticks.Num(), LeftBefore) << "the left stick is untouched";
	Right->RemoveFromRoot();
}

TEST_F(FHV_PlayerControllerTest, WindowFocusIsStoredBeforeTheScriptEventRuns)
{
	// Sent before the controller exists, so no event is logged for it. BeginPlay has to pick the
	// state up without running the script event, or the list below would hold an extra entry.
	FSlateApplication::Get().OnApplicationActivationChanged(false);
	Start();
	EXPECT_FALSE(Player->bWindowFocused) << "BeginPlay reads the window's state";
	FSlateApplication::Get().OnApplicationActivationChanged(true);
	FSlateApplication::Get().OnApplicationActivationChanged(false);
	EXPECT_EQ(FocusEvents, (TArray<FString>{TEXT("Focused:1"), TEXT("Unfocused:0")}));
	EXPECT_FALSE(Player->bWindowFocused);

	Player->Destroy();
	Engine.CollectGarbage();
	FSlateApplication::Get().OnApplicationActivationChanged(true);
	EXPECT_EQ(FocusEvents.Num(), 2) << "the subscription lapses with the controller";
}

TEST_F(FHV_PlayerControllerTest, CameraUpdateFollowsEveryCameraUpdate)
{
	Start();
	Engine.TickFrames(2, 0.05f);
	Engine.SetPaused(true);
	Engine.Tick(0.05f);
	// Two running frames and one paused frame. Updates made during start-up are not in the list,
	// as the listener is bound at the end of Start.
	EXPECT_EQ(Listener->CameraUpdates.Num(), 3) << "the camera updates while paused too";
	EXPECT_FLOAT_EQ(Listener->CameraUpdates[0], 0.05f);
}

TEST_F(FHV_PlayerControllerTest, HiddenCursorsStayAsleepAndShowableOnesWakeOnARealMove)
{
	Start();
	EXPECT_FALSE(Player->IsCursorAwake()) << "asleep and locked at first";
	// A long move, but waking is not yet permitted, so distance does not matter.
	MouseMove(FVector2D(30.0f, 0.0f));
	EXPECT_FALSE(Player->IsCursorAwake());

	CommonInput->SetCursorCanWake(true);
	CommonInput->WakeUpCursor();
	ASSERT_TRUE(Player->IsCursorAwake());
	// Puts the cursor to sleep and also withdraws the permission to wake, which is why the move
	// below has no effect.
	Player->HideCursor();
	EXPECT_FALSE(Player->IsCursorAwake());
	EXPECT_FALSE(CommonInput->bCursorCanWake);
	EXPECT_FALSE(Player->ShouldShowMouseCursor());
	MouseMove(FVector2D(30.0f, 30.0f));
	EXPECT_FALSE(Player->IsCursorAwake()) << "no move wakes a hidden cursor";

	Player->SetCursorShowableOnWake();
	EXPECT_TRUE(CommonInput->bCursorCanWake);
	EXPECT_FALSE(Player->ShouldShowMouseCursor());
	// This move is 2 units long and the next about 2.24 (squared, 4 and 5). The first must leave
	// the cursor asleep and the second must wake it, which holds the wake threshold between close
	// bounds.
	MouseMove(FVector2D(2.0f, 0.0f));
	EXPECT_FALSE(Player->IsCursorAwake());
	MouseMove(FVector2D(2.0f, 1.0f));
	EXPECT_TRUE(Player->IsCursorAwake());
	EXPECT_TRUE(Player->ShouldShowMouseCursor());
	const FIntPoint Size = GEngine->GameViewport->Viewport->GetSizeXY();
	// Waking moves the mouse to the middle of the viewport, with integer halves: a width of 1281
	// gives 640.
	EXPECT_EQ(GEngine->GameViewport->Viewport->GetSetMouseCalls().Last(), FIntPoint(Size.X / 2, Size.Y / 2));
}

TEST_F(FHV_PlayerControllerTest, LeavingPlayLeavesTheCursorAwakeAndWakeable)
{
	Start();
	Player->HideCursor();
	// The subsystem belongs to the local player and outlives the controller, so the controller has
	// to undo HideCursor as it goes; otherwise the cursor would stay locked after play.
	Player->Destroy();
	EXPECT_TRUE(CommonInput->bCursorIsAwake);
	EXPECT_TRUE(CommonInput->bCursorCanWake);
}

TEST_F(FHV_PlayerControllerTest, AControllerWithoutALocalPlayerReportsAnAwakeCursorAndChangesNothing)
{
	Start();
	// Spawned directly instead of through a player's login, so it has no local player and hence no
	// input subsystem to act on.
	AHV_PlayerController* const Stray = Engine.SpawnActor<AHV_PlayerController>(ControllerClass);
	ASSERT_NE(Stray, nullptr);
	EXPECT_EQ(Stray->GetLocalPlayer(), nullptr);
	EXPECT_TRUE(Stray->IsCursorAwake());
	Stray->HideCursor();
	Stray->Destroy();
	// Destroying a controller with a local player wakes the cursor, as the test above shows; the
	// cursor asleep since Start proves the stray one did not reach it.
	EXPECT_FALSE(CommonInput->bCursorIsAwake) << "the real player's cursor was not touched";

	EXPECT_FALSE(Player->IsCursorCaptured());
	GEngine->GameViewport->Viewport->SetMouseCapture(true);
	EXPECT_TRUE(Player->IsCursorCaptured());
	// The mouse is still captured here, so simulating in the editor overrides the viewport's
	// capture state.
	GEngine->GameViewport->SetIsSimulateInEditorViewport(true);
	EXPECT_FALSE(Player->IsCursorCaptured());
}

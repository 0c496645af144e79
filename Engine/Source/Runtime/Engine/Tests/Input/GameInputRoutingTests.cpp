/*
 * Boots a game, injects events at the Slate application and checks what reaches the player's
 * bindings and key states, along with the console, the mouse position and the view projection. The
 * fixture binds a recording UInputListener to the controller's input component. An input test
 * sends an event through Slate(), calls Engine.Tick() and then reads what the listener recorded.
 * The tick matters because an event is merely stored on arrival, while bindings run when the frame
 * evaluates the stored input.
 */
#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/WorldSettings.h"
#include "InputTestTypes.h"
#include "SceneView.h"
#include "TestEngine.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

/** A viewport client class the configuration can choose. */
UCLASS()
class UTestViewportClient : public UGameViewportClient
{
	DECLARE_UCLASS(UTestViewportClient, UGameViewportClient)
public:
	void Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance, bool bCreateNewAudioDevice) override
	{
		Super::Init(WorldContext, OwningGameInstance, bCreateNewAudioDevice);
		// Set after the base call, so a test can tell that the engine ran this override and did
		// not merely create an object of the class.
		bInitialised = true;
	}
	bool bInitialised = false;
};

// The package path joined to the class name without its U gives
// /Script/EngineTests.TestViewportClient, the name written in the fixture's engine configuration.
// The two must change together.
IMPLEMENT_UCLASS(UTestViewportClient, "/Script/EngineTests") {}

namespace
{
using FCalls = std::vector<std::string>;

/** Counts what it sees and consumes what it is told to. */
class FCountingProcessor : public IInputProcessor
{
public:
	void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent&) override
	{
		// Counted before the decision to consume, so a key kept from the game counts too.
		++KeyDowns;
		return bConsumeKeys;
	}
	int32 KeyDowns = 0;
	bool bConsumeKeys = false;
};

// Builds a key event for user 0 with no modifier held. bRepeat marks the auto-repeat of a key that
// is already down.
FKeyEvent KeyEvent(const FKey& Key, bool bRepeat = false)
{
	return FKeyEvent(Key, FModifierKeysState(), 0, bRepeat, 0, 0);
}

// One builder serves moves, buttons and the wheel. The movement an event carries is Position minus
// Last, so a button or wheel event passes the same point twice to add none.
FPointerEvent Mouse(FVector2D Position, FVector2D Last, FKey Button = EKeys::Invalid, float Wheel = 0.0f)
{
	return FPointerEvent(0, 0, Position, Last, TSet<FKey>(), Button, Wheel, FModifierKeysState());
}

class FGameInputRoutingTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Controller = Engine.GetWorld()->GetFirstPlayerController();
		ASSERT_NE(Controller, nullptr);
		Client = GEngine->GameViewport;
		ASSERT_NE(Client, nullptr);
		Listener = NewObject<UInputListener>();
		// The fixture holds the listener by a plain pointer that the garbage collector does not
		// see, so the root set keeps it alive across ticks.
		Listener->AddToRoot();
		UInputComponent* const Component = Controller->InputComponent;
		Component->BindAction(TEXT("Jump"), IE_Pressed, Listener, &UInputListener::OnJumpPressed);
		Component->BindAction(TEXT("Fire"), IE_Pressed, Listener, &UInputListener::OnFire);
		// MoveForward is bound before LookUp, and axis callbacks follow binding order. The call
		// lists expected below depend on this.
		Component->BindAxis(TEXT("MoveForward"), Listener, &UInputListener::OnMoveForward);
		Component->BindAxis(TEXT("LookUp"), Listener, &UInputListener::OnLookUp);
	}
	void TearDown() override { Listener->RemoveFromRoot(); }

	FSlateApplication& Slate() { return FSlateApplication::Get(); }

	// The engine configuration picks the viewport client class by path. As a member, the engine
	// outlives TearDown, so the listener leaves the root set while the object system still exists.
	FTestEngine Engine{
		FTestEngine::FOptions()
			.InputIni(TestInputIni)
			.EngineIni(
				TEXT("[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/EngineTests.TestViewportClient\n"))};
	APlayerController* Controller = nullptr;
	UGameViewportClient* Client = nullptr;
	UInputListener* Listener = nullptr;
};
} // namespace

TEST_F(FGameInputRoutingTest, TheGameStartsWithTheConfiguredViewportClientAndItsViewport)
{
	ASSERT_EQ(Client->GetClass(), UTestViewportClient::StaticClass());
	// The cast holds because the assertion above ends the test when the class is another one.
	EXPECT_TRUE(static_cast<UTestViewportClient*>(Client)->bInitialised);
	ASSERT_NE(Client->Viewport, nullptr);
	EXPECT_EQ(Client->Viewport->GetClient(), Client);
	EXPECT_EQ(Client->Viewport->GetSizeXY(), FIntPoint(1280, 720));
	EXPECT_NE(Slate().GetGameViewport(), nullptr);
	EXPECT_EQ(Client->GetWorld(), Engine.GetWorld());
	EXPECT_EQ(Client->GetGameInstance(), Engine.GetGameInstance());
	EXPECT_EQ(Controller->GetLocalPlayer()->ViewportClient, Client);
	EXPECT_EQ(Controller->GetLocalPlayer()->GetControllerId(), 0);
	ASSERT_NE(Client->ViewportConsole, nullptr);
	EXPECT_FALSE(Client->ViewportConsole->ConsoleActive());
	// A named state such as Typing counts as active, and NAME_None is the closed state.
	Client->ViewportConsole->FakeGotoState(TEXT("Typing"));
	EXPECT_TRUE(Client->ViewportConsole->ConsoleActive());
	Client->ViewportConsole->FakeGotoState(NAME_None);
	EXPECT_FALSE(Client->ViewportConsole->ConsoleActive());
}

TEST_F(FGameInputRoutingTest, KeysInjectedIntoSlateReachThePlayersBindings)
{
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar))) << "the game used the key";
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::W)));
	Engine.Tick();
	// Jump comes first because action callbacks run ahead of axis callbacks. LookUp appears
	// although the mouse did not move, since a bound axis is called each tick, here with 0.
	EXPECT_EQ(Listener->Calls, (FCalls{"Jump", "MoveForward", "LookUp"}));
	EXPECT_EQ(Listener->ForwardValues.back(), 1.0f);

	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::W));
	// SpaceBar was not released in between, so this stands for the auto-repeat of a held key.
	// Calls is not cleared either, so the count of 1 below is the press from the first half.
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar, true));
	Engine.Tick();
	EXPECT_EQ(Listener->ForwardValues.back(), 0.0f);
	EXPECT_EQ(std::count(Listener->Calls.begin(), Listener->Calls.end(), "Jump"), 1) << "a repeat is no new press";
}

TEST_F(FGameInputRoutingTest, PreProcessorsComeFirstAndMayKeepAKeyFromTheGame)
{
	const TSharedPtr<FCountingProcessor> Processor = MakeShared<FCountingProcessor>();
	// Index 0 puts the processor at the front of the list of pre-processors.
	Slate().RegisterInputPreProcessor(Processor, 0);
	Processor->bConsumeKeys = true;
	// True here means that the processor consumed the key, not that the game used it.
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar)));
	Engine.Tick();
	EXPECT_EQ(Processor->KeyDowns, 1);
	EXPECT_EQ(Controller->PlayerInput->GetKeyState(EKeys::SpaceBar), nullptr) << "the game never heard of it";

	// The tick above already called both axis bindings, so the list must be emptied before the
	// check that nothing runs while paused.
	Listener->Calls.clear();
	Processor->bConsumeKeys = false;
	Engine.SetPaused(true);
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	Engine.Tick();
	EXPECT_EQ(Processor->KeyDowns, 2) << "pre-processors see input while the game is paused";
	// The key state is still evaluated during a pause; what stops is the calling of bindings not
	// marked to execute when paused.
	EXPECT_TRUE(Controller->PlayerInput->IsPressed(EKeys::SpaceBar)) << "and the game's keys follow it";
	EXPECT_TRUE(Listener->Calls.empty()) << "bindings that do not run when paused stay quiet";
	Slate().UnregisterInputPreProcessor(Processor);
}

TEST_F(FGameInputRoutingTest, AClientThatIgnoresInputPassesNothingOn)
{
	Client->SetIgnoreInput(true);
	EXPECT_TRUE(Client->IgnoreInput());
	// False tells Slate that the key was not handled, unlike in the tests where the game takes it.
	EXPECT_FALSE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar)));
	EXPECT_FALSE(Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 1.0f)));
	Engine.Tick();
	// An empty map shows more than released keys: neither event created a state entry.
	EXPECT_EQ(Controller->PlayerInput->GetKeyStateMap().Num(), 0);
	Client->SetIgnoreInput(false);
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar)));
}

TEST_F(FGameInputRoutingTest, SticksMouseAndButtonsBecomeAxesAndKeys)
{
	Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 0.25f));
	// The movement is (100 - 90, 40 - 50) = (10, -10). Screen Y grows downwards, so its sign is
	// turned and MouseY becomes +10, which the LookUp scale of 1 leaves at 10.
	Slate().ProcessMouseMoveEvent(Mouse(FVector2D(100.0f, 40.0f), FVector2D(90.0f, 50.0f)));
	Slate().ProcessMouseButtonDownEvent(
		Mouse(FVector2D(100.0f, 40.0f), FVector2D(100.0f, 40.0f), EKeys::LeftMouseButton));
	Engine.Tick();
	EXPECT_EQ(Listener->ForwardValues.back(), 0.25f);
	EXPECT_EQ(Listener->LookValues.back(), 10.0f) << "the mouse moved up the screen by 10";
	EXPECT_EQ(std::count(Listener->Calls.begin(), Listener->Calls.end(), "Fire"), 1);
	EXPECT_FLOAT_EQ(Controller->PlayerInput->GetKeyValue(EKeys::MouseX), 10.0f);
	FIntPoint MousePos;
	Client->Viewport->GetMousePos(MousePos);
	EXPECT_EQ(MousePos, FIntPoint(100, 40));

	Slate().ProcessMouseWheelOrGestureEvent(
		Mouse(FVector2D(100.0f, 40.0f), FVector2D(100.0f, 40.0f), EKeys::Invalid, -1.0f), nullptr);
	Engine.Tick();
	EXPECT_FLOAT_EQ(Controller->PlayerInput->GetKeyValue(EKeys::MouseWheelAxis), -1.0f);
	// One wheel event of -1 yields both the axis value and a press and release of MouseScrollDown
	// in the same frame, so the key was just pressed yet is not down.
	EXPECT_TRUE(Controller->PlayerInput->WasJustPressed(EKeys::MouseScrollDown));
	EXPECT_FALSE(Controller->PlayerInput->IsPressed(EKeys::MouseScrollDown)) << "a wheel step is a press and a release";
	EXPECT_EQ(Listener->LookValues.back(), 0.0f) << "no movement this frame";
}

TEST_F(FGameInputRoutingTest, TheMousePositionIsReadOnlyInsideTheWindowWithSlate)
{
	// Seeded with a recognisable value to show that a failed query leaves the output untouched.
	FVector2D Position(7.0f, 7.0f);
	EXPECT_FALSE(Client->GetMousePosition(Position)) << "the mouse starts outside the window";
	EXPECT_EQ(Position, FVector2D(7.0f, 7.0f));
	Client->Viewport->SetMouse(640, 360);
	ASSERT_TRUE(Client->GetMousePosition(Position));
	EXPECT_EQ(Position, FVector2D(640.0f, 360.0f));
	EXPECT_EQ(Client->Viewport->GetSetMouseCalls(), (TArray<FIntPoint>{FIntPoint(640, 360)}));
	Client->Viewport->SetMouse(-1, 5);
	EXPECT_FALSE(Client->GetMousePosition(Position));

	// Puts the cursor back inside the window, so the two failures that follow can come only from
	// the missing viewport and the missing Slate application.
	Client->Viewport->SetMouse(3, 4);
	FViewport* const Window = Client->Viewport;
	Client->Viewport = nullptr;
	EXPECT_FALSE(Client->GetMousePosition(Position));
	// Restored because the checks further down use the viewport again.
	Client->Viewport = Window;
	FSlateApplication::Shutdown();
	EXPECT_FALSE(Client->GetMousePosition(Position)) << "no Slate application";
	FSlateApplication::Create();

	EXPECT_FALSE(Client->IsMouseOverClient());
	// The hover flag follows the enter and leave notifications, not the cursor position, which
	// SetMouse had already placed inside.
	Client->MouseEnter(Client->Viewport, 0, 0);
	EXPECT_TRUE(Client->IsMouseOverClient());
	Client->MouseLeave(Client->Viewport);
	EXPECT_FALSE(Client->IsMouseOverClient());
	EXPECT_FALSE(Client->Viewport->HasMouseCapture());
	Client->Viewport->SetMouseCapture(true);
	EXPECT_TRUE(Client->Viewport->HasMouseCapture());
	EXPECT_FALSE(Client->IsSimulateInEditorViewport());
}

TEST_F(FGameInputRoutingTest, ConsoleCommandsReachTheCheatManagersExecFunctions)
{
	// Slomo is a function of the cheat manager, so the manager must exist before the command is
	// sent.
	Controller->EnableCheats();
	ASSERT_NE(Controller->CheatManager, nullptr);
	Controller->ConsoleCommand(TEXT("Slomo 0.5"));
	EXPECT_FLOAT_EQ(Engine.GetWorld()->GetWorldSettings()->TimeDilation, 0.5f);

	// The text is no number, so the command is refused before the function runs and the dilation
	// stays at 0.5 from the call above.
	const FString Reply = Controller->ConsoleCommand(TEXT("Slomo fast"), false);
	EXPECT_NE(Reply.Find(TEXT("Bad value 'fast' for parameter NewTimeDilation of Slomo")), INDEX_NONE)
		<< TCHAR_TO_UTF8(*Reply);
	EXPECT_FLOAT_EQ(Engine.GetWorld()->GetWorldSettings()->TimeDilation, 0.5f);

	Controller->ConsoleCommand(TEXT("  slomo   2 "), false);
	EXPECT_FLOAT_EQ(Engine.GetWorld()->GetWorldSettings()->TimeDilation, 2.0f) << "names ignore case and spacing";

	EXPECT_NE(Controller->ConsoleCommand(TEXT("NoSuchCommand"), false).Find(TEXT("Command not recognized")), INDEX_NONE)
		<< "what no object takes goes to the console";
}

TEST_F(FGameInputRoutingTest, TheViewKeepsTheFieldOfViewOfItsAxisConstraint)
{
	ULocalPlayer* const Player = Controller->GetLocalPlayer();
	// With 90 degrees the half angle is 45 and its cotangent is 1, so the axis that keeps its
	// field of view has a scale of exactly 1.
	Controller->PlayerCameraManager->DefaultFOV = 90.0f;
	// The tick lets the camera manager take up the new field of view before a projection is asked
	// for.
	Engine.Tick();
	FViewport Wide(FIntPoint(200, 100));
	FViewport Tall(FIntPoint(100, 200));
	// The kept axis has scale 1 and the other follows from the viewport's sides. Wide is 200 by
	// 100: keeping X gives Y 200 / 100 = 2, and keeping Y gives X 100 / 200 = 0.5. The major axis
	// is the longer side, so it acts as X for Wide and as Y for Tall, where X becomes 200 / 100 =
	// 2. Keeping X on Tall gives Y 100 / 200 = 0.5.
	const struct
	{
		EAspectRatioAxisConstraint Constraint;
		FViewport* Viewport;
		float XScale;
		float YScale;
	} Cases[] = {
		{AspectRatio_MaintainXFOV, &Wide, 1.0f, 2.0f}, {AspectRatio_MaintainYFOV, &Wide, 0.5f, 1.0f},
		{AspectRatio_MajorAxisFOV, &Wide, 1.0f, 2.0f}, {AspectRatio_MajorAxisFOV, &Tall, 2.0f, 1.0f},
		{AspectRatio_MaintainXFOV, &Tall, 1.0f, 0.5f},
	};
	// Checks the default, so it has to run before the loop overwrites the constraint.
	EXPECT_EQ(Player->AspectRatioAxisConstraint, AspectRatio_MaintainXFOV);
	for (const auto& Case : Cases)
	{
		Player->AspectRatioAxisConstraint = Case.Constraint;
		FSceneViewProjectionData Projection;
		ASSERT_TRUE(Player->GetProjectionData(Case.Viewport, eSSP_FULL, Projection));
		EXPECT_NEAR(Projection.ProjectionMatrix.M[0][0], Case.XScale, 1e-4f) << int32(Case.Constraint);
		EXPECT_NEAR(Projection.ProjectionMatrix.M[1][1], Case.YScale, 1e-4f) << int32(Case.Constraint);
	}
}

/*
 * Feeds key and axis events straight to the player controller, without Slate or the viewport
 * client, and checks how UPlayerInput turns them into key states and binding calls. Press, Release
 * and Axis store raw input; Engine.Tick() then evaluates it once and runs the bindings, which the
 * listener records. A test therefore groups events into frames by where it places its ticks. Tests
 * bind what they need themselves, since the fixture adds no bindings.
 */
#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "InputTestTypes.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using FCalls = std::vector<std::string>;

class FPlayerInputTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Controller = Engine.GetWorld()->GetFirstPlayerController();
		ASSERT_NE(Controller, nullptr);
		Input = Controller->PlayerInput;
		ASSERT_NE(Input, nullptr);
		Listener = NewObject<UInputListener>();
		Listener->AddToRoot();
	}
	void TearDown() override { Listener->RemoveFromRoot(); }

	// Repeats and double clicks pass through here too, with the same amount of 1. The gamepad flag
	// is taken from the key itself.
	void Press(const FKey& Key, EInputEvent Event = IE_Pressed)
	{
		Controller->InputKey(Key, Event, 1.0f, Key.IsGamepadKey());
	}
	void Release(const FKey& Key) { Controller->InputKey(Key, IE_Released, 0.0f, Key.IsGamepadKey()); }
	// Sends one sample lasting the engine's default step. Several calls before a tick are several
	// samples of the same frame.
	void Axis(const FKey& Key, float Value)
	{
		Controller->InputAxis(Key, Value, Engine.DefaultStep, 1, Key.IsGamepadKey());
	}

	FTestEngine Engine{FTestEngine::FOptions().InputIni(TestInputIni)};
	APlayerController* Controller = nullptr;
	UPlayerInput* Input = nullptr;
	UInputListener* Listener = nullptr;
};
} // namespace

TEST_F(FPlayerInputTest, KeyStatesFollowPressesAndReleasesFromTheNextEvaluation)
{
	EXPECT_EQ(Input->GetKeyState(EKeys::W), nullptr) << "a key never reported has no state";
	Press(EKeys::W);
	ASSERT_NE(Input->GetKeyState(EKeys::W), nullptr);
	// The raw value arrives with the event, while IsPressed reads the evaluated state, which needs
	// a tick.
	EXPECT_FLOAT_EQ(Input->GetKeyState(EKeys::W)->RawValueAccumulator.X, 1.0f);
	EXPECT_FALSE(Input->IsPressed(EKeys::W)) << "the frame's evaluation has not run";

	Engine.Tick();
	EXPECT_TRUE(Input->IsPressed(EKeys::W));
	EXPECT_TRUE(Input->WasJustPressed(EKeys::W));
	EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::W), 1.0f);
	// Kept to show below that the release moves the transition time forward.
	const float PressedAt = Input->GetKeyState(EKeys::W)->LastUpDownTransitionTime;

	Engine.Tick();
	EXPECT_TRUE(Input->IsPressed(EKeys::W)) << "a held key stays down";
	EXPECT_FALSE(Input->WasJustPressed(EKeys::W));

	Release(EKeys::W);
	Press(EKeys::S);
	Engine.Tick();
	EXPECT_FALSE(Input->IsPressed(EKeys::W));
	EXPECT_TRUE(Input->WasJustReleased(EKeys::W));
	EXPECT_FLOAT_EQ(Input->GetKeyValue(EKeys::W), 0.0f);
	EXPECT_GT(Input->GetKeyState(EKeys::W)->LastUpDownTransitionTime, PressedAt);

	// Both events fall into one frame. The key ends up released, yet the press is still reported,
	// so a quick tap is not lost.
	Press(EKeys::E);
	Release(EKeys::E);
	Engine.Tick();
	EXPECT_FALSE(Input->IsPressed(EKeys::E)) << "the later of a frame's press and release decides";
	EXPECT_TRUE(Input->WasJustPressed(EKeys::E));
}

TEST_F(FPlayerInputTest, AxesDeliverScaleTimesValueOfEveryKeyEachFrameInBindingOrder)
{
	Controller->InputComponent->BindAxis(TEXT("MoveForward"), Listener, &UInputListener::OnMoveForward);
	Controller->InputComponent->BindAxis(TEXT("LookUp"), Listener, &UInputListener::OnLookUp);
	// Frame 1: W gives 1 and S gives -1, so MoveForward is 0. Frame 2: S is up, and W plus the
	// stick give 1 + 0.5 = 1.5, while the two mouse samples add up to 2 + 1.5 = 3.5. Frame 3 has
	// no new events: the key and the stick hold their 1.5, but the mouse falls back to 0.
	Press(EKeys::W);
	Press(EKeys::S);
	Engine.Tick();
	Release(EKeys::S);
	Axis(EKeys::Gamepad_LeftY, 0.5f);
	Axis(EKeys::MouseY, 2.0f);
	Axis(EKeys::MouseY, 1.5f);
	Engine.Tick();
	Engine.Tick();
	EXPECT_EQ(Listener->Calls, (FCalls{"MoveForward", "LookUp", "MoveForward", "LookUp", "MoveForward", "LookUp"}));
	EXPECT_EQ(Listener->ForwardValues, (std::vector<float>{0.0f, 1.5f, 1.5f})) << "a stick keeps its last value";
	EXPECT_EQ(Listener->LookValues, (std::vector<float>{0.0f, 3.5f, 0.0f})) << "mouse movement counts for its frame";
	EXPECT_FLOAT_EQ(Controller->InputComponent->GetAxisValue(TEXT("MoveForward")), 1.5f);
	EXPECT_FLOAT_EQ(Controller->InputComponent->GetAxisValue(TEXT("Unbound")), 0.0f);
}

TEST_F(FPlayerInputTest, ActionsFireForTheirEventInTheOrderTheEventsCame)
{
	UInputComponent* const Component = Controller->InputComponent;
	Component->BindAction(TEXT("Jump"), IE_Pressed, Listener, &UInputListener::OnJumpPressed);
	Component->BindAction(TEXT("Jump"), IE_Released, Listener, &UInputListener::OnJumpReleased);
	Component->BindAction(TEXT("Fire"), IE_Pressed, Listener, &UInputListener::OnFire);
	// Fire is bound last but its key comes first, so the result shows event order and not binding
	// order.
	Press(EKeys::LeftMouseButton);
	Press(EKeys::SpaceBar);
	Engine.Tick();
	EXPECT_EQ(Listener->Calls, (FCalls{"Fire", "Jump"}));

	Listener->Calls.clear();
	Press(EKeys::SpaceBar, IE_Repeat);
	Release(EKeys::LeftMouseButton);
	Engine.Tick();
	EXPECT_TRUE(Listener->Calls.empty()) << "a repeat is not a press";

	// Three events on three keys in one frame: SpaceBar gives JumpUp, the gamepad button gives
	// Jump through the action's second mapping, and the double click gives Fire.
	Release(EKeys::SpaceBar);
	Press(EKeys::Gamepad_FaceButton_Bottom);
	Press(EKeys::LeftMouseButton, IE_DoubleClick);
	Engine.Tick();
	EXPECT_EQ(Listener->Calls, (FCalls{"JumpUp", "Jump", "Fire"})) << "a double click is also a press";
}

TEST_F(FPlayerInputTest, AMappingWithAModifierNeedsItHeld)
{
	Controller->InputComponent->BindAction(TEXT("Fire"), IE_Pressed, Listener, &UInputListener::OnFire);
	Press(EKeys::F);
	Engine.Tick();
	// F has to go up before it can count as a new press later. Shift goes down in the same frame,
	// and shift alone fires nothing.
	Release(EKeys::F);
	Press(EKeys::RightShift);
	Engine.Tick();
	EXPECT_TRUE(Listener->Calls.empty());
	// Shift is still held from the frame before, so this press of F meets the mapping. The right
	// shift key is enough for the shift flag.
	Press(EKeys::F);
	Engine.Tick();
	EXPECT_EQ(Listener->Calls, (FCalls{"Fire"}));
}

TEST_F(FPlayerInputTest, WhilePausedOnlyBindingsThatRunWhenPausedRun)
{
	UInputComponent* const Component = Controller->InputComponent;
	Component->BindAxis(TEXT("MoveForward"), Listener, &UInputListener::OnMoveForward);
	Component->BindAxis(TEXT("LookUp"), Listener, &UInputListener::OnLookUp).bExecuteWhenPaused = true;
	Component->BindAction(TEXT("Jump"), IE_Pressed, Listener, &UInputListener::OnJumpPressed).bExecuteWhenPaused = true;
	Component->BindAction(TEXT("Fire"), IE_Pressed, Listener, &UInputListener::OnFire);
	Engine.SetPaused(true);
	// This tick has no input, so LookUp alone is called, with 0. The next one calls Jump and then
	// LookUp with 1, which gives the three entries expected below.
	Engine.Tick();
	Press(EKeys::SpaceBar);
	Press(EKeys::LeftMouseButton);
	Axis(EKeys::MouseY, 1.0f);
	Engine.Tick();
	EXPECT_EQ(Listener->Calls, (FCalls{"LookUp", "Jump", "LookUp"}));
	EXPECT_EQ(Listener->LookValues.back(), 1.0f);
	EXPECT_TRUE(Listener->ForwardValues.empty());
}

TEST_F(FPlayerInputTest, HigherComponentsConsumeTheirKeysAndMayBlockTheRest)
{
	UInputComponent* const Own = Controller->InputComponent;
	Own->BindAxis(TEXT("MoveForward"), Listener, &UInputListener::OnMoveForward);
	UInputComponent* const Menu = NewObject<UInputComponent>(Controller);
	Menu->RegisterComponent();
	// Bound without a callback, so the value is read through GetAxisValue. The reference points
	// into the menu's AxisBindings and must not be used once that array is emptied below.
	FInputAxisBinding& MenuAxis = Menu->BindAxis(TEXT("MoveForward"));
	// A component pushed later stands above the controller's own, so it sees the input first.
	Controller->PushInputComponent(Menu);
	Press(EKeys::W);
	Engine.Tick();
	EXPECT_FLOAT_EQ(Menu->GetAxisValue(TEXT("MoveForward")), 1.0f);
	// Consuming hides the key, not the binding: the lower callback still runs, with 0.
	EXPECT_EQ(Listener->ForwardValues, (std::vector<float>{0.0f})) << "the menu above consumed W";

	MenuAxis.bConsumeInput = false;
	Engine.Tick();
	EXPECT_EQ(Listener->ForwardValues.back(), 1.0f);

	Menu->AxisBindings.Empty();
	// The menu has no bindings left at this point, so the block comes from this flag alone.
	Menu->bBlockInput = true;
	Engine.Tick();
	// Unlike a consumed key, a block stops the lower callback altogether, so no third value is
	// recorded.
	EXPECT_EQ(Listener->ForwardValues.size(), 2u) << "a blocking component hides everything below";

	EXPECT_TRUE(Controller->PopInputComponent(Menu));
	// The first call already removed the menu, so a second finds nothing and returns false.
	EXPECT_FALSE(Controller->PopInputComponent(Menu));
	Engine.Tick();
	EXPECT_EQ(Listener->ForwardValues.size(), 3u);
}

/*
 * Drives one local player's input subsystem through a started game, mostly by feeding synthetic
 * events into Slate and then checking the current input kind, the cursor state and the recorded
 * viewport and platform cursor calls. A counting pre-processor registered behind the subsystem's
 * own tells consumed events from those passed on. The fixture starts the engine first and finds
 * the controller, subsystem, viewport and cursor from it, so the tests share no objects of their
 * own making. Time is moved by hand through FApp, which lets the thrashing cooldown be tested
 * without waiting.
 */
#include "CommonInputPreprocessor.h"
#include "CommonInputSettings.h"
#include "CommonInputSubsystem.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/App.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

namespace
{
// Builds a move that ends Delta away from a fixed start, so the distance travelled is Delta
// whatever came before: a delta of (40, 30) goes from (400, 300) to (440, 330). No button is held,
// and User selects whose mouse it is.
FPointerEvent MouseMove(FVector2D Delta, uint32 User = 0)
{
	const FVector2D Start(400.0f, 300.0f);
	return FPointerEvent(User, 0, Start + Delta, Start, TSet<FKey>(), EKeys::Invalid, 0.0f, FModifierKeysState());
}

// A first press, not a repeat, without modifiers. The character and key codes are zero, so the key
// itself is what tells a gamepad button from a keyboard key.
FKeyEvent KeyEvent(const FKey& Key, uint32 User = 0)
{
	return FKeyEvent(Key, FModifierKeysState(), User, false, 0, 0);
}

/** Whatever reaches the front of Slate's list after the CommonInput pre-processor. */
class FBehind : public IInputProcessor
{
public:
	// Required by the interface; ticks are not events and leave the count alone.
	void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent&) override { return Count(); }
	bool HandleMouseMoveEvent(FSlateApplication&, const FPointerEvent&) override { return Count(); }
	bool HandleAnalogInputEvent(FSlateApplication&, const FAnalogInputEvent&) override { return Count(); }
	bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent&) override { return Count(); }
	int32 Seen = 0;

private:
	// Returning false passes the event on, so this counter does not change the result a test gets
	// from Slate's Process calls.
	bool Count()
	{
		++Seen;
		return false;
	}
};

// Each test gets its own engine and game. Engine is the first member, so it is destroyed last,
// after the shared pointers declared below it.
class FCommonInputTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Starting the game comes first, because the world, the player controller and its local
		// player are looked up from it. The fatal assertions stop the set-up before a null pointer
		// is used.
		ASSERT_NE(Engine.StartGame(), nullptr);
		Controller = Engine.GetWorld()->GetFirstPlayerController();
		ASSERT_NE(Controller, nullptr);
		Subsystem = UCommonInputSubsystem::Get(Controller->GetLocalPlayer());
		ASSERT_NE(Subsystem, nullptr);
		Viewport = GEngine->GameViewport->Viewport;
		ASSERT_NE(Viewport, nullptr);
		// The test platform's cursor is a headless one that records calls; the static cast relies
		// on that and checks nothing itself.
		Cursor = StaticCastSharedPtr<FHeadlessCursor>(FSlateApplication::Get().GetPlatformApplication()->Cursor);
		ASSERT_TRUE(Cursor.IsValid());
		Behind = MakeShared<FBehind>();
		// The subsystem already exists and has registered its own pre-processor, so this one runs
		// after it and sees just what it lets through.
		FSlateApplication::Get().RegisterInputPreProcessor(Behind);
	}
	// Runs before the fixture's members are destroyed, so Slate still exists when the counter is
	// taken out of its list.
	void TearDown() override { FSlateApplication::Get().UnregisterInputPreProcessor(Behind); }

	// Returns Slate's answer for the move; the tests here look at the Behind count instead.
	bool Move(FVector2D Delta, uint32 User = 0)
	{
		return FSlateApplication::Get().ProcessMouseMoveEvent(MouseMove(Delta, User));
	}

	FTestEngine Engine;
	APlayerController* Controller = nullptr;
	UCommonInputSubsystem* Subsystem = nullptr;
	FViewport* Viewport = nullptr;
	TSharedPtr<FHeadlessCursor> Cursor;
	TSharedPtr<FBehind> Behind;
};
} // namespace

TEST_F(FCommonInputTest, EachLocalPlayerHasOneWithItsPreProcessorAtTheFront)
{
	ASSERT_NE(Subsystem->GetPreprocessor(), nullptr);
	EXPECT_EQ(FString(Subsystem->GetPreprocessor()->GetDebugName()), FString(TEXT("CommonInput")));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard);
	EXPECT_EQ(Subsystem->GetDefaultInputType(), ECommonInputType::MouseAndKeyboard);
	const UEnum* const Types = StaticEnum<ECommonInputType>();
	// The four kinds plus Count, which is registered as an ordinary entry and therefore counted:
	// values 0 to 4.
	ASSERT_EQ(Types->NumEnums(), 5);
	EXPECT_EQ(Types->GetValueByName(FName(TEXT("KeyboardOnly"))), 3);
	EXPECT_EQ(Types->GetValueByName(FName(TEXT("Count"))), 4);
	EXPECT_EQ(Types->GetPackageName(), TEXT("/Script/CommonInput"));
	ExpectEveryRegisteredTypeRoundTrips();
}

TEST_F(FCommonInputTest, OnlySupportedInputTypesBecomeCurrent)
{
	TArray<ECommonInputType> Changes;
	Subsystem->OnInputMethodChangedNative.AddLambda([&Changes](ECommonInputType Type) { Changes.Add(Type); });
	const struct
	{
		ECommonInputType Type;
		bool bSupported;
	} Cases[] = {{ECommonInputType::Gamepad, true},
				 {ECommonInputType::KeyboardOnly, false},
				 {ECommonInputType::Touch, false},
				 {ECommonInputType::Count, false},
				 {ECommonInputType::MouseAndKeyboard, true}};
	// The player starts on mouse and keyboard, so having Gamepad first makes the last case a real
	// change back. The three refused kinds in between must leave Gamepad current.
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Subsystem->PlatformSupportsInputType(Case.Type), Case.bSupported) << int32(Case.Type);
		const ECommonInputType Before = Subsystem->GetCurrentInputType();
		Subsystem->SetCurrentInputType(Case.Type);
		EXPECT_EQ(Subsystem->GetCurrentInputType(), Case.bSupported ? Case.Type : Before) << int32(Case.Type);
	}
	// Five calls, two broadcasts: a refused kind must not reach listeners.
	EXPECT_EQ(Changes, (TArray<ECommonInputType>{ECommonInputType::Gamepad, ECommonInputType::MouseAndKeyboard}));
	Subsystem->SetCurrentInputType(ECommonInputType::MouseAndKeyboard);
	EXPECT_EQ(Changes.Num(), 2) << "setting the current type again announces nothing";
	EXPECT_TRUE(Subsystem->IsInputMethodActive(ECommonInputType::MouseAndKeyboard));

	// The default object is edited after the subsystem was created, so this passes only if the
	// setting is read when the kind is checked, not cached at initialisation.
	GetMutableDefault<UCommonInputSettings>()->bSupportsTouch = true;
	Subsystem->SetCurrentInputType(ECommonInputType::Touch);
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Touch) << "the settings decide for touch";
}

TEST_F(FCommonInputTest, ThrashingHoldsTheTypeForTheCooldown)
{
	// A limit of 4 lets four changes through and makes the fifth the first refused one. The window
	// and cooldown keep their defaults of 3 seconds and 1 second.
	IConsoleManager::Get().FindConsoleVariable(TEXT("CommonInput.InputMethodThrashingLimit"))->Set(TEXT("4"));
	const ECommonInputType Flip[] = {ECommonInputType::Gamepad, ECommonInputType::MouseAndKeyboard};
	// Starts with Gamepad because mouse and keyboard is current; a call that names the current
	// kind would not count as a change. After four flips the player is back on mouse and keyboard.
	for (int32 Change = 0; Change < 4; ++Change)
	{
		Subsystem->SetCurrentInputType(Flip[Change % 2]);
		ASSERT_EQ(Subsystem->GetCurrentInputType(), Flip[Change % 2]) << Change;
	}
	// The clock has not been moved, so all five attempts fall into one window. This one is refused
	// and starts the cooldown.
	Subsystem->SetCurrentInputType(ECommonInputType::Gamepad);
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard) << "the fifth change in the window";
	EXPECT_TRUE(Subsystem->IsInputTypeLockedByThrashing());
	// 0.9 seconds is still inside the 1 second cooldown. The attempt made here must not extend it,
	// or the check at 1.1 seconds would fail.
	FApp::SetCurrentTime(FApp::GetCurrentTime() + 0.9);
	Subsystem->SetCurrentInputType(ECommonInputType::Gamepad);
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard);
	// Now 1.1 seconds after the lock. That is still less than the 3 second window since the four
	// accepted changes, so they must no longer count against the limit, or this change would be
	// refused as well.
	FApp::SetCurrentTime(FApp::GetCurrentTime() + 0.2);
	EXPECT_FALSE(Subsystem->IsInputTypeLockedByThrashing());
	Subsystem->SetCurrentInputType(ECommonInputType::Gamepad);
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad) << "after the cooldown";

	IConsoleManager::Get()
		.FindConsoleVariable(TEXT("CommonInput.EnableInputMethodThrashingProtection"))
		->Set(TEXT("0"));
	// Gamepad is already current, so the first pass changes nothing and the other 19 are real
	// flips, far above the limit of 4, at one unchanged time.
	for (int32 Change = 0; Change < 20; ++Change)
	{
		Subsystem->SetCurrentInputType(Flip[Change % 2]);
		EXPECT_EQ(Subsystem->GetCurrentInputType(), Flip[Change % 2]);
	}
}

TEST_F(FCommonInputTest, KeysSticksAndButtonsSetTheTypeOfTheirDevice)
{
	FSlateApplication& Slate = FSlateApplication::Get();
	Slate.ProcessKeyDownEvent(KeyEvent(EKeys::Gamepad_FaceButton_Bottom));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad);
	Slate.ProcessKeyDownEvent(KeyEvent(EKeys::W));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard);
	// The two stick values bracket the dead zone: 0.2 is ignored and -0.3 counts. The negative
	// sign shows that the size of the deflection decides, not its direction.
	Slate.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftX, FModifierKeysState(), 0, false, 0, 0, 0.2f));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard) << "stick noise is no gamepad use";
	Slate.ProcessAnalogInputEvent(FAnalogInputEvent(EKeys::Gamepad_LeftX, FModifierKeysState(), 0, false, 0, 0, -0.3f));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad);
	// The event belongs to user 1 while the subsystem belongs to user 0, so it passes through
	// without changing this player's kind.
	Slate.ProcessKeyDownEvent(KeyEvent(EKeys::W, 1));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad) << "another user's keyboard";
	// Gamepad is current here, so the left click would switch to mouse and keyboard if it were
	// taken for a real one.
	Subsystem->SetIsGamepadSimulatedClick(true);
	Slate.ProcessMouseButtonDownEvent(FPointerEvent(0, 0, FVector2D(1.0f, 1.0f), FVector2D(1.0f, 1.0f), TSet<FKey>(),
													EKeys::LeftMouseButton, 0.0f, FModifierKeysState()));
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad) << "a click the gamepad simulated";
	// Two gamepad and keyboard presses, two stick events, the other user's key and the click make
	// six.
	EXPECT_EQ(Behind->Seen, 6) << "nothing was consumed";
}

TEST_F(FCommonInputTest, ABlockedTypesEventsAreConsumed)
{
	// Two reasons block the same kind, so that lifting one of them later can be told apart from
	// lifting both.
	Subsystem->SetInputTypeFilter(ECommonInputType::Gamepad, TEXT("Menu"), true);
	Subsystem->SetInputTypeFilter(ECommonInputType::Gamepad, TEXT("Cinematic"), true);
	EXPECT_TRUE(Subsystem->GetInputTypeFilter(ECommonInputType::Gamepad));
	EXPECT_FALSE(Subsystem->GetInputTypeFilter(ECommonInputType::MouseAndKeyboard));
	FSlateApplication& Slate = FSlateApplication::Get();
	// True means the event was handled. The counter behind returns false, so the answer comes from
	// the blocking pre-processor.
	EXPECT_TRUE(Slate.ProcessKeyDownEvent(KeyEvent(EKeys::Gamepad_DPad_Up)));
	EXPECT_TRUE(Slate.ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 0.9f)));
	EXPECT_EQ(Behind->Seen, 0);
	// A blocked event is swallowed before it can change the current kind.
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard);
	Slate.ProcessKeyDownEvent(KeyEvent(EKeys::W));
	EXPECT_EQ(Behind->Seen, 1);

	Subsystem->SetInputTypeFilter(ECommonInputType::Gamepad, TEXT("Menu"), false);
	EXPECT_TRUE(Subsystem->GetInputTypeFilter(ECommonInputType::Gamepad)) << "blocked while any reason blocks it";
	Subsystem->SetInputTypeFilter(ECommonInputType::Gamepad, TEXT("Cinematic"), false);
	Slate.ProcessKeyDownEvent(KeyEvent(EKeys::Gamepad_DPad_Up));
	EXPECT_EQ(Behind->Seen, 2);
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad);

	// Waking is allowed here so that the blocked kind is the one reason the cursor stays asleep.
	Subsystem->SetInputTypeFilter(ECommonInputType::MouseAndKeyboard, TEXT("Menu"), true);
	Subsystem->SetCursorCanWake(true);
	Move(FVector2D(5.0f, 0.0f));
	EXPECT_EQ(Behind->Seen, 2) << "a blocked mouse move is consumed";
	EXPECT_FALSE(Subsystem->bCursorIsAwake) << "and wakes nothing";
	// The squared length is 1 + 1 = 2, below the limit of 4, so the move is passed on before the
	// block is considered.
	Move(FVector2D(1.0f, 1.0f));
	EXPECT_EQ(Behind->Seen, 3) << "small moves are never consumed";
}

TEST_F(FCommonInputTest, TheCursorStartsAsleepAndCannotWake)
{
	EXPECT_FALSE(Subsystem->bCursorIsAwake);
	EXPECT_FALSE(Subsystem->bCursorCanWake);
	Subsystem->SetCurrentInputType(ECommonInputType::Gamepad);
	// Well above the wake distance, so only the missing permission to wake keeps the cursor
	// asleep. The kind still changes, as the two decisions are separate.
	Move(FVector2D(40.0f, 30.0f));
	EXPECT_EQ(Behind->Seen, 1);
	EXPECT_FALSE(Subsystem->bCursorIsAwake);
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard)
		<< "the move still sets the input type";
	EXPECT_TRUE(Viewport->GetSetMouseCalls().IsEmpty());
	EXPECT_EQ(Cursor->GetShowCalls().Num(), 0);
}

TEST_F(FCommonInputTest, AMoveOfMoreThanTwoPixelsWakesAWakeableCursorAndCentresTheMouse)
{
	Subsystem->SetCursorCanWake(true);
	Subsystem->SetCurrentInputType(ECommonInputType::Gamepad);
	// Records the cursor state at the moment of the broadcast, which reveals the order of waking
	// and changing the kind.
	TArray<bool> AwakeWhenTypeChanged;
	Subsystem->OnInputMethodChangedNative.AddLambda([this, &AwakeWhenTypeChanged](ECommonInputType)
													{ AwakeWhenTypeChanged.Add(Subsystem->bCursorIsAwake); });
	// Odd sizes make the rounding visible: 1281 / 2 gives 640 and 721 / 2 gives 360.
	Viewport->SetSizeXY(FIntPoint(1281, 721));
	Move(FVector2D(2.0f, 0.0f));
	EXPECT_FALSE(Subsystem->bCursorIsAwake) << "a squared delta of 4 is not a move";
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::Gamepad) << "nor a change of type";
	// 4 + 1 = 5 is just over the squared limit of 4, whereas the move before was exactly on it.
	Move(FVector2D(2.0f, 1.0f));
	EXPECT_EQ(Behind->Seen, 2) << "moves go on";
	EXPECT_TRUE(Subsystem->bCursorIsAwake);
	EXPECT_TRUE(Controller->ShouldShowMouseCursor());
	EXPECT_EQ(Cursor->GetShowCalls(), (TArray<bool>{true}));
	EXPECT_EQ(Viewport->GetSetMouseCalls(), (TArray<FIntPoint>{FIntPoint(640, 360)})) << "integer halves";
	EXPECT_EQ(Subsystem->GetCurrentInputType(), ECommonInputType::MouseAndKeyboard);
	EXPECT_EQ(AwakeWhenTypeChanged, (TArray<bool>{true})) << "the cursor wakes before the type changes";

	// Neither an explicit wake nor a large move may centre the mouse again, or it would jump away
	// from the player while in use.
	Subsystem->WakeUpCursor();
	Move(FVector2D(10.0f, 10.0f));
	EXPECT_EQ(Viewport->GetSetMouseCalls().Num(), 1) << "an awake cursor is not centred again";
	Subsystem->SetCursorCanWake(false);
	EXPECT_TRUE(Subsystem->bCursorIsAwake) << "forbidding waking leaves an awake cursor awake";
	Subsystem->SleepCursor();
	EXPECT_FALSE(Subsystem->bCursorIsAwake);
	EXPECT_TRUE(Controller->ShouldShowMouseCursor()) << "sleeping hides nothing itself";
	Move(FVector2D(10.0f, 10.0f));
	EXPECT_FALSE(Subsystem->bCursorIsAwake) << "locked";
}

TEST_F(FCommonInputTest, MovesOfOtherUsersAndTheGamesOwnMoveAreIgnored)
{
	Subsystem->SetCursorCanWake(true);
	Move(FVector2D(30.0f, 0.0f), 1);
	EXPECT_FALSE(Subsystem->bCursorIsAwake) << "another user's mouse";
	// Arms the subsystem to disregard the next move of its own player, since moving the mouse from
	// code produces such an event.
	Subsystem->SetCursorPosition(FVector2D(100.0f, 50.0f), false);
	EXPECT_EQ(Viewport->GetSetMouseCalls(), (TArray<FIntPoint>{FIntPoint(100, 50)}));
	EXPECT_EQ(Cursor->GetPosition(), FVector2D(100.0f, 50.0f));
	Subsystem->SetCursorPosition(FVector2D(100.0f, 50.0f), false);
	EXPECT_EQ(Viewport->GetSetMouseCalls().Num(), 1) << "the mouse is already there";
	// The other user's move must not use up that expectation; the player's first move after it
	// does.
	Move(FVector2D(30.0f, 0.0f), 1);
	Move(FVector2D(30.0f, 0.0f));
	EXPECT_FALSE(Subsystem->bCursorIsAwake) << "the game's own move, still expected after another user's";
	Move(FVector2D(30.0f, 0.0f));
	EXPECT_TRUE(Subsystem->bCursorIsAwake) << "the next one is the player's";
	EXPECT_EQ(Behind->Seen, 4);
}

TEST_F(FCommonInputTest, WakingSkipsWhatIsMissing)
{
	Subsystem->SetCursorCanWake(true);
	// Removes the cursor, the viewport and the player's controller together; waking must still
	// mark the cursor awake.
	FSlateApplication::Get().GetPlatformApplication()->Cursor = nullptr;
	FViewport* const Window = GEngine->GameViewport->Viewport;
	GEngine->GameViewport->Viewport = nullptr;
	Controller->GetLocalPlayer()->PlayerController = nullptr;
	Subsystem->WakeUpCursor();
	EXPECT_TRUE(Subsystem->bCursorIsAwake);
	EXPECT_FALSE(Controller->ShouldShowMouseCursor());
	EXPECT_TRUE(Window->GetSetMouseCalls().IsEmpty());
	// Put back before TearDown and the engine's destruction, which run with the engine's usual
	// objects in place.
	GEngine->GameViewport->Viewport = Window;
	Controller->GetLocalPlayer()->PlayerController = Controller;
}

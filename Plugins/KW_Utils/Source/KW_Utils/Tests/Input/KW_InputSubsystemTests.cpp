/*
 * Sends synthetic events into Slate and checks what UKW_InputSubsystem records, broadcasts and
 * answers. An event first meets the subsystem's pre-processor, then the counting one registered
 * behind it, and after that the focused widget or the game viewport. The listener logs the
 * broadcasts, while the static queries read the subsystem's records through a world context. The
 * user-interface-mode test also compares those records with UPlayerInput, which acts on its
 * waiting events at an engine tick.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "KW_InputProcessor.h"
#include "KW_InputSubsystem.h"
#include "KW_InputTestListener.h"
#include "TestEngine.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
// Jump has a keyboard key and a gamepad key, which the gamepad flag has to tell apart, and
// MoveForward has keys of opposite scale, which have to be summed. LookUp and Nothing, asked for
// further down, have no mapping.
const TCHAR* const InputIni = TEXT("[/Script/Engine.InputSettings]\n"
								   "+ActionMappings=(ActionName=\"Jump\",Key=SpaceBar)\n"
								   "+ActionMappings=(ActionName=\"Jump\",Key=Gamepad_FaceButton_Bottom)\n"
								   "+ActionMappings=(ActionName=\"Use\",Key=E)\n"
								   "+AxisMappings=(AxisName=\"MoveForward\",Scale=1.0,Key=W)\n"
								   "+AxisMappings=(AxisName=\"MoveForward\",Scale=-1.0,Key=S)\n"
								   "+AxisMappings=(AxisName=\"MoveForward\",Scale=1.0,Key=Gamepad_LeftY)\n");

FKeyEvent KeyEvent(const FKey& Key, bool bRepeat = false)
{
	return FKeyEvent(Key, FModifierKeysState(), 0, bRepeat, 0, 0);
}

FPointerEvent Button(const FKey& Key, FVector2D Position = FVector2D(10.0f, 20.0f))
{
	return FPointerEvent(0, 0, Position, Position, TSet<FKey>{Key}, Key, 0.0f, FModifierKeysState());
}

/** Stands behind every pre-processor and counts what is not consumed. */
class FLastInLine : public IInputProcessor
{
public:
	void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	// The comma counts the event and then returns false, so it goes on to the widgets.
	bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent&) override { return ++Seen, false; }
	bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent&) override { return ++Seen, false; }
	bool HandleAnalogInputEvent(FSlateApplication&, const FAnalogInputEvent&) override { return ++Seen, false; }
	bool HandleMouseMoveEvent(FSlateApplication&, const FPointerEvent&) override { return ++Seen, false; }
	bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent&) override { return ++Seen, false; }
	bool HandleMouseButtonUpEvent(FSlateApplication&, const FPointerEvent&) override { return ++Seen, false; }
	// Stays below the number of events sent if something in front consumed one. Double clicks are
	// not counted.
	int32 Seen = 0;
};

class FKW_InputSubsystemTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Subsystem = World->GetGameInstance()->GetSubsystem<UKW_InputSubsystem>();
		ASSERT_NE(Subsystem, nullptr);
		Listener = NewObject<UKW_InputTestListener>(World);
		// The fixture's plain pointer does not hold the object for the garbage collector, so it is
		// rooted here and released in TearDown.
		Listener->AddToRoot();
		Subsystem->OnButtonDown.AddDynamic(Listener, &UKW_InputTestListener::OnButtonDown);
		Subsystem->OnButtonUp.AddDynamic(Listener, &UKW_InputTestListener::OnButtonUp);
		Subsystem->OnMouseButtonDown.AddDynamic(Listener, &UKW_InputTestListener::OnMouseButtonDown);
		Subsystem->OnMouseButtonUp.AddDynamic(Listener, &UKW_InputTestListener::OnMouseButtonUp);
		Subsystem->OnAnalogue.AddDynamic(Listener, &UKW_InputTestListener::OnAnalogue);
		Subsystem->OnMouseMove.AddDynamic(Listener, &UKW_InputTestListener::OnMouseMove);
		Behind = MakeShared<FLastInLine>();
		// Registered after the game has started and the subsystem has added its own, so this one
		// stands behind it.
		Slate().RegisterInputPreProcessor(Behind);
		PlayerInput = World->GetFirstPlayerController()->PlayerInput;
	}
	void TearDown() override
	{
		Slate().UnregisterInputPreProcessor(Behind);
		Listener->RemoveFromRoot();
	}

	static FSlateApplication& Slate() { return FSlateApplication::Get(); }
	void Stick(const FKey& Key, float Value)
	{
		Slate().ProcessAnalogInputEvent(FAnalogInputEvent(Key, FModifierKeysState(), 0, false, 0, 0, Value));
	}
	bool ActionDown(const TCHAR* Action, bool& bGamepad) const
	{
		return UKW_InputSubsystem::IsInputActionKeyDown(World, FName(Action), bGamepad);
	}

	// The mappings are handed over at construction, before StartGame creates the player that uses
	// them.
	FTestEngine Engine{FTestEngine::FOptions().InputIni(InputIni)};
	UWorld* World = nullptr;
	UKW_InputSubsystem* Subsystem = nullptr;
	UKW_InputTestListener* Listener = nullptr;
	TSharedPtr<FLastInLine> Behind;
	UPlayerInput* PlayerInput = nullptr;
};
} // namespace

TEST_F(FKW_InputSubsystemTest, ItsPreProcessorIsRegisteredWhileTheGameInstanceLives)
{
	ASSERT_TRUE(Subsystem->InputProcessor.IsValid());
	EXPECT_EQ(FString(Subsystem->InputProcessor->GetDebugName()), FString(TEXT("VQ_Input")));
	EXPECT_NE(Slate().FindInputPreProcessor(Subsystem->InputProcessor), INDEX_NONE);
	EXPECT_LT(Slate().FindInputPreProcessor(Subsystem->InputProcessor), Slate().FindInputPreProcessor(Behind));
	// A second reference, because Deinitialize clears the subsystem's own and the lookup
	// afterwards still needs the pointer.
	const TSharedPtr<FKW_InputProcessor> Processor = Subsystem->InputProcessor;
	Subsystem->Deinitialize();
	EXPECT_EQ(Slate().FindInputPreProcessor(Processor), INDEX_NONE);
	EXPECT_FALSE(Subsystem->InputProcessor.IsValid());
}

TEST_F(FKW_InputSubsystemTest, KeysAreBroadcastBeforeTheyAreRecordedAndNeverConsumed)
{
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	// No engine tick is needed: the pre-processor handles the event within the call above.
	EXPECT_TRUE(UKW_InputSubsystem::IsKeyDown(World, EKeys::SpaceBar));
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar, true));
	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::SpaceBar));
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(World, EKeys::SpaceBar));
	// The last part is what the listener read during the broadcast. The first press reads up
	// because the record is written afterwards; the release reads down for the same reason.
	EXPECT_EQ(Listener->Calls,
			  (TArray<FString>{TEXT("Down:SpaceBar:up"), TEXT("Down:SpaceBar:down"), TEXT("Up:SpaceBar:down")}))
		<< "a listener sees the state before the event; repeats are reported again";
	EXPECT_EQ(Behind->Seen, 3);
	EXPECT_EQ(Subsystem->KeyStates.Num(), 1) << "a released key stays as false";
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(World, EKeys::W)) << "a key never seen reads as up";
}

TEST_F(FKW_InputSubsystemTest, MouseButtonsAreKeysAndDoubleClicksAreNotRecorded)
{
	Slate().ProcessMouseButtonDownEvent(Button(EKeys::LeftMouseButton, FVector2D(33.0f, 44.0f)));
	EXPECT_TRUE(UKW_InputSubsystem::IsKeyDown(World, EKeys::LeftMouseButton));
	ASSERT_EQ(Listener->MouseEvents.Num(), 1);
	EXPECT_EQ(Listener->MouseEvents[0].GetScreenSpacePosition(), FVector2D(33.0f, 44.0f)) << "a copy of the event";
	Slate().ProcessMouseButtonUpEvent(Button(EKeys::LeftMouseButton));
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(World, EKeys::LeftMouseButton));

	// Slate reports the second press of a double click through this separate call, in place of a
	// normal press.
	Slate().ProcessMouseButtonDoubleClickEvent(Button(EKeys::RightMouseButton));
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(World, EKeys::RightMouseButton))
		<< "a press that arrives as a double click is not marked down";
	Slate().ProcessMouseButtonUpEvent(Button(EKeys::RightMouseButton));
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(World, EKeys::RightMouseButton));
	EXPECT_TRUE(Subsystem->KeyStates.Contains(EKeys::RightMouseButton)) << "its release still marks it up";
	// The double click itself leaves no entry, and its release reads up because no press was
	// recorded.
	EXPECT_EQ(Listener->Calls,
			  (TArray<FString>{TEXT("MouseDown:LeftMouseButton:up"), TEXT("MouseUp:LeftMouseButton:down"),
							   TEXT("MouseUp:RightMouseButton:up")}));
}

TEST_F(FKW_InputSubsystemTest, SticksAndTheMouseAreReportedWithTheirValues)
{
	Stick(EKeys::Gamepad_LeftY, 0.5f);
	Stick(EKeys::Gamepad_LeftY, 0.0f);
	// First the new value, then the one recorded before: the return to 0 still sees 0.50.
	EXPECT_EQ(Listener->Calls,
			  (TArray<FString>{TEXT("Analogue:Gamepad_LeftY:0.50:0.00"), TEXT("Analogue:Gamepad_LeftY:0.00:0.50")}));
	EXPECT_EQ(UKW_InputSubsystem::GetAnalogueValue(World, EKeys::Gamepad_LeftY), 0.0f);
	EXPECT_TRUE(Subsystem->AnalogueValues.Contains(EKeys::Gamepad_LeftY)) << "a centred stick stays as 0";

	Slate().ProcessMouseMoveEvent(FPointerEvent(0, 0, FVector2D(110.0f, 95.0f), FVector2D(100.0f, 100.0f), TSet<FKey>(),
												EKeys::Invalid, 0.0f, FModifierKeysState()));
	EXPECT_EQ(Listener->Moves, (TArray<FVector2D>{FVector2D(10.0f, -5.0f)})) << "the delta, not the position";
	EXPECT_EQ(Subsystem->KeyStates.Num(), 0);
	EXPECT_EQ(Behind->Seen, 3);
}

TEST_F(FKW_InputSubsystemTest, ActionsAndAxesAreAnsweredFromTheRecords)
{
	// Starts as true to show that a miss writes false rather than leaving the flag alone.
	bool bGamepad = true;
	EXPECT_FALSE(ActionDown(TEXT("Jump"), bGamepad));
	EXPECT_FALSE(bGamepad);
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	EXPECT_TRUE(ActionDown(TEXT("Jump"), bGamepad));
	EXPECT_FALSE(bGamepad);
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::Gamepad_FaceButton_Bottom));
	// Both keys are held here and the gamepad one decides the flag.
	EXPECT_TRUE(ActionDown(TEXT("Jump"), bGamepad));
	EXPECT_TRUE(bGamepad);
	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::SpaceBar));
	EXPECT_TRUE(ActionDown(TEXT("Jump"), bGamepad));
	EXPECT_TRUE(bGamepad);
	EXPECT_FALSE(ActionDown(TEXT("Nothing"), bGamepad));
	EXPECT_FALSE(bGamepad);

	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::W));
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::S));
	EXPECT_FLOAT_EQ(UKW_InputSubsystem::GetInputAxisValue(World, TEXT("MoveForward")), 0.0f);
	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::S));
	Stick(EKeys::Gamepad_LeftY, 0.5f);
	// W gives 1 and the stick 0.5; the sum is not clamped to 1.
	EXPECT_FLOAT_EQ(UKW_InputSubsystem::GetInputAxisValue(World, TEXT("MoveForward")), 1.5f);
	EXPECT_FLOAT_EQ(UKW_InputSubsystem::GetInputAxisValue(World, TEXT("LookUp")), 0.0f);
}

TEST_F(FKW_InputSubsystemTest, KeysReachItWhileTheGameIgnoresInputOrIsPaused)
{
	// Stops the viewport from passing input to the player; pre-processors run earlier and still
	// see the key.
	GEngine->GameViewport->SetIgnoreInput(true);
	Engine.SetPaused(true);
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::E));
	Engine.Tick();
	EXPECT_TRUE(UKW_InputSubsystem::IsKeyDown(World, EKeys::E));
	// Null rather than an up state: the player input has no entry for a key it has not received.
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::E), nullptr) << "the game heard nothing";
}

TEST_F(FKW_InputSubsystemTest, TheUserInterfaceModeBridgeInjectsWhatChangedMeanwhile)
{
	// The player input knows both jump keys and W from before the menu.
	for (const FKey& Key : {EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom, EKeys::W})
	{
		// Press and release give the player input an entry for the key while leaving it up on both
		// sides. The injection further down reaches keys that have such an entry.
		Slate().ProcessKeyDownEvent(KeyEvent(Key));
		Slate().ProcessKeyUpEvent(KeyEvent(Key));
	}
	Engine.Tick();
	UKW_InputSubsystem::CacheInputStatePreUIMode(World, {});
	EXPECT_EQ(Subsystem->CachedPreUIKeyStates.FindRef(EKeys::SpaceBar), false);
	EXPECT_EQ(Subsystem->CachedPreUIKeyStates.Num(), 3);

	// With the viewport ignoring input, the two presses reach the subsystem but not the player
	// input, as happens under a menu.
	GEngine->GameViewport->SetIgnoreInput(true);
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::W));
	GEngine->GameViewport->SetIgnoreInput(false);
	Engine.Tick();
	ASSERT_FALSE(PlayerInput->IsPressed(EKeys::SpaceBar));

	UKW_InputSubsystem::UpdateInputComponentsPostUIMode(World, {TEXT("Use")});
	for (const FKey& Key : {EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom})
	{
		// The gamepad button was not pressed, yet it gets a press too: what is injected is the
		// state of the action Jump, sent to its known keys. Nothing has ticked since, so the event
		// still waits in the accumulator.
		EXPECT_EQ(PlayerInput->GetKeyState(Key)->EventAccumulator[IE_Pressed].Num(), 1)
			<< TCHAR_TO_UTF8(*Key.ToString());
	}
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::E), nullptr) << "a key the player input never saw gets nothing";
	const FKeyState* const W = PlayerInput->GetKeyState(EKeys::W);
	EXPECT_EQ(W->Value, FVector(1.0f, 1.0f, 1.0f)) << "the axis takes the raw input of W";
	EXPECT_EQ(W->RawValue, FVector(1.0f, 1.0f, 1.0f));
	EXPECT_EQ(W->RawValueAccumulator, FVector(1.0f, 1.0f, 1.0f));
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::S), nullptr);

	UKW_InputSubsystem::UpdateInputComponentsPostUIMode(World, {});
	// Both injections add up because no tick has emptied the accumulator between them.
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::SpaceBar)->EventAccumulator[IE_Pressed].Num(), 2)
		<< "the cache is not refreshed, so the presses come again";
	// The tick turns the waiting presses into a held key and empties the accumulator, so the count
	// below starts from 0.
	Engine.Tick();
	EXPECT_TRUE(PlayerInput->IsPressed(EKeys::SpaceBar));

	// Names on this list are left out, though Jump still differs from its cached state.
	UKW_InputSubsystem::UpdateInputComponentsPostUIMode(World, {TEXT("Jump"), TEXT("MoveForward")});
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::SpaceBar)->EventAccumulator[IE_Pressed].Num(), 0) << "ignored";

	// Jump is still held: a cached equal state injects nothing, a missing entry injects the state.
	UKW_InputSubsystem::CacheInputStatePreUIMode(World, {});
	// The cache taken just before has Jump as held, so there is no change to inject.
	UKW_InputSubsystem::UpdateInputComponentsPostUIMode(World, {});
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::SpaceBar)->EventAccumulator[IE_Pressed].Num(), 0) << "unchanged";
	// Ignoring Jump here also removes the entry that the earlier call made: the cache is built
	// anew.
	UKW_InputSubsystem::CacheInputStatePreUIMode(World, {TEXT("Jump")});
	EXPECT_FALSE(Subsystem->CachedPreUIKeyStates.Contains(EKeys::SpaceBar));
	UKW_InputSubsystem::UpdateInputComponentsPostUIMode(World, {});
	EXPECT_EQ(PlayerInput->GetKeyState(EKeys::SpaceBar)->EventAccumulator[IE_Pressed].Num(), 1)
		<< "a key without a cached state is given its action's";
}

TEST_F(FKW_InputSubsystemTest, WithoutAGameInstanceEverythingIsNeutral)
{
	// Made without a world, so no game instance can be found from it.
	UObject* const Orphan = NewObject<UKW_InputTestListener>();
	// A key that is really down, so the false answers below come from the missing game instance
	// and not from idle input.
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	bool bGamepad = true;
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(Orphan, EKeys::SpaceBar));
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(nullptr, EKeys::SpaceBar));
	EXPECT_FALSE(UKW_InputSubsystem::IsInputActionKeyDown(Orphan, TEXT("Jump"), bGamepad));
	EXPECT_FALSE(bGamepad);
	EXPECT_EQ(UKW_InputSubsystem::GetAnalogueValue(Orphan, EKeys::Gamepad_LeftY), 0.0f);
	EXPECT_EQ(UKW_InputSubsystem::GetInputAxisValue(nullptr, TEXT("MoveForward")), 0.0f);
	UKW_InputSubsystem::CacheInputStatePreUIMode(Orphan, {});
	UKW_InputSubsystem::UpdateInputComponentsPostUIMode(Orphan, {});
	UKW_InputSubsystem::TickKeyStates(Orphan);
	UKW_InputSubsystem::TickKeyStates(World);
	EXPECT_EQ(Subsystem->CachedPreUIKeyStates.Num(), 0);
	Orphan->MarkPendingKill();

	const UFunction* const Query = UKW_InputSubsystem::StaticClass()->FindFunctionByName(TEXT("GetAnalogueValue"));
	ASSERT_NE(Query, nullptr);
	EXPECT_TRUE(Query->HasAllFunctionFlags(FUNC_BlueprintPure | FUNC_Static));
	// The parameter name is part of the reflected interface, so the spelling here must match the
	// declaration.
	EXPECT_EQ(Query->GetParameters()[0]->GetFName(), FName(TEXT("WorldContexObject")));
}

namespace
{
/** A menu with the focus that uses every key it is given. */
class SGreedyMenu : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SGreedyMenu) {}
	SLATE_END_ARGS()

	void Construct(const FArguments&) {}
	// Without this Slate would not give the widget the focus, and the test's assertion on it would
	// fail.
	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry&, const FKeyEvent&) override { return FReply::Handled(); }
	FReply OnKeyUp(const FGeometry&, const FKeyEvent&) override { return FReply::Handled(); }

protected:
	int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
				  const FWidgetStyle&, bool) const override
	{
		return LayerId;
	}
	FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0f, 10.0f); }
};
} // namespace

TEST_F(FKW_InputSubsystemTest, AKeyHeldWhileAMenuHasTheFocusReadsAsDown)
{
	const TSharedRef<SGreedyMenu> Menu = SNew(SGreedyMenu);
	ASSERT_TRUE(Slate().SetKeyboardFocus(Menu));
	// True because the menu handled the key; the record was made earlier, by the pre-processor,
	// and does not depend on who consumes the key.
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::W)));
	EXPECT_EQ(Behind->Seen, 1) << "the menu took the key after every pre-processor saw it";
	EXPECT_TRUE(UKW_InputSubsystem::IsKeyDown(World, EKeys::W));
	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::W));
	EXPECT_FALSE(UKW_InputSubsystem::IsKeyDown(World, EKeys::W));
	Slate().ClearKeyboardFocus();
}

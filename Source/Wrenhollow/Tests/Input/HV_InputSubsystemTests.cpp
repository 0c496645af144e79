/*
 * Sends synthetic events through Slate and checks what the game's input subsystem reports and
 * remembers. An event passes the subsystem's pre-processor, which leads to a notification to the
 * listener and then to a recorded key state or analogue value; after that it reaches FBehind,
 * which counts it, and finally the focused widget. The listener queries the subsystem during most
 * notifications, so its log shows the state before the event was recorded. SetUp starts the game
 * before binding the listener and registering the counter, and TearDown undoes the last two.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "HV_InputTestTypes.h"
#include "Input/HV_InputPreProcessor.h"
#include "Input/HV_InputSubsystem.h"
#include "KW_InputProcessor.h"
#include "KW_InputSubsystem.h"
#include "TestEngine.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
// Slate sends further key-down events with bRepeat set while a key is held; the flag lets a test
// imitate that.
FKeyEvent KeyEvent(const FKey& Key, bool bRepeat = false)
{
	return FKeyEvent(Key, FModifierKeysState(), 0, bRepeat, 0, 0);
}

// Current and last position are equal, so the event carries no movement. The key is both the
// pressed button and the one that caused the event.
FPointerEvent Button(const FKey& Key)
{
	return FPointerEvent(0, 0, FVector2D(5.0f, 5.0f), FVector2D(5.0f, 5.0f), TSet<FKey>{Key}, Key, 0.0f,
						 FModifierKeysState());
}

/** Last in Slate's list: counts what the game's pre-processor let through. */
class FBehind : public IInputProcessor
{
public:
	// Ticks are left out of the count, so Seen reflects input events alone and does not depend on
	// how many frames run.
	void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent&) override { return Count(); }
	bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent&) override { return Count(); }
	bool HandleAnalogInputEvent(FSlateApplication&, const FAnalogInputEvent&) override { return Count(); }
	bool HandleMouseMoveEvent(FSlateApplication&, const FPointerEvent&) override { return Count(); }
	bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent&) override { return Count(); }
	bool HandleMouseButtonUpEvent(FSlateApplication&, const FPointerEvent&) override { return Count(); }
	int32 Seen = 0;

private:
	// Returning false leaves the event unhandled, so counting it does not stop it from reaching
	// widgets.
	bool Count()
	{
		++Seen;
		return false;
	}
};

class FHV_InputSubsystemTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		Subsystem = World->GetGameInstance()->GetSubsystem<UHV_InputSubsystem>();
		ASSERT_NE(Subsystem, nullptr);
		// The world as outer gives the listener a way to the game instance, which the static
		// queries need when it passes itself as context.
		Listener = NewObject<UHV_InputTestListener>(World);
		// Dynamic delegates hold their targets weakly, so without the root flag a garbage
		// collection could remove the listener and silence the log.
		Listener->AddToRoot();
		Subsystem->OnButtonDown.AddDynamic(Listener, &UHV_InputTestListener::OnButtonDown);
		Subsystem->OnButtonUp.AddDynamic(Listener, &UHV_InputTestListener::OnButtonUp);
		Subsystem->OnMouseButtonDown.AddDynamic(Listener, &UHV_InputTestListener::OnMouseButtonDown);
		Subsystem->OnMouseButtonUp.AddDynamic(Listener, &UHV_InputTestListener::OnMouseButtonUp);
		Subsystem->OnAnalogue.AddDynamic(Listener, &UHV_InputTestListener::OnAnalogue);
		Subsystem->OnMouseMove.AddDynamic(Listener, &UHV_InputTestListener::OnMouseMove);
		Behind = MakeShared<FBehind>();
		// Registered without an index, after the game has started, so it goes behind the
		// pre-processors already in the list.
		Slate().RegisterInputPreProcessor(Behind);
	}
	void TearDown() override
	{
		// Slate shares ownership of the counter, so it would stay in the list after the test if it
		// were not taken out here.
		Slate().UnregisterInputPreProcessor(Behind);
		Listener->RemoveFromRoot();
	}

	static FSlateApplication& Slate() { return FSlateApplication::Get(); }

	FTestEngine Engine;
	UWorld* World = nullptr;
	UHV_InputSubsystem* Subsystem = nullptr;
	UHV_InputTestListener* Listener = nullptr;
	TSharedPtr<FBehind> Behind;
};
} // namespace

TEST_F(FHV_InputSubsystemTest, BothInputSubsystemsPutTheirPreProcessorsBeforeTheRest)
{
	ASSERT_TRUE(Subsystem->InputPreProcessor.IsValid());
	EXPECT_EQ(FString(Subsystem->InputPreProcessor->GetDebugName()), FString(TEXT("VQ_Input")));
	const UKW_InputSubsystem* const Studio = World->GetGameInstance()->GetSubsystem<UKW_InputSubsystem>();
	ASSERT_NE(Studio, nullptr) << "the engine makes both with the game instance";
	const int32 Game = Slate().FindInputPreProcessor(Subsystem->InputPreProcessor);
	const int32 Foundation = Slate().FindInputPreProcessor(Studio->InputProcessor);
	// INDEX_NONE is -1 and would pass the less-than checks below, so both pre-processors must
	// first be shown to be registered.
	ASSERT_NE(Game, INDEX_NONE);
	ASSERT_NE(Foundation, INDEX_NONE);
	EXPECT_LT(Game, Slate().FindInputPreProcessor(Behind));
	EXPECT_LT(Foundation, Slate().FindInputPreProcessor(Behind));
}

TEST_F(FHV_InputSubsystemTest, EventsAreReportedFirstAndRecordedAfterwardsForValidKeys)
{
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	// A repeat is notified like a first press, but the listener now reads the key as down because
	// the first press has been recorded.
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar, true));
	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::SpaceBar));
	Slate().ProcessKeyDownEvent(KeyEvent(FKey(TEXT("NotAKey"))));
	Slate().ProcessMouseButtonDownEvent(Button(EKeys::LeftMouseButton));
	// Asked between press and release, when the press has been recorded and the key is held.
	EXPECT_TRUE(UHV_InputSubsystem::IsKeyDown(World, EKeys::LeftMouseButton));
	Slate().ProcessMouseButtonUpEvent(Button(EKeys::LeftMouseButton));
	Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_RightTriggerAxis, FModifierKeysState(), 0, false, 0, 0, 0.75f));
	// The move is the position minus the last position: (8, 9) - (5, 5) gives the (3, 4) expected
	// in Moves.
	Slate().ProcessMouseMoveEvent(FPointerEvent(0, 0, FVector2D(8.0f, 9.0f), FVector2D(5.0f, 5.0f), TSet<FKey>(),
												EKeys::Invalid, 0.0f, FModifierKeysState()));
	// The last field is the state before the event: a first press reads up, a release reads down,
	// and the trigger's stored value is still 0.00 when 0.75 arrives.
	EXPECT_EQ(Listener->Calls, (TArray<FString>{
								   TEXT("Down:SpaceBar:up"),
								   TEXT("Down:SpaceBar:down"),
								   TEXT("Up:SpaceBar:down"),
								   TEXT("Down:NotAKey:up"),
								   TEXT("MouseDown:LeftMouseButton:up"),
								   TEXT("MouseUp:LeftMouseButton:down"),
								   TEXT("Analogue:Gamepad_RightTriggerAxis:0.75:0.00"),
							   }));
	EXPECT_EQ(Listener->Moves, (TArray<FVector2D>{FVector2D(3.0f, 4.0f)}));
	EXPECT_FALSE(Subsystem->KeyStates.Contains(FKey(TEXT("NotAKey")))) << "an invalid key is reported, not recorded";
	// The space bar and the left mouse button. Both were released, so a release keeps the entry
	// rather than removing it.
	EXPECT_EQ(Subsystem->KeyStates.Num(), 2);
	EXPECT_FLOAT_EQ(UHV_InputSubsystem::GetAnalogueValue(World, EKeys::Gamepad_RightTriggerAxis), 0.75f);
	// Three space bar events, one unknown key, two mouse button events, one analogue event and one
	// move make 8.
	EXPECT_EQ(Behind->Seen, 8) << "nothing is consumed";

	Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(FKey(TEXT("NotAnAxis")), FModifierKeysState(), 0, false, 0, 0, 0.5f));
	EXPECT_EQ(Listener->Calls.Last(), TEXT("Analogue:NotAnAxis:0.50:0.00"));
	EXPECT_EQ(Subsystem->AnalogueValues.Num(), 1) << "an invalid analogue key is reported, not recorded";
}

TEST_F(FHV_InputSubsystemTest, InputReachesItWhilePausedAndWhileTheGameIgnoresInput)
{
	// Ignoring input acts at the game viewport and pausing acts on the world; the pre-processor
	// sits in Slate ahead of both, so the key is still recorded.
	GEngine->GameViewport->SetIgnoreInput(true);
	Engine.SetPaused(true);
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::Escape));
	Engine.Tick();
	EXPECT_TRUE(UHV_InputSubsystem::IsKeyDown(World, EKeys::Escape));
}

TEST_F(FHV_InputSubsystemTest, WithoutAGameInstanceTheAnswersAreNeutral)
{
	UObject* const Orphan = NewObject<UHV_InputTestListener>();
	// The key is really down, so the false answers below come from the missing context and not
	// from an unpressed key.
	Slate().ProcessKeyDownEvent(KeyEvent(EKeys::SpaceBar));
	EXPECT_FALSE(UHV_InputSubsystem::IsKeyDown(Orphan, EKeys::SpaceBar));
	EXPECT_FALSE(UHV_InputSubsystem::IsKeyDown(nullptr, EKeys::SpaceBar));
	EXPECT_EQ(UHV_InputSubsystem::GetAnalogueValue(nullptr, EKeys::Gamepad_LeftX), 0.0f);
	EXPECT_FALSE(UHV_InputSubsystem::IsKeyDown(World, EKeys::W)) << "a key never seen";
	Orphan->MarkPendingKill();

	// This copy keeps the pre-processor alive through Deinitialize, so there is still a valid
	// pointer to look up in Slate's list.
	const TSharedPtr<FHV_InputPreProcessor> Processor = Subsystem->InputPreProcessor;
	Subsystem->Deinitialize();
	EXPECT_EQ(Slate().FindInputPreProcessor(Processor), INDEX_NONE);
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
	// Slate gives keyboard focus only to widgets that support it, and the test's SetKeyboardFocus
	// relies on that.
	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry&, const FKeyEvent&) override { return FReply::Handled(); }
	FReply OnKeyUp(const FGeometry&, const FKeyEvent&) override { return FReply::Handled(); }

protected:
	int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
				  const FWidgetStyle&, bool) const override
	{
		// Nothing is drawn, so the layer passed in is also the highest one used.
		return LayerId;
	}
	FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0f, 10.0f); }
};
} // namespace

TEST_F(FHV_InputSubsystemTest, AKeyHeldWhileAMenuHasTheFocusReadsAsDown)
{
	const TSharedRef<SGreedyMenu> Menu = SNew(SGreedyMenu);
	ASSERT_TRUE(Slate().SetKeyboardFocus(Menu));
	// True because the menu handled the key. Pre-processors run before the event is routed to the
	// focused widget, so the subsystem has recorded the press by then.
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(KeyEvent(EKeys::W)));
	EXPECT_EQ(Behind->Seen, 1) << "the menu took the key after every pre-processor saw it";
	EXPECT_TRUE(UHV_InputSubsystem::IsKeyDown(World, EKeys::W));
	Slate().ProcessKeyUpEvent(KeyEvent(EKeys::W));
	EXPECT_FALSE(UHV_InputSubsystem::IsKeyDown(World, EKeys::W));
	// Takes the focus off the menu before the test lets go of it.
	Slate().ClearKeyboardFocus();
}

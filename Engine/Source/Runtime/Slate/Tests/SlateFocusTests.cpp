/*
 * Drives FSlateApplication with key and stick events and checks where the focus and the keys end
 * up. The fixture creates the application for each test, links Top and Bottom by navigation rules,
 * and plugs in a game viewport and a navigation config that record what they are told. The tests
 * compare those records with the widgets' own Log strings, whose order shows which event came
 * first. The application must exist before Slate() is called, and it is shut down before the
 * members it was given are destroyed.
 */
#include "Framework/Application/SlateApplication.h"
#include "Misc/App.h"
#include "Types/NavigationMetaData.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
/** A menu entry: focusable, records what reaches it, presses on an accept key. */
class SFocusTestWidget : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SFocusTestWidget) : _Focusable(true) {}
	SLATE_ARGUMENT(bool, Focusable)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) { bFocusable = InArgs._Focusable; }

	bool SupportsKeyboardFocus() const override { return bFocusable; }
	FReply OnFocusReceived(const FGeometry&, const FFocusEvent& Event) override
	{
		// The cause is logged as its number, so a test can tell a direct focus change (2) from one
		// made by navigation (1) or by clearing (3).
		Log.Add(FString::Printf(TEXT("Received:%d"), int32(Event.GetCause())));
		return FReply::Handled();
	}
	void OnFocusLost(const FFocusEvent& Event) override
	{
		Log.Add(FString::Printf(TEXT("Lost:%d"), int32(Event.GetCause())));
	}
	FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override
	{
		// Accept keys are tested before bHandlesKeys, so they press the widget and count as
		// handled even when it lets other keys through.
		if (FSlateApplication::Get().GetNavigationActionFromKey(Event) == EUINavigationAction::Accept)
		{
			Log.Add(TEXT("Pressed"));
			return FReply::Handled();
		}
		Log.Add(TEXT("Key:") + Event.GetKey().ToString());
		return bHandlesKeys ? FReply::Handled() : FReply::Unhandled();
	}
	FReply OnKeyUp(const FGeometry&, const FKeyEvent& Event) override
	{
		Log.Add(TEXT("Up:") + Event.GetKey().ToString());
		// Key releases are logged but left unhandled whatever bHandlesKeys says; the flag governs
		// key presses only.
		return FReply::Unhandled();
	}

	/** The rules of this widget's navigation metadata, made on first use. */
	FNavigationMetaData& Navigation()
	{
		if (!GetMetaData<FNavigationMetaData>())
		{
			// GetMetaData gives null until metadata has been added, so the dereference below
			// relies on this step.
			AddMetadata(MakeShared<FNavigationMetaData>());
		}
		return *GetMetaData<FNavigationMetaData>();
	}

	TArray<FString> Log;
	bool bHandlesKeys = false;

protected:
	int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
				  const FWidgetStyle&, bool) const override
	{
		// Nothing is drawn, so the incoming layer is returned unchanged.
		return LayerId;
	}
	FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0f, 10.0f); }

private:
	bool bFocusable = true;
};

/** The game: counts the keys it receives. */
class FGameViewport : public ISlateViewport
{
public:
	FReply OnKeyDown(const FKeyEvent& Event) override
	{
		Keys.Add(Event.GetKey());
		return FReply::Handled();
	}
	FReply OnAnalogValueChanged(const FAnalogInputEvent& Event) override
	{
		// Stick movements go into the same list as key presses, which keeps the order between the
		// two kinds checkable.
		Keys.Add(Event.GetKey());
		return FReply::Handled();
	}
	TArray<FKey> Keys;
};

/** Counts the focus changes navigation made. */
class FCountingConfig : public FNavigationConfig
{
public:
	void OnNavigationChangedFocus(TSharedPtr<SWidget> OldWidget, TSharedPtr<SWidget> NewWidget,
								  FFocusEvent FocusEvent) override
	{
		// Raw pointers are stored for comparison only; they do not keep a widget alive.
		Changes.Add({OldWidget.Get(), NewWidget.Get()});
	}
	TArray<TPair<SWidget*, SWidget*>> Changes;
};

// Builds a non-repeating key event without modifiers; User selects whose focus it is routed by.
FKeyEvent Key(const FKey& InKey, uint32 User = 0)
{
	return FKeyEvent(InKey, FModifierKeysState(), User, false, 0, 0);
}

class SlateFocusTest : public testing::Test
{
protected:
	SlateFocusTest()
	{
		FSlateApplication::Create();
		// The clock is fixed at 10.0, so no time passes between the events of a test unless the
		// test moves it.
		FApp::SetCurrentTime(10.0);
		Slate().RegisterGameViewport(&Game);
		Slate().SetNavigationConfig(Config);
		Top = SNew(SFocusTestWidget);
		Bottom = SNew(SFocusTestWidget);
		// The rules form a two-entry column: Down leads from Top to Bottom, Up leads back, and
		// Down on Bottom stops. Left and Right have no rule here, which the navigation test relies
		// on.
		Top->Navigation().SetNavigationExplicit(EUINavigation::Down, Bottom);
		Bottom->Navigation().SetNavigationExplicit(EUINavigation::Up, Top);
		Bottom->Navigation().SetNavigationStop(EUINavigation::Down);
	}
	// The destructor body runs before the members are destroyed, so Game is still alive while the
	// application that holds its address shuts down.
	~SlateFocusTest() override { FSlateApplication::Shutdown(); }

	static FSlateApplication& Slate() { return FSlateApplication::Get(); }

	FGameViewport Game;
	TSharedRef<FCountingConfig> Config = MakeShared<FCountingConfig>();
	TSharedPtr<SFocusTestWidget> Top;
	TSharedPtr<SFocusTestWidget> Bottom;
};
} // namespace

TEST_F(SlateFocusTest, OnlyFocusableWidgetsTakeAUsersFocus)
{
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), nullptr);
	EXPECT_TRUE(Slate().SetKeyboardFocus(Top));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top);
	const TSharedRef<SFocusTestWidget> Label = SNew(SFocusTestWidget).Focusable(false);
	EXPECT_FALSE(Slate().SetKeyboardFocus(Label));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top) << "a refused widget leaves the focus where it was";
	EXPECT_TRUE(Slate().SetUserFocus(0, Bottom));
	Slate().ClearKeyboardFocus(EFocusCause::Cleared);
	// Top loses the focus because SetUserFocus moved it directly, hence cause 2; Bottom loses it
	// through ClearKeyboardFocus, hence cause 3.
	EXPECT_EQ(Top->Log, (TArray<FString>{TEXT("Received:2"), TEXT("Lost:2")}));
	EXPECT_EQ(Bottom->Log, (TArray<FString>{TEXT("Received:2"), TEXT("Lost:3")}));
	EXPECT_TRUE(Config->Changes.IsEmpty()) << "no navigation moved it";

	Slate().SetUserFocus(1, Top);
	EXPECT_EQ(Slate().GetUserFocusedWidget(1), Top);
	EXPECT_EQ(Slate().GetUserFocusedWidget(0), nullptr) << "each user has a focus of their own";
	// This must release the last strong reference to Top: neither the user's focus nor Bottom's Up
	// rule may keep the widget alive.
	Top.Reset();
	EXPECT_EQ(Slate().GetUserFocusedWidget(1), nullptr) << "a widget that went away holds no focus";
}

TEST_F(SlateFocusTest, AFocusedWidgetGetsItsUsersKeysBeforeTheGame)
{
	Slate().SetKeyboardFocus(Top);
	Top->bHandlesKeys = true;
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(Key(EKeys::W)));
	Slate().ProcessKeyUpEvent(Key(EKeys::W));
	EXPECT_TRUE(Game.Keys.IsEmpty()) << "the menu used the key";
	Top->bHandlesKeys = false;
	Slate().ProcessKeyDownEvent(Key(EKeys::E));
	// User 1 has no focused widget, so Q goes to the game and leaves no line in Top's log.
	Slate().ProcessKeyDownEvent(Key(EKeys::Q, 1));
	EXPECT_EQ(Game.Keys, (TArray<FKey>{EKeys::E, EKeys::Q})) << "an unused key, and another user's, reach the game";
	EXPECT_EQ(Top->Log, (TArray<FString>{TEXT("Received:2"), TEXT("Key:W"), TEXT("Up:W"), TEXT("Key:E")}));

	Slate().ProcessKeyDownEvent(Key(EKeys::Enter));
	Slate().ProcessKeyDownEvent(Key(EKeys::Gamepad_FaceButton_Bottom));
	EXPECT_EQ(Top->Log.Last(), TEXT("Pressed"));
	// The six lines are Received:2, Key:W, Up:W, Key:E and one Pressed for each of the two accept
	// keys.
	EXPECT_EQ(Top->Log.Num(), 6) << "both accept keys press the widget";
}

TEST_F(SlateFocusTest, NavigationFollowsTheFocusedWidgetsRules)
{
	Slate().SetKeyboardFocus(Top);
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(Key(EKeys::Gamepad_DPad_Down)));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Bottom);
	// A fatal assertion, because the next lines read element 0.
	ASSERT_EQ(Config->Changes.Num(), 1);
	EXPECT_EQ(Config->Changes[0].Key, Top.Get());
	EXPECT_EQ(Config->Changes[0].Value, Bottom.Get());
	EXPECT_EQ(Bottom->Log.Last(), FString::Printf(TEXT("Received:%d"), int32(EFocusCause::Navigation)));

	EXPECT_TRUE(Slate().ProcessKeyDownEvent(Key(EKeys::Down))) << "a stop keeps the focus and uses the key";
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Bottom);
	EXPECT_TRUE(Slate().ProcessKeyDownEvent(Key(EKeys::Left)));
	EXPECT_EQ(Game.Keys, (TArray<FKey>{EKeys::Left})) << "without a rule the request escapes to the game";

	// The lambda captures the fixture and reads Top when the key arrives, not when the rule is
	// set.
	Bottom->Navigation().SetNavigationCustom(
		EUINavigation::Right, EUINavigationRule::Custom,
		FNavigationDelegate::CreateLambda([this](EUINavigation) { return TSharedPtr<SWidget>(Top); }));
	Slate().ProcessKeyDownEvent(Key(EKeys::Right));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top) << "a custom rule chooses";

	// A stick value of -0.9 on the Y axis counts as Down, and 0.9 as Up.
	Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, -0.9f));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Bottom) << "the stick navigates too";
	Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 0.9f));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top);
	// The clock has not moved since the previous 0.9, so this event falls inside the repeat delay
	// and is passed on instead of navigating.
	Slate().ProcessAnalogInputEvent(
		FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 0.9f));
	EXPECT_EQ(Game.Keys.Last(), EKeys::Gamepad_LeftY) << "a held stick between repeats is the game's";
}

TEST_F(SlateFocusTest, WithoutAFocusedWidgetNavigationKeysAreTheGames)
{
	Slate().ProcessKeyDownEvent(Key(EKeys::Gamepad_DPad_Down));
	Slate().ProcessKeyDownEvent(Key(EKeys::Tab));
	EXPECT_EQ(Game.Keys, (TArray<FKey>{EKeys::Gamepad_DPad_Down, EKeys::Tab}));
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), nullptr);
}

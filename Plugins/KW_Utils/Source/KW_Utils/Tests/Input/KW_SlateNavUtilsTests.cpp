/*
 * Checks that gamepad navigation in Slate can be switched off and on at run time, by script
 * functions or by console variable, without affecting the keyboard. Tables of keys with their
 * expected directions and actions are run against whatever navigation configuration Slate
 * currently holds, and the last test moves real focus between two widgets. The switch takes effect
 * only once InitKWGamepadSupport has replaced Slate's configuration, so that call comes first
 * except where the state before it is the subject.
 */
#include "Framework/Application/SlateApplication.h"
#include "HAL/IConsoleManager.h"
#include "KW_NavigationConfig.h"
#include "KW_SlateNavUtils.h"
#include "Misc/OutputDevice.h"
#include "TestEngine.h"
#include "Types/NavigationMetaData.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

#include <gtest/gtest.h>

namespace
{
FKeyEvent KeyEvent(const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState())
{
	return FKeyEvent(Key, Modifiers, 0, false, 0, 0);
}

FAnalogInputEvent Analog(const FKey& Key, float Value)
{
	return FAnalogInputEvent(Key, FModifierKeysState(), 0, false, 0, 0, Value);
}

// One key press and its meaning to Slate. In the tables below a key has either a direction or an
// action and the other field is Invalid, which is also what a blocked key must give for both.
struct FNavigationCase
{
	FKey Key;
	FModifierKeysState Modifiers;
	EUINavigation Direction;
	EUINavigationAction Action;
};

// Tab is listed twice because only the modifier decides between Next and Previous.
const FNavigationCase KeyboardCases[] = {
	{EKeys::Down, {}, EUINavigation::Down, EUINavigationAction::Invalid},
	{EKeys::Left, {}, EUINavigation::Left, EUINavigationAction::Invalid},
	{EKeys::Tab, {}, EUINavigation::Next, EUINavigationAction::Invalid},
	{EKeys::Tab, FModifierKeysState::ShiftOnly(), EUINavigation::Previous, EUINavigationAction::Invalid},
	{EKeys::Enter, {}, EUINavigation::Invalid, EUINavigationAction::Accept},
	{EKeys::Escape, {}, EUINavigation::Invalid, EUINavigationAction::Back},
};

// The stick appears here as a digital key; its analogue events take another path through the
// configuration and are checked separately.
const FNavigationCase GamepadCases[] = {
	{EKeys::Gamepad_DPad_Down, {}, EUINavigation::Down, EUINavigationAction::Invalid},
	{EKeys::Gamepad_LeftStick_Right, {}, EUINavigation::Right, EUINavigationAction::Invalid},
	{EKeys::Gamepad_FaceButton_Bottom, {}, EUINavigation::Invalid, EUINavigationAction::Accept},
	{EKeys::Gamepad_FaceButton_Right, {}, EUINavigation::Invalid, EUINavigationAction::Back},
};

class FKW_SlateNavUtilsTest : public testing::Test
{
protected:
	static FSlateApplication& Slate() { return FSlateApplication::Get(); }

	/** Every case gives its direction and action, or nothing at all when bBlocked. */
	static void ExpectCases(const FNavigationCase* Cases, int32 Count, bool bBlocked)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FNavigationCase& Case = Cases[Index];
			const FKeyEvent Event = KeyEvent(Case.Key, Case.Modifiers);
			EXPECT_EQ(Slate().GetNavigationDirectionFromKey(Event), bBlocked ? EUINavigation::Invalid : Case.Direction)
				<< TCHAR_TO_UTF8(*Case.Key.ToString());
			EXPECT_EQ(Slate().GetNavigationActionFromKey(Event), bBlocked ? EUINavigationAction::Invalid : Case.Action)
				<< TCHAR_TO_UTF8(*Case.Key.ToString());
			// This lookup gets the bare key without modifiers. The shared expectation still holds
			// for both Tab rows, since their action is Invalid with or without Shift.
			EXPECT_EQ(Slate().GetNavigationActionForKey(Case.Key),
					  bBlocked ? EUINavigationAction::Invalid : Case.Action);
		}
	}

	FTestEngine Engine;
};
} // namespace

TEST_F(FKW_SlateNavUtilsTest, BeforeInitTheSwitchChangesButGamepadNavigationKeepsWorking)
{
	EXPECT_TRUE(UKW_SlateNavUtils::IsSlateGamepadEnabled());
	UKW_SlateNavUtils::SetSlateGamepadEnabled(false);
	EXPECT_FALSE(UKW_SlateNavUtils::IsSlateGamepadEnabled());
	// The switch already reads false, but the configuration in place is not the one that consults
	// it, so the gamepad cases below must still give their normal results.
	EXPECT_EQ(dynamic_cast<FKW_NavigationConfig*>(&Slate().GetNavigationConfig().Get()), nullptr);
	ExpectCases(GamepadCases, UE_ARRAY_COUNT(GamepadCases), false);
}

TEST_F(FKW_SlateNavUtilsTest, OnceInstalledGamepadNavigationFollowsTheSwitchAtEachEvent)
{
	UKW_SlateNavUtils::InitKWGamepadSupport();
	ASSERT_NE(dynamic_cast<FKW_NavigationConfig*>(&Slate().GetNavigationConfig().Get()), nullptr);
	ExpectCases(GamepadCases, UE_ARRAY_COUNT(GamepadCases), false);
	// Negative Y on the stick means down, and -0.9 is far enough from the centre to count as a
	// push.
	EXPECT_EQ(Slate().GetNavigationDirectionFromAnalog(Analog(EKeys::Gamepad_LeftY, -0.9f)), EUINavigation::Down);

	UKW_SlateNavUtils::SetSlateGamepadEnabled(false);
	ExpectCases(GamepadCases, UE_ARRAY_COUNT(GamepadCases), true);
	// The keyboard table must be unaffected, otherwise switching the gamepad off would leave a
	// menu without any navigation.
	ExpectCases(KeyboardCases, UE_ARRAY_COUNT(KeyboardCases), false);
	EXPECT_EQ(Slate().GetNavigationDirectionFromAnalog(Analog(EKeys::Gamepad_LeftX, 1.0f)), EUINavigation::Invalid)
		<< "the stick moves no focus";
	EXPECT_EQ(Slate().GetNavigationDirectionFromAnalog(Analog(EKeys::Up, 1.0f)), EUINavigation::Up)
		<< "another device's analogue event goes by the key rules";
	// MouseX is no navigation key, so going by the key rules gives Invalid here for a different
	// reason than for the gamepad stick.
	EXPECT_EQ(Slate().GetNavigationDirectionFromAnalog(Analog(EKeys::MouseX, 1.0f)), EUINavigation::Invalid);

	UKW_SlateNavUtils::SetSlateGamepadEnabled(true);
	ExpectCases(GamepadCases, UE_ARRAY_COUNT(GamepadCases), false);
	EXPECT_EQ(Slate().GetNavigationDirectionFromAnalog(Analog(EKeys::Gamepad_LeftX, 1.0f)), EUINavigation::Right)
		<< "back at the next event, without another init";
}

TEST_F(FKW_SlateNavUtilsTest, AConsoleSettingOutranksTheScripts)
{
	UKW_SlateNavUtils::InitKWGamepadSupport();
	FStringOutputDevice Output;
	// Input typed at the console sets the variable with a higher priority than
	// SetSlateGamepadEnabled uses. The later request for true is therefore dropped, and navigation
	// stays blocked as well as the reported value.
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("kw.Slate.EnableGamePadNav 0"), Output, nullptr);
	EXPECT_FALSE(UKW_SlateNavUtils::IsSlateGamepadEnabled());
	UKW_SlateNavUtils::SetSlateGamepadEnabled(true);
	EXPECT_FALSE(UKW_SlateNavUtils::IsSlateGamepadEnabled()) << "code priority is below the console's";
	ExpectCases(GamepadCases, UE_ARRAY_COUNT(GamepadCases), true);
}

TEST_F(FKW_SlateNavUtilsTest, EachInitInstallsAFreshDefaultConfiguration)
{
	UKW_SlateNavUtils::InitKWGamepadSupport();
	FNavigationConfig* const First = &Slate().GetNavigationConfig().Get();
	// Changing a setting away from its default marks the first configuration, so a second init
	// that kept or copied it would be noticed.
	First->bAnalogNavigation = false;
	UKW_SlateNavUtils::InitKWGamepadSupport();
	FNavigationConfig* const Second = &Slate().GetNavigationConfig().Get();
	// Only the address of First is used from here on, because the object behind it may be gone
	// once Slate holds another configuration.
	EXPECT_NE(Second, First);
	EXPECT_TRUE(Second->bAnalogNavigation) << "changes to the previous configuration are lost";
	EXPECT_FLOAT_EQ(Second->AnalogNavigationHorizontalThreshold, 0.5f);

	// With Slate shut down, init has to return without touching an application and without
	// creating one.
	FSlateApplication::Shutdown();
	UKW_SlateNavUtils::InitKWGamepadSupport();
	EXPECT_FALSE(FSlateApplication::IsInitialized()) << "nothing without a Slate application";
	// Created again so that the fixture's engine ends with a Slate application, as it began.
	FSlateApplication::Create();
}

namespace
{
/** A menu entry that records the navigation actions of the keys it receives. */
class SMenuEntry : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SMenuEntry) {}
	SLATE_END_ARGS()

	void Construct(const FArguments&) { AddMetadata(MakeShared<FNavigationMetaData>()); }
	// Slate gives keyboard focus only to widgets that answer true here, and the menu test starts
	// by focusing an entry.
	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override
	{
		// Asks the installed configuration instead of comparing keys, so a gamepad button blocked
		// by the switch arrives as Invalid and is not recorded.
		const EUINavigationAction Action = FSlateApplication::Get().GetNavigationActionFromKey(Event);
		if (Action == EUINavigationAction::Invalid)
		{
			// Leaving the key unhandled lets Slate go on to its own focus navigation. Answering
			// Handled for a direction key would keep the focus where it is.
			return FReply::Unhandled();
		}
		// Invalid has been ruled out above, so whatever is not Accept is recorded as Back.
		Actions.Add(Action == EUINavigationAction::Accept ? TEXT("Accept") : TEXT("Back"));
		return FReply::Handled();
	}
	// Dereferences the metadata that Construct adds, so it may be called only on an entry built
	// through SNew.
	FNavigationMetaData& Navigation() { return *GetMetaData<FNavigationMetaData>(); }

	TArray<FString> Actions;

protected:
	int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId,
				  const FWidgetStyle&, bool) const override
	{
		return LayerId;
	}
	FVector2D ComputeDesiredSize(float) const override { return FVector2D(10.0f, 10.0f); }
};
} // namespace

TEST_F(FKW_SlateNavUtilsTest, WithGamepadNavigationOffAMenuMovesOnlyByKeyboard)
{
	const TSharedRef<SMenuEntry> Top = SNew(SMenuEntry);
	const TSharedRef<SMenuEntry> Bottom = SNew(SMenuEntry);
	// The entries are never placed in a window, so their neighbours cannot follow from positions
	// and are linked explicitly. Next and Previous are linked too, because Tab and Shift+Tab ask
	// for those instead of Down and Up.
	for (const EUINavigation Down : {EUINavigation::Down, EUINavigation::Next})
	{
		Top->Navigation().SetNavigationExplicit(Down, Bottom);
	}
	for (const EUINavigation Up : {EUINavigation::Up, EUINavigation::Previous})
	{
		Bottom->Navigation().SetNavigationExplicit(Up, Top);
	}
	const auto Press = [](const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState())
	{ Slate().ProcessKeyDownEvent(KeyEvent(Key, Modifiers)); };
	const auto Push = [](float Value) { Slate().ProcessAnalogInputEvent(Analog(EKeys::Gamepad_LeftY, Value)); };

	UKW_SlateNavUtils::InitKWGamepadSupport();
	UKW_SlateNavUtils::SetSlateGamepadEnabled(false);
	Slate().SetKeyboardFocus(Top);
	Press(EKeys::Gamepad_DPad_Down);
	Push(-1.0f);
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top) << "neither the D-pad nor the stick moves the focus";
	Press(EKeys::Gamepad_FaceButton_Bottom);
	Press(EKeys::Gamepad_FaceButton_Right);
	EXPECT_TRUE(Top->Actions.IsEmpty()) << "the gamepad neither accepts nor goes back";

	// Each press starts from the focus the previous one left: Down goes to Bottom, Shift+Tab back
	// to Top, Tab to Bottom again. Enter and Escape are therefore recorded by Bottom.
	Press(EKeys::Down);
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Bottom);
	Press(EKeys::Tab, FModifierKeysState::ShiftOnly());
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top);
	Press(EKeys::Tab);
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Bottom);
	Press(EKeys::Enter);
	Press(EKeys::Escape);
	EXPECT_EQ(Bottom->Actions, (TArray<FString>{TEXT("Accept"), TEXT("Back")}));

	UKW_SlateNavUtils::SetSlateGamepadEnabled(true);
	// The stick was left at -1.0 while navigation was off. Centring it first makes the following
	// 1.0 a fresh push upward, from Bottom to Top.
	Push(0.0f);
	Push(1.0f);
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Top) << "the stick works again at the next event";
	Press(EKeys::Gamepad_DPad_Down);
	EXPECT_EQ(Slate().GetKeyboardFocusedWidget(), Bottom);
	Press(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(Bottom->Actions.Last(), TEXT("Accept"));
	// Focus is given up before the two widgets go out of scope.
	Slate().ClearKeyboardFocus();
}

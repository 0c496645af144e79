/*
 * Checks the input value types: what key, analog and pointer events report after construction, how
 * modifier flags are told apart, and what replies and the headless cursor record. Each test builds
 * its own objects and shares nothing with the others. The last one turns to reflection, checking
 * the parent links and enum names of the registered types before sending them all through the
 * round-trip helper.
 */
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"
#include "Input/NavigationTypes.h"
#include "Input/Reply.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

TEST(InputEventsTest, KeyEventsCarryTheirKeyCodesAndModifiers)
{
	// After the modifiers come the user index 1, the repeat flag, the character code 0 and the key
	// code 0x09. Differing values show up a mix-up between them.
	const FKeyEvent Event(EKeys::Tab, FModifierKeysState::ShiftOnly(), 1, true, 0, 0x09);
	EXPECT_EQ(Event.GetKey(), EKeys::Tab);
	EXPECT_EQ(Event.GetKeyCode(), 0x09u);
	EXPECT_EQ(Event.GetCharacter(), 0u);
	EXPECT_EQ(Event.GetUserIndex(), 1u);
	EXPECT_TRUE(Event.IsRepeat());
	EXPECT_TRUE(Event.IsShiftDown());
	EXPECT_FALSE(Event.IsControlDown());
	// ShiftOnly sets the left key only, although IsShiftDown answers for both sides.
	EXPECT_TRUE(Event.GetModifierKeys().IsLeftShiftDown());
	EXPECT_FALSE(Event.GetModifierKeys().IsRightShiftDown());

	const FAnalogInputEvent Stick(EKeys::Gamepad_LeftX, FModifierKeysState(), 0, false, 0, 0, -0.75f);
	// Bound by reference, so the analog event is seen through its base type without being cut down
	// to it.
	const FKeyEvent& AsKey = Stick;
	EXPECT_EQ(AsKey.GetKey(), EKeys::Gamepad_LeftX);
	EXPECT_FLOAT_EQ(Stick.GetAnalogValue(), -0.75f);
}

TEST(InputEventsTest, ModifierStateNamesEachSideAndAnyModifier)
{
	const FModifierKeysState None;
	EXPECT_FALSE(None.AnyModifiersDown());
	// Of the nine flags, the fourth is right control and the last is caps lock; below, the seventh
	// is left command.
	const FModifierKeysState RightControlAndCaps(false, false, false, true, false, false, false, false, true);
	EXPECT_TRUE(RightControlAndCaps.IsControlDown());
	EXPECT_TRUE(RightControlAndCaps.IsRightControlDown());
	EXPECT_FALSE(RightControlAndCaps.IsLeftControlDown());
	EXPECT_TRUE(RightControlAndCaps.AreCapsLocked());
	EXPECT_TRUE(RightControlAndCaps.AnyModifiersDown());
	const FModifierKeysState LeftCommand(false, false, false, false, false, false, true, false, false);
	EXPECT_TRUE(LeftCommand.IsCommandDown());
	EXPECT_FALSE(LeftCommand.IsAltDown());
}

TEST(InputEventsTest, PointerEventsAreCopiesWithTheirOwnButtons)
{
	TSet<FKey> Pressed{EKeys::LeftMouseButton};
	FPointerEvent Click(0, 0, FVector2D(12.0f, 30.0f), FVector2D(10.0f, 34.0f), Pressed, EKeys::LeftMouseButton, 0.0f,
						FModifierKeysState());
	// Changes the caller's set after the event was built, to show that the event does not follow
	// it.
	Pressed.Add(EKeys::RightMouseButton);
	// The delta is the current position minus the last one: 12 - 10 = 2 and 30 - 34 = -4.
	EXPECT_EQ(Click.GetCursorDelta(), FVector2D(2.0f, -4.0f));
	EXPECT_EQ(Click.GetScreenSpacePosition(), FVector2D(12.0f, 30.0f));
	EXPECT_EQ(Click.GetLastScreenSpacePosition(), FVector2D(10.0f, 34.0f));
	EXPECT_EQ(Click.GetEffectingButton(), EKeys::LeftMouseButton);
	EXPECT_TRUE(Click.IsMouseButtonDown(EKeys::LeftMouseButton));
	EXPECT_FALSE(Click.IsMouseButtonDown(EKeys::RightMouseButton)) << "the event keeps the buttons of its moment";
	EXPECT_FALSE(Click.IsTouchEvent());

	const FPointerEvent Copy = Click;
	EXPECT_EQ(Copy.GetEffectingButton(), EKeys::LeftMouseButton);
	EXPECT_EQ(Copy.GetCursorDelta(), Click.GetCursorDelta());

	// Both positions are equal, so a computed delta would be zero; the one passed in has to win.
	const FPointerEvent Raw(0, FVector2D(5.0f, 5.0f), FVector2D(5.0f, 5.0f), FVector2D(3.0f, 1.0f), TSet<FKey>(),
							FModifierKeysState());
	EXPECT_EQ(Raw.GetCursorDelta(), FVector2D(3.0f, 1.0f)) << "raw input reports a delta of its own";
	EXPECT_EQ(Raw.GetEffectingButton(), EKeys::Invalid);

	const FPointerEvent Touch = FPointerEvent::MakeTouch(0, 2, FVector2D(1.0f, 1.0f), FVector2D(0.0f, 0.0f), 1);
	EXPECT_TRUE(Touch.IsTouchEvent());
	EXPECT_EQ(Touch.GetPointerIndex(), 2u);
	EXPECT_EQ(Touch.GetTouchpadIndex(), 1u);
	// A touch names the left mouse button as its effecting button, so code that handles clicks
	// sees it as one.
	EXPECT_EQ(Touch.GetEffectingButton(), EKeys::LeftMouseButton);
}

TEST(InputEventsTest, RepliesSayWhetherTheEventWasHandled)
{
	EXPECT_TRUE(FReply::Handled().IsEventHandled());
	EXPECT_FALSE(FReply::Unhandled().IsEventHandled());
}

TEST(InputEventsTest, TheHeadlessCursorRecordsWhatItIsAsked)
{
	FHeadlessCursor Cursor;
	EXPECT_FALSE(Cursor.IsShown());
	Cursor.Show(true);
	Cursor.Show(false);
	Cursor.Show(true);
	EXPECT_TRUE(Cursor.IsShown());
	// The log keeps each call in order, not just the final state. The parentheses stop the macro
	// from splitting the braced list at its commas.
	EXPECT_EQ(Cursor.GetShowCalls(), (TArray<bool>{true, false, true}));
	Cursor.SetPosition(640, 360);
	EXPECT_EQ(Cursor.GetPosition(), FVector2D(640.0f, 360.0f));
}

TEST(InputEventsTest, EveryRegisteredTypeRoundTrips)
{
	// Held for the whole test, so the type lookups and the round trip run within its lifetime.
	FTestEngine Engine;
	const UScriptStruct* const KeyEvent = FKeyEvent::StaticStruct();
	// Stops here on null, because the next line dereferences the pointer.
	ASSERT_NE(KeyEvent, nullptr);
	EXPECT_EQ(KeyEvent->GetSuperStruct(), FInputEvent::StaticStruct());
	EXPECT_EQ(FAnalogInputEvent::StaticStruct()->GetSuperStruct(), KeyEvent);
	EXPECT_EQ(FPointerEvent::StaticStruct()->GetSuperStruct(), FInputEvent::StaticStruct());
	// Enum values are looked up by their short name, without the enum's own name in front.
	EXPECT_EQ(StaticEnum<EUINavigation>()->GetValueByName(FName(TEXT("Previous"))), int64(EUINavigation::Previous));
	EXPECT_EQ(StaticEnum<EUINavigationAction>()->GetValueByName(FName(TEXT("Back"))), int64(EUINavigationAction::Back));
	ExpectEveryRegisteredTypeRoundTrips();
}

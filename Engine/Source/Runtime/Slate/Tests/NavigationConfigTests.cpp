/*
 * Checks how a navigation configuration turns key and stick events into directions and actions,
 * and how the application installs and drops one. Small helpers build the input events; a table of
 * keys feeds one parameterised test, which asks a fresh default configuration about each row. The
 * other tests share a fixture with its own configuration and a fixed clock. Stick answers depend
 * on earlier pushes, on the user and on that clock, so the order of calls within a stick test
 * matters: a moved line can change the results after it.
 */
#include "Framework/Application/SlateApplication.h"
#include "Misc/App.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
FKeyEvent KeyEvent(const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState())
{
	return FKeyEvent(Key, Modifiers, 0, false, 0, 0);
}

FAnalogInputEvent StickEvent(const FKey& Key, float Value, uint32 User = 0)
{
	return FAnalogInputEvent(Key, FModifierKeysState(), User, false, 0, 0, Value);
}

// The flags come in left and right pairs, shift first, so the third one is left Control.
const FModifierKeysState ControlOnly(false, false, true, false, false, false, false, false, false);

struct FKeyDirectionCase
{
	FKey Key;
	FModifierKeysState Modifiers;
	EUINavigation Direction;
	EUINavigationAction Action;
};

// Each row states both answers for a key, and Invalid in one of them checks that the key does not
// serve that purpose. Rows with Invalid twice, such as W or Tab with Control, check that the press
// gives nothing at all.
const FKeyDirectionCase KeyDirectionCases[] = {
	{EKeys::Left, {}, EUINavigation::Left, EUINavigationAction::Invalid},
	{EKeys::Right, {}, EUINavigation::Right, EUINavigationAction::Invalid},
	{EKeys::Up, {}, EUINavigation::Up, EUINavigationAction::Invalid},
	{EKeys::Down, {}, EUINavigation::Down, EUINavigationAction::Invalid},
	{EKeys::Gamepad_DPad_Down, {}, EUINavigation::Down, EUINavigationAction::Invalid},
	{EKeys::Gamepad_DPad_Left, {}, EUINavigation::Left, EUINavigationAction::Invalid},
	{EKeys::Gamepad_LeftStick_Up, {}, EUINavigation::Up, EUINavigationAction::Invalid},
	{EKeys::Tab, {}, EUINavigation::Next, EUINavigationAction::Invalid},
	{EKeys::Tab, FModifierKeysState::ShiftOnly(), EUINavigation::Previous, EUINavigationAction::Invalid},
	{EKeys::Tab, ControlOnly, EUINavigation::Invalid, EUINavigationAction::Invalid},
	{EKeys::Enter, {}, EUINavigation::Invalid, EUINavigationAction::Accept},
	{EKeys::SpaceBar, {}, EUINavigation::Invalid, EUINavigationAction::Accept},
	{EKeys::Gamepad_FaceButton_Bottom, {}, EUINavigation::Invalid, EUINavigationAction::Accept},
	{EKeys::Escape, {}, EUINavigation::Invalid, EUINavigationAction::Back},
	{EKeys::Gamepad_FaceButton_Right, {}, EUINavigation::Invalid, EUINavigationAction::Back},
	{EKeys::Gamepad_FaceButton_Left, {}, EUINavigation::Invalid, EUINavigationAction::Invalid},
	{EKeys::W, {}, EUINavigation::Invalid, EUINavigationAction::Invalid},
};

class FNavigationKeyTest : public testing::TestWithParam<FKeyDirectionCase>
{
};

/** Counts its registrations. */
class FCountingConfig : public FNavigationConfig
{
public:
	void OnRegister() override { ++Registered; }
	void OnUnregister() override { ++Unregistered; }
	int32 Registered = 0;
	int32 Unregistered = 0;
};

// The destructor runs after every test of the fixture, also when an assertion ends one early, so
// no application is left for the next test. It also runs where none was created or where the test
// has already shut it down.
class NavigationConfigTest : public testing::Test
{
protected:
	// The application clock is shared by the whole process; a fixed start means that stick repeats
	// depend just on the AdvanceClock calls.
	NavigationConfigTest() { FApp::SetCurrentTime(50.0); }
	~NavigationConfigTest() override { FSlateApplication::Shutdown(); }

	void AdvanceClock(double Seconds) { FApp::SetCurrentTime(FApp::GetCurrentTime() + Seconds); }

	FNavigationConfig Config;
};
} // namespace

TEST_P(FNavigationKeyTest, TheDefaultsMapKeysToDirectionsAndActions)
{
	const FKeyDirectionCase& Case = GetParam();
	const FNavigationConfig Config;
	const FKeyEvent Event = KeyEvent(Case.Key, Case.Modifiers);
	EXPECT_EQ(Config.GetNavigationDirectionFromKey(Event), Case.Direction) << TCHAR_TO_UTF8(*Case.Key.ToString());
	EXPECT_EQ(Config.GetNavigationActionFromKey(Event), Case.Action);
	EXPECT_EQ(Config.GetNavigationActionForKey(Case.Key), Case.Action);
}

INSTANTIATE_TEST_SUITE_P(Keys, FNavigationKeyTest, testing::ValuesIn(KeyDirectionCases),
						 [](const testing::TestParamInfo<FKeyDirectionCase>& Info)
						 {
							 // Test names must be unique within the suite. Tab fills three rows,
							 // which are told apart by no suffix, _Shift and _Control.
							 const FModifierKeysState& Modifiers = Info.param.Modifiers;
							 return UE::TestParamNames::FromText(*Info.param.Key.GetFName().ToString()) +
									(Modifiers.IsShiftDown() ? "_Shift" : "") +
									(Modifiers.IsControlDown() ? "_Control" : "") +
									(Modifiers.IsAltDown() ? "_Alt" : "");
						 });

TEST_F(NavigationConfigTest, StartsWithTheDocumentedSwitchesAndThresholds)
{
	EXPECT_TRUE(Config.bTabNavigation);
	EXPECT_TRUE(Config.bKeyNavigation);
	EXPECT_TRUE(Config.bAnalogNavigation);
	EXPECT_FLOAT_EQ(Config.AnalogNavigationHorizontalThreshold, 0.5f);
	EXPECT_FLOAT_EQ(Config.AnalogNavigationVerticalThreshold, 0.5f);
	EXPECT_EQ(Config.AnalogHorizontalKey, EKeys::Gamepad_LeftX);
	EXPECT_EQ(Config.AnalogVerticalKey, EKeys::Gamepad_LeftY);
	EXPECT_EQ(Config.KeyEventRules.Num(), 12);
}

TEST_F(NavigationConfigTest, SwitchesTurnTabAndKeyNavigationOffApart)
{
	Config.bTabNavigation = false;
	EXPECT_EQ(Config.GetNavigationDirectionFromKey(KeyEvent(EKeys::Tab)), EUINavigation::Invalid);
	EXPECT_EQ(Config.GetNavigationDirectionFromKey(KeyEvent(EKeys::Down)), EUINavigation::Down);
	Config.bTabNavigation = true;
	Config.bKeyNavigation = false;
	EXPECT_EQ(Config.GetNavigationDirectionFromKey(KeyEvent(EKeys::Down)), EUINavigation::Invalid);
	EXPECT_EQ(Config.GetNavigationDirectionFromKey(KeyEvent(EKeys::Tab)), EUINavigation::Next);
	EXPECT_EQ(Config.GetNavigationActionForKey(EKeys::Enter), EUINavigationAction::Accept)
		<< "actions do not depend on the switches";
}

TEST_F(NavigationConfigTest, TheStickNavigatesPastItsThresholdInEachDirection)
{
	// The threshold itself counts as pushed: 0.49 gives nothing and 0.5 navigates. The push to
	// -0.9 comes at the same clock time, so it is answered because its direction is new.
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 0.49f)), EUINavigation::Invalid);
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 0.5f)), EUINavigation::Right);
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, -0.9f)), EUINavigation::Left)
		<< "flipping sides navigates at once";
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftY, 0.8f)), EUINavigation::Up);
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftY, -0.8f)), EUINavigation::Down);
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_RightX, 1.0f)), EUINavigation::Invalid)
		<< "only the left stick navigates";
	Config.bAnalogNavigation = false;
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftY, 0.3f)), EUINavigation::Invalid);
	// The X axis was last held left, so with the switch on a full push right would navigate at
	// once; the Invalid here comes from the switch.
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 1.0f)), EUINavigation::Invalid);
}

TEST_F(NavigationConfigTest, AHeldStickRepeatsAfterItsRepeatTimeAndSoonerWhenPushedHarder)
{
	const auto Push = [this](float Value)
	{ return Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftY, Value)); };
	EXPECT_EQ(Push(-0.75f), EUINavigation::Down);
	// Counted from the first push, 0.48 s is refused and 0.51 s is accepted, so a refused push
	// does not restart the wait.
	AdvanceClock(0.48);
	EXPECT_EQ(Push(-0.75f), EUINavigation::Invalid) << "the first repeat waits half a second";
	AdvanceClock(0.03);
	EXPECT_EQ(Push(-0.75f), EUINavigation::Down);
	// After the first repeat the wait shrinks with pressure. A value of -0.75 is halfway from the
	// threshold to full tilt, (0.75 - 0.5) / 0.5 = 0.5, and halfway between 0.25 s and 0.1 s is
	// 0.175 s, so 0.17 s is refused and 0.19 s accepted.
	AdvanceClock(0.17);
	EXPECT_EQ(Push(-0.75f), EUINavigation::Invalid);
	AdvanceClock(0.02);
	EXPECT_EQ(Push(-0.75f), EUINavigation::Down) << "halfway past the threshold repeats every 0.175 s";
	AdvanceClock(0.11);
	EXPECT_EQ(Push(-1.0f), EUINavigation::Down) << "full tilt repeats every 0.1 s";

	// Falling below the threshold clears the held state, so the next push counts as a first one
	// although the clock has not moved.
	EXPECT_EQ(Push(0.1f), EUINavigation::Invalid);
	EXPECT_EQ(Push(-0.75f), EUINavigation::Down) << "a released stick navigates at once when pushed again";
	EXPECT_FLOAT_EQ(Config.GetRepeatRateForPressure(0.0f, 0), 0.5f);
	EXPECT_FLOAT_EQ(Config.GetRepeatRateForPressure(0.0f, 3), 0.25f);
	EXPECT_FLOAT_EQ(Config.GetRepeatRateForPressure(2.0f, 3), 0.1f);
}

TEST_F(NavigationConfigTest, EachUserHoldsTheStickApart)
{
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 1.0f, 0)), EUINavigation::Right);
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 1.0f, 1)), EUINavigation::Right);
	// The clock stands still through this test, so a second push by the same user is a held stick
	// inside its wait.
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 1.0f, 0)),
			  EUINavigation::Invalid);
	Config.OnUserRemoved(0);
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 1.0f, 0)), EUINavigation::Right)
		<< "a removed user starts afresh";
	EXPECT_EQ(Config.GetNavigationDirectionFromAnalog(StickEvent(EKeys::Gamepad_LeftX, 1.0f, 1)),
			  EUINavigation::Invalid);
}

TEST_F(NavigationConfigTest, InstallingAConfigurationUnregistersTheOldOne)
{
	FSlateApplication::Create();
	FSlateApplication& App = FSlateApplication::Get();
	const TSharedRef<FCountingConfig> First = MakeShared<FCountingConfig>();
	const TSharedRef<FCountingConfig> Second = MakeShared<FCountingConfig>();
	App.SetNavigationConfig(First);
	EXPECT_EQ(&App.GetNavigationConfig().Get(), &First.Get());
	EXPECT_EQ(First->Registered, 1);
	App.SetNavigationConfig(Second);
	EXPECT_EQ(First->Unregistered, 1);
	EXPECT_EQ(Second->Registered, 1);
	App.SetNavigationConfig(Second);
	EXPECT_EQ(Second->Unregistered, 1) << "installing the same object again unregisters and registers it";
	EXPECT_EQ(Second->Registered, 2);
	EXPECT_EQ(&App.GetNavigationConfig().Get(), &Second.Get());

	Second->bTabNavigation = false;
	EXPECT_EQ(App.GetNavigationDirectionFromKey(KeyEvent(EKeys::Tab)), EUINavigation::Invalid)
		<< "the application asks the installed configuration";
	EXPECT_EQ(App.GetNavigationActionForKey(EKeys::Escape), EUINavigationAction::Back);
	// Shut down here rather than in the fixture's destructor, because the count must be read while
	// Second is still in scope. Its first unregistration came from the repeated install, its
	// second comes from this call.
	FSlateApplication::Shutdown();
	EXPECT_EQ(Second->Unregistered, 2) << "shutting down drops the configuration";
}

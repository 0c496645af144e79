/*
 * Turns key and analog stick events into navigation directions, and accept and back keys into
 * actions. Keys are looked up without any memory of earlier events: Tab first, then the table the
 * constructor fills. The stick path keeps state for each user, namely the direction held, when it
 * last navigated and how often it has repeated. Each stick event releases its axis and then stores
 * the direction it still holds, so a held stick repeats, and faster the further it is tilted.
 */
#include "Framework/Application/NavigationConfig.h"

#include "Misc/App.h"

namespace
{
/** The wait before a held stick repeats for the first time, in seconds. */
constexpr float FirstRepeatDelay = 0.5f;
/** The wait between later repeats at the threshold and at full tilt. */
constexpr float SlowestRepeatDelay = 0.25f;
constexpr float FastestRepeatDelay = 0.1f;

/** 0 at the threshold, 1 at full tilt. */
float PressurePastThreshold(float AbsoluteValue, float Threshold)
{
	// With a threshold of 0.5, a value of 0.75 gives 0.25 / 0.5 = 0.5. A threshold close to 1
	// leaves no range to divide by, so the result is then 1.
	const float Range = 1.0f - Threshold;
	return Range > KINDA_SMALL_NUMBER ? FMath::Clamp((AbsoluteValue - Threshold) / Range, 0.0f, 1.0f) : 1.0f;
}
} // namespace

FNavigationConfig::FNavigationConfig()
	: AnalogHorizontalKey(EKeys::Gamepad_LeftX), AnalogVerticalKey(EKeys::Gamepad_LeftY)
{
	KeyEventRules.Add(EKeys::Left, EUINavigation::Left);
	KeyEventRules.Add(EKeys::Right, EUINavigation::Right);
	KeyEventRules.Add(EKeys::Up, EUINavigation::Up);
	KeyEventRules.Add(EKeys::Down, EUINavigation::Down);
	KeyEventRules.Add(EKeys::Gamepad_DPad_Left, EUINavigation::Left);
	KeyEventRules.Add(EKeys::Gamepad_DPad_Right, EUINavigation::Right);
	KeyEventRules.Add(EKeys::Gamepad_DPad_Up, EUINavigation::Up);
	KeyEventRules.Add(EKeys::Gamepad_DPad_Down, EUINavigation::Down);
	KeyEventRules.Add(EKeys::Gamepad_LeftStick_Left, EUINavigation::Left);
	KeyEventRules.Add(EKeys::Gamepad_LeftStick_Right, EUINavigation::Right);
	KeyEventRules.Add(EKeys::Gamepad_LeftStick_Up, EUINavigation::Up);
	KeyEventRules.Add(EKeys::Gamepad_LeftStick_Down, EUINavigation::Down);
}

FNavigationConfig::~FNavigationConfig() = default;

void FNavigationConfig::OnRegister() {}

void FNavigationConfig::OnUnregister() {}

// Forgets the user's held directions, so a later user with the same index starts with none.
void FNavigationConfig::OnUserRemoved(int32 UserIndex)
{
	UserNavigationState.Remove(uint32(UserIndex));
}

void FNavigationConfig::OnNavigationChangedFocus(TSharedPtr<SWidget> OldWidget, TSharedPtr<SWidget> NewWidget,
												 FFocusEvent FocusEvent)
{
}

// Gives Invalid when neither Tab nor the table matches. Tab with a system modifier falls through
// to the table, for which the constructor adds no Tab rule.
EUINavigation FNavigationConfig::GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const
{
	// Tab with Control, Alt or Command belongs to the system (window and tab switching).
	if (bTabNavigation && InKeyEvent.GetKey() == EKeys::Tab && !InKeyEvent.IsControlDown() && !InKeyEvent.IsAltDown() &&
		!InKeyEvent.IsCommandDown())
	{
		return InKeyEvent.IsShiftDown() ? EUINavigation::Previous : EUINavigation::Next;
	}
	// The table looks at the key alone, so Left with Shift held is still Left.
	if (bKeyNavigation)
	{
		if (const EUINavigation* const Rule = KeyEventRules.Find(InKeyEvent.GetKey()))
		{
			return *Rule;
		}
	}
	return EUINavigation::Invalid;
}

// Judges this event's axis only and changes no state. A value exactly on the threshold counts as
// tilted.
EUINavigation FNavigationConfig::GetNavigationDirectionFromAnalogInternal(const FAnalogInputEvent& InAnalogEvent)
{
	const FKey Key = InAnalogEvent.GetKey();
	const float Value = InAnalogEvent.GetAnalogValue();
	if (Key == AnalogHorizontalKey && FMath::Abs(Value) >= AnalogNavigationHorizontalThreshold)
	{
		return Value > 0.0f ? EUINavigation::Right : EUINavigation::Left;
	}
	// Stick Y grows upwards.
	if (Key == AnalogVerticalKey && FMath::Abs(Value) >= AnalogNavigationVerticalThreshold)
	{
		return Value > 0.0f ? EUINavigation::Up : EUINavigation::Down;
	}
	return EUINavigation::Invalid;
}

// Clears both directions of one axis and leaves the other, so centring the stick sideways does not
// end a vertical hold. Other keys remove nothing.
void FNavigationConfig::ReleaseAxis(FUserNavigationState& State, const FKey& Key) const
{
	if (Key == AnalogHorizontalKey)
	{
		State.AnalogNavigationState.Remove(EUINavigation::Left);
		State.AnalogNavigationState.Remove(EUINavigation::Right);
	}
	else if (Key == AnalogVerticalKey)
	{
		State.AnalogNavigationState.Remove(EUINavigation::Up);
		State.AnalogNavigationState.Remove(EUINavigation::Down);
	}
}

EUINavigation FNavigationConfig::GetNavigationDirectionFromAnalog(const FAnalogInputEvent& InAnalogEvent)
{
	if (!bAnalogNavigation)
	{
		return EUINavigation::Invalid;
	}
	FUserNavigationState& User = UserNavigationState.FindOrAdd(InAnalogEvent.GetUserIndex());
	const EUINavigation Direction = GetNavigationDirectionFromAnalogInternal(InAnalogEvent);
	// Whatever direction the axis held before is released; a flip to the
	// other side navigates at once.
	const FKey Key = InAnalogEvent.GetKey();
	// Copied out because ReleaseAxis removes the entry that Previous points to.
	FAnalogNavigationState Held;
	const FAnalogNavigationState* const Previous = User.AnalogNavigationState.Find(Direction);
	const bool bWasHeld = Direction != EUINavigation::Invalid && Previous != nullptr;
	if (bWasHeld)
	{
		Held = *Previous;
	}
	// This comes before the check for Invalid, so a stick back inside the threshold loses its hold
	// and the next push counts as new.
	ReleaseAxis(User, Key);
	if (Direction == EUINavigation::Invalid)
	{
		return EUINavigation::Invalid;
	}

	const double Now = FApp::GetCurrentTime();
	if (!bWasHeld)
	{
		// A new hold navigates at once and starts at 0 repeats, which selects the longer first
		// wait.
		User.AnalogNavigationState.Add(Direction, FAnalogNavigationState{Now, 0});
		return Direction;
	}
	const float Threshold =
		Key == AnalogHorizontalKey ? AnalogNavigationHorizontalThreshold : AnalogNavigationVerticalThreshold;
	const float Pressure = PressurePastThreshold(FMath::Abs(InAnalogEvent.GetAnalogValue()), Threshold);
	// A stick at full tilt since 10.0 s navigates again with the first event from 10.5 s on, and
	// after that at least 0.1 s apart. No timer runs here, so a repeat needs an event to arrive.
	if (Now - Held.LastNavigationTime >= GetRepeatRateForPressure(Pressure, Held.Repeats))
	{
		User.AnalogNavigationState.Add(Direction, FAnalogNavigationState{Now, Held.Repeats + 1});
		return Direction;
	}
	// The release above removed the entry. It goes back with its old time, so the wait keeps
	// counting instead of starting over.
	User.AnalogNavigationState.Add(Direction, Held);
	return EUINavigation::Invalid;
}

EUINavigationAction FNavigationConfig::GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const
{
	return GetNavigationActionForKey(InKeyEvent.GetKey());
}

// Does not depend on the navigation switches, and modifiers play no part.
EUINavigationAction FNavigationConfig::GetNavigationActionForKey(const FKey& InKey) const
{
	if (InKey == EKeys::Enter || InKey == EKeys::SpaceBar || InKey == EKeys::Gamepad_FaceButton_Bottom)
	{
		return EUINavigationAction::Accept;
	}
	if (InKey == EKeys::Escape || InKey == EKeys::Gamepad_FaceButton_Right)
	{
		return EUINavigationAction::Back;
	}
	return EUINavigationAction::Invalid;
}

float FNavigationConfig::GetRepeatRateForPressure(float InPressure, int32 InRepeats) const
{
	// The first wait is the same at any tilt.
	if (InRepeats == 0)
	{
		return FirstRepeatDelay;
	}
	// Pressure 0.5 waits 0.25 + (0.1 - 0.25) * 0.5 = 0.175 seconds.
	return FMath::Lerp(SlowestRepeatDelay, FastestRepeatDelay, FMath::Clamp(InPressure, 0.0f, 1.0f));
}

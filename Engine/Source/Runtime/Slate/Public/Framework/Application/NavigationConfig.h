// Which keys and stick movements move the user-interface focus, and which
// keys accept or go back. The Slate application holds one configuration
// (SetNavigationConfig) and asks it on every key and analogue event.
//
// Models: FNavigationConfig of the engine's Slate, with its members and
// virtual operations. The defaults, in our words: the arrow keys, the D-pad
// and the left stick's digital directions move the focus; Tab moves to the
// next widget and Shift+Tab to the previous one; Enter, Space and the
// gamepad's bottom face button accept; Escape and its right face button go
// back. The left stick navigates once it leaves a threshold of 0.5 on either
// axis, and repeats while held: the first repeat after half a second, then
// faster the further the stick is pushed. Leaves out: per-widget navigation
// rules and the "virtual" accept and back keys of some platforms.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/NavigationTypes.h"

class SWidget;

class SLATE_API FNavigationConfig : public TSharedFromThis<FNavigationConfig>
{
public:
	FNavigationConfig();
	virtual ~FNavigationConfig();

	/** The application installed this configuration. */
	virtual void OnRegister();
	/** The application replaced or dropped this configuration. */
	virtual void OnUnregister();
	/** A user went away: their stick repeat state is forgotten. */
	virtual void OnUserRemoved(int32 UserIndex);
	/** Navigation moved the focus from OldWidget to NewWidget. Nothing here. */
	virtual void OnNavigationChangedFocus(TSharedPtr<SWidget> OldWidget, TSharedPtr<SWidget> NewWidget,
										  FFocusEvent FocusEvent);

	/** The direction a key event asks for: Tab and Shift+Tab, then the key rules; Invalid for other keys. */
	virtual EUINavigation GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const;

	/**
	 * The direction an analogue event asks for, with repeats: the first event
	 * past the threshold navigates, later ones while the stick is held only
	 * when the repeat time has passed. Invalid while analogue navigation is
	 * off, below the threshold and between repeats.
	 */
	virtual EUINavigation GetNavigationDirectionFromAnalog(const FAnalogInputEvent& InAnalogEvent);

	/** The action a key event asks for (GetNavigationActionForKey of its key). */
	virtual EUINavigationAction GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const;

	/** Accept for Enter, Space and the bottom face button; Back for Escape and the right face button. */
	virtual EUINavigationAction GetNavigationActionForKey(const FKey& InKey) const;

	/**
	 * Seconds between repeats of a held stick. InPressure is how far past the
	 * threshold it is pushed (0 at the threshold, 1 at full tilt); InRepeats
	 * counts the repeats so far.
	 */
	virtual float GetRepeatRateForPressure(float InPressure, int32 InRepeats) const;

	/** Tab and Shift+Tab navigate. */
	bool bTabNavigation = true;
	/** The key rules navigate. */
	bool bKeyNavigation = true;
	/** The stick navigates. */
	bool bAnalogNavigation = true;

	/** |value| at which the horizontal stick axis navigates. */
	float AnalogNavigationHorizontalThreshold = 0.5f;
	/** |value| at which the vertical stick axis navigates. */
	float AnalogNavigationVerticalThreshold = 0.5f;

	/** The stick axes that navigate. */
	FKey AnalogHorizontalKey;
	FKey AnalogVerticalKey;

	/** Keys that move the focus, with their direction. */
	TMap<FKey, EUINavigation> KeyEventRules;

protected:
	/** The direction of an analogue event past its axis's threshold, without repeats; Invalid otherwise. */
	virtual EUINavigation GetNavigationDirectionFromAnalogInternal(const FAnalogInputEvent& InAnalogEvent);

	/** One direction's repeat state of one user. */
	struct FAnalogNavigationState
	{
		double LastNavigationTime = 0.0;
		int32 Repeats = 0;
	};

	/** The repeat state of one user, per direction held. */
	struct FUserNavigationState
	{
		TMap<EUINavigation, FAnalogNavigationState> AnalogNavigationState;
	};

	TMap<uint32, FUserNavigationState> UserNavigationState;

private:
	/** Forgets the held directions of the stick axis Key for one user. */
	void ReleaseAxis(FUserNavigationState& State, const FKey& Key) const;
};

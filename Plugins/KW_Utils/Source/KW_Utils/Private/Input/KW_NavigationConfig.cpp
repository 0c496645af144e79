/*
 * Filters UI navigation by one console variable: while it is off, keys and analog input from a
 * gamepad give an Invalid direction or action, and other input reaches the engine's own lookup.
 * The variable is read on each call, so a change applies to the next event without reinstalling
 * the configuration.
 */
#include "KW_NavigationConfig.h"

#include "KW_SlateNavConsoleVariables.h"

namespace
{
bool IsGamepadNavigationEnabled()
{
	return CVarEnableGamePadNav.GetValueOnGameThread();
}
} // namespace

EUINavigation FKW_NavigationConfig::GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const
{
	if (!IsGamepadNavigationEnabled() && InKeyEvent.GetKey().IsGamepadKey())
	{
		return EUINavigation::Invalid;
	}
	return FNavigationConfig::GetNavigationDirectionFromKey(InKeyEvent);
}

EUINavigation FKW_NavigationConfig::GetNavigationDirectionFromAnalog(const FAnalogInputEvent& InAnalogEvent)
{
	// With the switch on, the base class does its full analog handling, so the key test below
	// matters only while the switch is off.
	if (IsGamepadNavigationEnabled())
	{
		return FNavigationConfig::GetNavigationDirectionFromAnalog(InAnalogEvent);
	}
	if (InAnalogEvent.GetKey().IsGamepadKey())
	{
		return EUINavigation::Invalid;
	}
	return FNavigationConfig::GetNavigationDirectionFromKey(InAnalogEvent);
}

EUINavigationAction FKW_NavigationConfig::GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const
{
	if (!IsGamepadNavigationEnabled() && InKeyEvent.GetKey().IsGamepadKey())
	{
		return EUINavigationAction::Invalid;
	}
	return FNavigationConfig::GetNavigationActionFromKey(InKeyEvent);
}

EUINavigationAction FKW_NavigationConfig::GetNavigationActionForKey(const FKey& InKey) const
{
	if (!IsGamepadNavigationEnabled() && InKey.IsGamepadKey())
	{
		return EUINavigationAction::Invalid;
	}
	return FNavigationConfig::GetNavigationActionForKey(InKey);
}

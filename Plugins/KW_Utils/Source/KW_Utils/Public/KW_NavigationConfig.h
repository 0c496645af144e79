#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/NavigationConfig.h"

/**
 * The studio's Slate navigation configuration: the engine's defaults, with
 * gamepad navigation behind kw.Slate.EnableGamePadNav, read at every query.
 * While the variable is false a gamepad key gives no direction and no
 * action (so the D-pad, the sticks and the face buttons neither move the
 * focus nor accept or go back), and an analogue event that is not a
 * gamepad's gives the direction its key has in the key rules; the keyboard
 * keeps working. Installed by UKW_SlateNavUtils::InitKWGamepadSupport.
 */
class KW_UTILS_API FKW_NavigationConfig : public FNavigationConfig
{
public:
	EUINavigation GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const override;
	EUINavigation GetNavigationDirectionFromAnalog(const FAnalogInputEvent& InAnalogEvent) override;
	EUINavigationAction GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const override;
	EUINavigationAction GetNavigationActionForKey(const FKey& InKey) const override;
};

// The project's CommonInput settings ([/Script/CommonInput.CommonInputSettings]
// of the game configuration): which input kinds besides mouse and keyboard the
// platform supports.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Config = Game, DefaultConfig)
class COMMONINPUT_API UCommonInputSettings : public UObject
{
	DECLARE_UCLASS(UCommonInputSettings, UObject)
public:
	/** A gamepad can be used (a desktop platform has one). */
	UPROPERTY(Config, EditAnywhere)
	bool bSupportsGamepad = true;

	/** A touch screen can be used (not on a desktop platform). */
	UPROPERTY(Config, EditAnywhere)
	bool bSupportsTouch = false;
};

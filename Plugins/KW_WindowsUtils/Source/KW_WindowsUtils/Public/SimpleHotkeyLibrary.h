#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Lets scripts press or release keys as if the user did: the key events go
 * into the operating system's input queue through user32's SendInput, looked
 * up by name at run time, and reach the focused window through its message
 * loop at a later pump, like real keystrokes. Game thread only.
 */
UCLASS()
class KW_WINDOWSUTILS_API USimpleHotkeyLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(USimpleHotkeyLibrary, UBlueprintFunctionLibrary)
public:
	/**
	 * Sends one keyboard record per key of InKeys, in order, in one call:
	 * presses when bPressed, else releases. A key's record carries its
	 * virtual-key code, else its character code cut to 16 bits, else 0xFFFF
	 * (gamepad keys are still sent). False, with nothing sent, when user32 or
	 * its SendInput cannot be found; false when fewer events were inserted
	 * than keys given. No keys: nothing is sent and the answer is true.
	 */
	UFUNCTION(BlueprintCallable)
	static bool GenerateKeyPressEvent(const TArray<FKey>& InKeys, const bool bPressed);
};

#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Script switches for gamepad navigation of the user interface: the
 * console variable kw.Slate.EnableGamePadNav, which takes effect once
 * InitKWGamepadSupport has installed the studio's navigation configuration.
 */
UCLASS()
class KW_UTILS_API UKW_SlateNavUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_SlateNavUtils, UBlueprintFunctionLibrary)
public:
	/**
	 * Installs a fresh FKW_NavigationConfig with the engine's defaults in the
	 * Slate application (changes made to the previous configuration are
	 * lost). Nothing without a Slate application.
	 */
	UFUNCTION(BlueprintCallable)
	static void InitKWGamepadSupport();

	/** The current value of kw.Slate.EnableGamePadNav. */
	UFUNCTION(BlueprintCallable)
	static bool IsSlateGamepadEnabled();

	/** Sets kw.Slate.EnableGamePadNav to "1" or "0" with code priority (a console setting stays). */
	UFUNCTION(BlueprintCallable)
	static void SetSlateGamepadEnabled(bool bEnabled);
};

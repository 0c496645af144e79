#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/** The culture (language) the game runs in, for scripts. */
UCLASS()
class KW_UTILS_API UKW_LocUtils_Funcs : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_LocUtils_Funcs, UBlueprintFunctionLibrary)
public:
	/** The current culture's name ("en", "fr-CA"). */
	UFUNCTION(BlueprintCallable)
	static FString KW_GetGameCulture();

	/**
	 * Makes CultureCode current and, with bSaveToConfig, stores it in the game user
	 * settings; false, with nothing changed, when the engine cannot switch to it.
	 */
	UFUNCTION(BlueprintCallable)
	static bool KW_SetGameCulture(FString CultureCode, bool bSaveToConfig);

	/** No effect. */
	UFUNCTION(BlueprintCallable)
	static void KW_DisableGameCultureOverride();
};

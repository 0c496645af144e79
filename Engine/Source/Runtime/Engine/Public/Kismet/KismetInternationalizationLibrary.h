// Script access to the game's current culture.
//
// Models the culture pair of the engine's UKismetInternationalizationLibrary;
// its language, locale and asset-group functions are left out.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

UCLASS()
class ENGINE_API UKismetInternationalizationLibrary : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKismetInternationalizationLibrary, UBlueprintFunctionLibrary)
public:
	/** The canonical name of the current culture ("en", "fr-CA"). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FString GetCurrentCulture();

	/**
	 * Makes the known culture Culture current; with SaveToConfig also stores it
	 * in the game user settings. False, with nothing changed or stored, for an
	 * unknown culture.
	 */
	UFUNCTION(BlueprintCallable)
	static bool SetCurrentCulture(const FString& Culture, const bool SaveToConfig = false);
};

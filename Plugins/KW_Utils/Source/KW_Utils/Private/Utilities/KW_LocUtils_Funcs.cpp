/*
 * Lets scripts read and change the engine's current culture by forwarding to the Kismet
 * internationalization library; no culture state is held here.
 */
#include "KW_LocUtils_Funcs.h"

#include "Kismet/KismetInternationalizationLibrary.h"

IMPLEMENT_UCLASS(UKW_LocUtils_Funcs, "/Script/KW_Utils")
{
	constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
	Builder.Function(TEXT("KW_GetGameCulture"), &UKW_LocUtils_Funcs::KW_GetGameCulture, Callable);
	Builder.Function(TEXT("KW_SetGameCulture"), &UKW_LocUtils_Funcs::KW_SetGameCulture, Callable,
					 {TEXT("CultureCode"), TEXT("bSaveToConfig")});
	Builder.Function(TEXT("KW_DisableGameCultureOverride"), &UKW_LocUtils_Funcs::KW_DisableGameCultureOverride,
					 Callable);
}

FString UKW_LocUtils_Funcs::KW_GetGameCulture()
{
	return UKismetInternationalizationLibrary::GetCurrentCulture();
}

// CultureCode is a culture name such as "en" or "fr-CA". bSaveToConfig also stores the choice in
// the user's settings, so it outlasts the session.
bool UKW_LocUtils_Funcs::KW_SetGameCulture(FString CultureCode, bool bSaveToConfig)
{
	return UKismetInternationalizationLibrary::SetCurrentCulture(CultureCode, bSaveToConfig);
}

void UKW_LocUtils_Funcs::KW_DisableGameCultureOverride() {}

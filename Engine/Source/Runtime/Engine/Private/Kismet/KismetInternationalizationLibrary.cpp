/*
 * Lets Blueprints read and change the current culture by forwarding to the FInternationalization
 * singleton, so no culture state is kept here.
 */
#include "Kismet/KismetInternationalizationLibrary.h"

#include "Internationalization/Internationalization.h"

IMPLEMENT_UCLASS(UKismetInternationalizationLibrary, "/Script/Engine")
{
	Builder.Function(TEXT("GetCurrentCulture"), &UKismetInternationalizationLibrary::GetCurrentCulture,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("SetCurrentCulture"), &UKismetInternationalizationLibrary::SetCurrentCulture,
					 FUNC_BlueprintCallable, {TEXT("Culture"), TEXT("SaveToConfig")});
}

FString UKismetInternationalizationLibrary::GetCurrentCulture()
{
	return FInternationalization::Get().GetCurrentCulture()->GetName();
}

// SaveToConfig picks between a change that is also written to config and one that is not; the
// result of the chosen call is returned unchanged.
bool UKismetInternationalizationLibrary::SetCurrentCulture(const FString& Culture, const bool SaveToConfig)
{
	FInternationalization& Internationalization = FInternationalization::Get();
	return SaveToConfig ? Internationalization.SetCurrentCultureAndSaveToConfig(Culture)
						: Internationalization.SetCurrentCulture(Culture);
}

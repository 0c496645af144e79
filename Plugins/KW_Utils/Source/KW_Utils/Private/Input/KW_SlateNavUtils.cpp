/*
 * Lets Blueprint install the custom navigation configuration and read or write the console
 * variable it consults. Setting the variable affects navigation only once InitKWGamepadSupport has
 * installed that configuration.
 */
#include "KW_SlateNavUtils.h"

#include "Framework/Application/SlateApplication.h"
#include "KW_NavigationConfig.h"
#include "KW_SlateNavConsoleVariables.h"

IMPLEMENT_UCLASS(UKW_SlateNavUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("InitKWGamepadSupport"), &UKW_SlateNavUtils::InitKWGamepadSupport, FUNC_BlueprintCallable);
	Builder.Function(TEXT("IsSlateGamepadEnabled"), &UKW_SlateNavUtils::IsSlateGamepadEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetSlateGamepadEnabled"), &UKW_SlateNavUtils::SetSlateGamepadEnabled, FUNC_BlueprintCallable,
					 {TEXT("bEnabled")});
}

void UKW_SlateNavUtils::InitKWGamepadSupport()
{
	// FSlateApplication::Get needs a running Slate application, which a dedicated server, for
	// example, does not have.
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().SetNavigationConfig(MakeShared<FKW_NavigationConfig>());
	}
}

bool UKW_SlateNavUtils::IsSlateGamepadEnabled()
{
	return CVarEnableGamePadNav.GetValueOnGameThread();
}

void UKW_SlateNavUtils::SetSlateGamepadEnabled(bool bEnabled)
{
	// Set at code priority, so a value typed in the console is not overridden.
	CVarEnableGamePadNav->Set(bEnabled ? TEXT("1") : TEXT("0"), ECVF_SetByCode);
}

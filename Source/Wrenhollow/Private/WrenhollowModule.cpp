#include "HV_ConsoleVariables.h"
#include "Modules/ModuleManager.h"

TAutoConsoleVariable<bool> CVarDisableScreenShake(TEXT("hv.DisableScreenShake"), false,
												  TEXT("disables screen shake if set to true"));

TAutoConsoleVariable<int32>
	CVarMaxFogLights(TEXT("HV.MaxFogLights"), 32,
					 TEXT("The number of fog lights allowed to be active at once. Valid values between 1 and 64"));

TAutoConsoleVariable<FString> CVarEditorStartupLevelList(TEXT("hv.EditorStartupLevelList"), FString(),
														 TEXT("Path to level list"));

// The primary game module: it only names the project; its classes register
// themselves in "/Script/Wrenhollow" from their own sources.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Wrenhollow, "Wrenhollow")

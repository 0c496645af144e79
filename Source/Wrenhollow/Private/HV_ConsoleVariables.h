#pragma once

#include "HAL/IConsoleManager.h"

/** The game module's own console variables, registered at static initialisation by the module. */

/** When true the camera manager starts no camera shake. */
extern TAutoConsoleVariable<bool> CVarDisableScreenShake;

/** The number of fog lights the fog processor may draw at once. */
extern TAutoConsoleVariable<int32> CVarMaxFogLights;

/** Path to the level list the editor starts with; unused at run time. */
extern TAutoConsoleVariable<FString> CVarEditorStartupLevelList;

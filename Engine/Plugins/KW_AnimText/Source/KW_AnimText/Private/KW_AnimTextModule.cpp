/*
 * Registers the plugin's module with the engine's default module implementation.
 */
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, KW_AnimText)

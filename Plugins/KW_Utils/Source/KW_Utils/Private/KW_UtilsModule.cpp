/*
 * Registers the module with the engine's default implementation, so it has no startup code of its
 * own.
 */
#include "Modules/ModuleManager.h"

#include "KW_SlateNavConsoleVariables.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, KW_Utils)

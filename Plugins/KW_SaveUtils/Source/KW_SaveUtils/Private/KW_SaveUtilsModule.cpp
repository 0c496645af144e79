/*
 * Registers the module and, through the included header, creates the KW.CurrentSaveSlot variable.
 */
#include "Modules/ModuleManager.h"

#include "KW_SaveSlotConsoleVariables.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, KW_SaveUtils)

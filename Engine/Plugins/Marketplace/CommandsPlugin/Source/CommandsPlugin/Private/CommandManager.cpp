/*
 * Registers the command manager class under its script package, adding no members.
 */
#include "CommandManager.h"

IMPLEMENT_UCLASS(UCommandManager, "/Script/CommandsPlugin") {}

/*
 * Forwards each test hook to the one console manager behind GetConsoleManager(), so a call here
 * changes or reads the variables the whole process shares.
 */
#include "HAL/ConsoleManagerTestHooks.h"

#include "HAL/ConsoleManager.h"

void FConsoleManagerTestHooks::RemoveCreatedVariables()
{
	UE::Console::Private::GetConsoleManager().RemoveCreatedVariables();
}

void FConsoleManagerTestHooks::ResetRegisteredVariablesToDefaults()
{
	UE::Console::Private::GetConsoleManager().ResetRegisteredVariablesToDefaults();
}

TArray<FString> FConsoleManagerTestHooks::GetVariableNames()
{
	return UE::Console::Private::GetConsoleManager().GetVariableNames();
}

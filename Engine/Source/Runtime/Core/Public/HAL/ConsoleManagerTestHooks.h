// For tests only: process-wide console-variable state. Tests that set
// variables or create them from ini text or console lines restore the state
// here so that later tests start from the registered defaults.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct CORE_API FConsoleManagerTestHooks
{
	// Unregisters every variable created by configuration or a console line
	// (pointers to them stay valid but they are no longer found by name).
	static void RemoveCreatedVariables();
	// Puts every registered variable back to its registration default with the constructor priority.
	static void ResetRegisteredVariablesToDefaults();
	// Both of the above.
	static void ResetAll()
	{
		RemoveCreatedVariables();
		ResetRegisteredVariablesToDefaults();
	}
	// Names of the live variables, in registration order, with their registered casing.
	static TArray<FString> GetVariableNames();
};

// FCommandLine: the process's command line as one string (arguments after
// the program name, separated by spaces), set once by the launcher and read
// by anything that looks for options with FParse.
//
// Leaves out the engine's original/filtered copies, the length limit and
// command-line files.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// Not synchronised: set it before other threads read it.
struct CORE_API FCommandLine
{
	// Replaces the command line; null clears it. Always returns true.
	static bool Set(const TCHAR* NewCommandLine);
	// Adds AppendString to the end as it is (include a leading space to separate it).
	static void Append(const TCHAR* AppendString);
	// The current command line; the pointer is valid until the next Set or Append.
	static const TCHAR* Get();
	// True once Set has been called.
	static bool IsInitialized();
};

/*
 * Holds one process-wide command line, created on first use and shared by all the methods.
 */
#include "Misc/CommandLine.h"

namespace
{
struct FCommandLineState
{
	FString Line;
	bool bInitialized = false;
};

FCommandLineState& State()
{
	static FCommandLineState Instance;
	return Instance;
}
} // namespace

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	State().Line = NewCommandLine;
	State().bInitialized = true;
	return true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	// Appending leaves bInitialized as it was; Set is what turns it on.
	State().Line += AppendString;
}

const TCHAR* FCommandLine::Get()
{
	return *State().Line;
}

bool FCommandLine::IsInitialized()
{
	return State().bInitialized;
}

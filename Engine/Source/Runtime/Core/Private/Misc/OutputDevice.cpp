/*
 * Builds the text of a log line, prefixing the category and level where they are informative, and
 * collects raw messages in a string.
 */
#include "Misc/OutputDevice.h"

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
	FString Line;
	if (!Category.IsNone())
	{
		Line += Category.ToString();
		Line += TEXT(": ");
	}
	// Removes flag bits stored alongside the level, which would upset the comparisons below.
	const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
	if (Level != ELogVerbosity::Log && Level != ELogVerbosity::NoLogging)
	{
		Line += ToString(Level);
		Line += TEXT(": ");
	}
	Line += Message;
	return Line;
}

void FStringOutputDevice::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	Text += V;
	Text += TEXT("\n");
}

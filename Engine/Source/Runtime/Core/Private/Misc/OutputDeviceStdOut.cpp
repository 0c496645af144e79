/*
 * Writes log lines to the console as UTF-8, dropping those above a set verbosity and splitting the
 * rest between the two standard streams.
 */
#include "Misc/OutputDeviceStdOut.h"

#include "Containers/StringConv.h"

#include <cstdio>

FOutputDeviceStdOutput::FOutputDeviceStdOutput(ELogVerbosity::Type InMaxVerbosity) : MaxVerbosity(InMaxVerbosity) {}

void FOutputDeviceStdOutput::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
	if (Level > MaxVerbosity)
	{
		return;
	}
	const FString Line = FOutputDeviceHelper::FormatLogLine(Level, Category, V);
	const FTCHARToUTF8 Utf8(*Line);
	// Smaller level values are more severe, so warnings and worse go to stderr.
	std::FILE* Stream = Level <= ELogVerbosity::Warning ? stderr : stdout;
	std::fwrite(Utf8.Get(), 1, SIZE_T(Utf8.Length()), Stream);
	std::fputc('\n', Stream);
}

void FOutputDeviceStdOutput::Flush()
{
	std::fflush(stdout);
	std::fflush(stderr);
}

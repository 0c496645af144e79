// Log verbosity levels, from Fatal (always shown, then the process stops) to
// VeryVerbose (shown only when a category is turned all the way up). Models the
// engine's ELogVerbosity; leaves out the colour and break-on-log bits.
#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
enum Type : uint8
{
	NoLogging = 0,
	Fatal,
	Error,
	Warning,
	Display,
	Log,
	Verbose,
	VeryVerbose,
	All = VeryVerbose,
	NumVerbosity,
	VerbosityMask = 0xf,
};
}

// The verbosity's name as it appears in log lines ("Warning"); "Unknown" for a value outside the enum.
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

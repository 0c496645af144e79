/*
 * Records log lines while the object lives: it registers with GLog on construction, stores what
 * Serialize is given and unregisters on destruction. One mutex guards the list, so lines can be
 * read while other threads log.
 */
#include "Logging/LogCaptureTestHooks.h"

#include "Misc/OutputDeviceRedirector.h"

FScopedLogCapture::FScopedLogCapture()
{
	GLog->AddOutputDevice(this);
}

FScopedLogCapture::~FScopedLogCapture()
{
	GLog->RemoveOutputDevice(this);
}

void FScopedLogCapture::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FCapturedLogLine Line;
	Line.Category = Category;
	// Drops flag bits so Count can compare plain levels.
	Line.Verbosity = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
	Line.Text = V;
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Add(Line);
}

TArray<FCapturedLogLine> FScopedLogCapture::GetLines() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines;
}

int32 FScopedLogCapture::Count(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fragment) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Matches = 0;
	for (const FCapturedLogLine& Line : Lines)
	{
		// NAME_None acts as a wildcard for the category.
		const bool bCategoryMatches = Category.IsNone() || Line.Category == Category;
		if (bCategoryMatches && Line.Verbosity == Verbosity && Line.Text.Contains(Fragment))
		{
			++Matches;
		}
	}
	return Matches;
}

void FScopedLogCapture::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Empty();
}

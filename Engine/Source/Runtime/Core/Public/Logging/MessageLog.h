// FMessageLog: the engine's user-facing message log (in the editor, the
// "PIE" or "MapCheck" pages). Here it records every message process-wide
// (Logging/MessageLogTestHooks.h reads the record) and mirrors it to GLog
// under the category "LogMessageLog". Models the engine's FMessageLog; leaves out
// tokenized messages, pages, notifications and opening the log window.
#pragma once

#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

namespace EMessageSeverity
{
enum Type : uint8
{
	CriticalError = 0,
	Error = 1,
	PerformanceWarning = 2,
	Warning = 3,
	Info = 4,
};
}

// "Error", "Warning", ... for output.
CORE_API const TCHAR* ToString(EMessageSeverity::Type Severity);

class CORE_API FMessageLog
{
public:
	// LogName is the page the messages go to, e.g. "PIE".
	explicit FMessageLog(const FName& InLogName);

	// Each call adds one message, repeats included.
	void Message(EMessageSeverity::Type Severity, const FText& Text);
	void CriticalError(const FText& Text) { Message(EMessageSeverity::CriticalError, Text); }
	void Error(const FText& Text) { Message(EMessageSeverity::Error, Text); }
	void PerformanceWarning(const FText& Text) { Message(EMessageSeverity::PerformanceWarning, Text); }
	void Warning(const FText& Text) { Message(EMessageSeverity::Warning, Text); }
	void Info(const FText& Text) { Message(EMessageSeverity::Info, Text); }

	// Present for the engine's call pattern; there is no window to open.
	void Open() {}

	const FName& GetLogName() const { return LogName; }

private:
	FName LogName;
};

/*
 * Stores each message sent through an FMessageLog in one process-wide list and repeats it in the
 * ordinary log under LogMessageLog. Message fills the list, and the test hooks count, copy or
 * empty it under the same mutex. Entries stay until Reset is called, so tests that count messages
 * depend on what ran earlier.
 */
#include "Logging/MessageLog.h"

#include "Containers/Array.h"
#include "Logging/LogMacros.h"
#include "Logging/MessageLogTestHooks.h"

#include <mutex>
#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogMessageLog, Log, All);

namespace
{
struct FMessageRecord
{
	std::mutex Mutex;
	TArray<FRecordedMessage> Messages;
};

FMessageRecord& GetRecord()
{
	// Never destroyed, so messages may be added from static destructors.
	alignas(FMessageRecord) static unsigned char Storage[sizeof(FMessageRecord)];
	// A function-local static is initialised once even if threads race here, and placement new
	// means no destructor is registered for the record.
	static FMessageRecord* const Instance = new (Storage) FMessageRecord();
	return *Instance;
}
} // namespace

const TCHAR* ToString(EMessageSeverity::Type Severity)
{
	switch (Severity)
	{
		case EMessageSeverity::CriticalError:
			return TEXT("CriticalError");
		case EMessageSeverity::Error:
			return TEXT("Error");
		case EMessageSeverity::PerformanceWarning:
			return TEXT("PerformanceWarning");
		case EMessageSeverity::Warning:
			return TEXT("Warning");
		case EMessageSeverity::Info:
			return TEXT("Info");
		default:
			return TEXT("Unknown");
	}
}

FMessageLog::FMessageLog(const FName& InLogName) : LogName(InLogName) {}

void FMessageLog::Message(EMessageSeverity::Type Severity, const FText& Text)
{
	FRecordedMessage Recorded;
	Recorded.LogName = LogName;
	Recorded.Severity = Severity;
	// The text is turned into a string now, so a later change of culture does not alter the
	// record.
	Recorded.Text = Text.ToString();
	{
		FMessageRecord& Record = GetRecord();
		std::lock_guard<std::mutex> Lock(Record.Mutex);
		Record.Messages.Add(Recorded);
	}
	// The lock is gone before logging, so an output device that adds a message itself does not
	// deadlock.
	const FString LogNameText = LogName.ToString();
	switch (Severity)
	{
		case EMessageSeverity::CriticalError:
		case EMessageSeverity::Error:
			UE_LOG(LogMessageLog, Error, TEXT("[%s] %s"), *LogNameText, *Recorded.Text);
			break;
		case EMessageSeverity::PerformanceWarning:
		case EMessageSeverity::Warning:
			UE_LOG(LogMessageLog, Warning, TEXT("[%s] %s"), *LogNameText, *Recorded.Text);
			break;
		// Info and unlisted severities go out at Log level.
		default:
			UE_LOG(LogMessageLog, Log, TEXT("[%s] %s"), *LogNameText, *Recorded.Text);
			break;
	}
}

TArray<FRecordedMessage> FMessageLogTestHooks::GetMessages()
{
	FMessageRecord& Record = GetRecord();
	std::lock_guard<std::mutex> Lock(Record.Mutex);
	return Record.Messages;
}

// The text must match in full and in case, and LogName must be equal: None is no wildcard here,
// unlike in Num.
int32 FMessageLogTestHooks::CountMessages(const FName& LogName, EMessageSeverity::Type Severity, const FString& Text)
{
	FMessageRecord& Record = GetRecord();
	std::lock_guard<std::mutex> Lock(Record.Mutex);
	int32 Count = 0;
	for (const FRecordedMessage& Message : Record.Messages)
	{
		if (Message.LogName == LogName && Message.Severity == Severity &&
			Message.Text.Equals(Text, ESearchCase::CaseSensitive))
		{
			++Count;
		}
	}
	return Count;
}

int32 FMessageLogTestHooks::Num(const FName& LogName)
{
	FMessageRecord& Record = GetRecord();
	std::lock_guard<std::mutex> Lock(Record.Mutex);
	int32 Count = 0;
	for (const FRecordedMessage& Message : Record.Messages)
	{
		Count += (LogName.IsNone() || Message.LogName == LogName) ? 1 : 0;
	}
	return Count;
}

void FMessageLogTestHooks::Reset()
{
	FMessageRecord& Record = GetRecord();
	std::lock_guard<std::mutex> Lock(Record.Mutex);
	Record.Messages.Empty();
}

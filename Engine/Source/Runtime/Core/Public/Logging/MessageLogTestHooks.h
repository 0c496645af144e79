// For tests only: the record FMessageLog keeps of every message in the process.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/MessageLog.h"
#include "UObject/NameTypes.h"

struct FRecordedMessage
{
	FName LogName;
	EMessageSeverity::Type Severity = EMessageSeverity::Info;
	FString Text;
};

struct CORE_API FMessageLogTestHooks
{
	// Every message since the last Reset, one entry per call, in call order.
	static TArray<FRecordedMessage> GetMessages();
	// How many recorded messages have exactly this log, severity and text (case-sensitive).
	static int32 CountMessages(const FName& LogName, EMessageSeverity::Type Severity, const FString& Text);
	// The number of messages recorded for the log (NAME_None: for every log).
	static int32 Num(const FName& LogName = NAME_None);
	static void Reset();
};

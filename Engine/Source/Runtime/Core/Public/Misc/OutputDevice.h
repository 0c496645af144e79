// Output devices: sinks for log lines and console output. Every log line
// reaches the devices attached to GLog (Misc/OutputDeviceRedirector.h); the
// console writes its replies to the device it is given. Models the engine's
// FOutputDevice, FOutputDeviceHelper and FStringOutputDevice; leaves out
// colour, time-stamp options and the error/crash devices.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class CORE_API FOutputDevice
{
public:
	FOutputDevice() = default;
	virtual ~FOutputDevice() = default;

	FOutputDevice(const FOutputDevice&) = delete;
	FOutputDevice& operator=(const FOutputDevice&) = delete;

	// Receives one message (without a line terminator). V is never null.
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	// Writes out anything buffered.
	virtual void Flush() {}
	// Called once when the device is no longer used; it must not be written to afterwards.
	virtual void TearDown() {}
	// True when the device may be written to from any thread (GLog serialises writes for it).
	virtual bool CanBeUsedOnAnyThread() const { return false; }

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity) { Serialize(V, Verbosity, NAME_None); }
	void Log(const TCHAR* Message) { Serialize(Message, ELogVerbosity::Log, NAME_None); }
	void Log(const FString& Message) { Serialize(*Message, ELogVerbosity::Log, NAME_None); }
	void Log(ELogVerbosity::Type Verbosity, const FString& Message) { Serialize(*Message, Verbosity, NAME_None); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Message)
	{
		Serialize(*Message, Verbosity, Category);
	}

	// Formats with FString::Printf and logs the result at Log verbosity.
	template <typename... ArgTypes>
	void Logf(const TCHAR* Format, const ArgTypes&... Args)
	{
		Log(FString::Printf(Format, Args...));
	}
	template <typename... ArgTypes>
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Format, const ArgTypes&... Args)
	{
		Serialize(*FString::Printf(Format, Args...), Verbosity, NAME_None);
	}
};

struct CORE_API FOutputDeviceHelper
{
	// The text of one log line as the console and log file show it:
	// "Category: Verbosity: Message", with the verbosity left out for Log and the
	// category left out for NAME_None.
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message);
};

// Collects everything written to it into one string, a line per message.
class CORE_API FStringOutputDevice : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	using FOutputDevice::Serialize;

	// All messages so far, each followed by "\n".
	const FString& GetText() const { return Text; }
	const TCHAR* operator*() const { return *Text; }
	void Reset() { Text.Empty(); }

private:
	FString Text;
};

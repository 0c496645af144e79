// The process's console output: log lines of Warning and above go to stderr,
// the rest to stdout, UTF-8 encoded, one line each. Models the engine's
// standard-output device; leaves out colour.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

class CORE_API FOutputDeviceStdOutput : public FOutputDevice
{
public:
	// Lines more verbose than this are not printed (Log by default).
	explicit FOutputDeviceStdOutput(ELogVerbosity::Type InMaxVerbosity = ELogVerbosity::Log);

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	using FOutputDevice::Serialize;
	void Flush() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

private:
	ELogVerbosity::Type MaxVerbosity;
};

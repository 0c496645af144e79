// GLog: the process-wide log that forwards every line to the output devices
// attached to it (console, log file, test captures). Models the engine's
// FOutputDeviceRedirector; leaves out the buffering of lines written before
// the first device attaches and the master-thread flushing: lines are passed
// on immediately, under a lock, from whichever thread writes them.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/OutputDevice.h"

#include <mutex>

class CORE_API FOutputDeviceRedirector : public FOutputDevice
{
public:
	// The process-wide instance behind GLog. Usable during static
	// initialisation and destruction: it is never destroyed.
	static FOutputDeviceRedirector* Get();

	// Attaches a device (not owned; ignored when null or already attached).
	// The device must be removed before it is destroyed.
	void AddOutputDevice(FOutputDevice* OutputDevice);
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	bool IsRedirectingTo(FOutputDevice* OutputDevice) const;

	// Passes the message to every attached device, in attach order. Safe from
	// any thread; a device may write to GLog again from inside Serialize.
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	using FOutputDevice::Serialize;
	void Flush() override;
	// Tears down and detaches every device.
	void TearDown() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

private:
	mutable std::recursive_mutex Mutex;
	TArray<FOutputDevice*> OutputDevices;
};

#define GLog (FOutputDeviceRedirector::Get())

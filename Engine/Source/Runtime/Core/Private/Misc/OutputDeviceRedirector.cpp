#include "Misc/OutputDeviceRedirector.h"

#include <new>

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Placement into static storage that is never destroyed: code that logs from
	// static destructors (or after the test framework's exit) still finds GLog.
	alignas(FOutputDeviceRedirector) static unsigned char Storage[sizeof(FOutputDeviceRedirector)];
	static FOutputDeviceRedirector* const Instance = new (Storage) FOutputDeviceRedirector();
	return Instance;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	if (OutputDevice == nullptr)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutputDevices.AddUnique(OutputDevice);
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutputDevices.Remove(OutputDevice);
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return OutputDevices.Contains(OutputDevice);
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// A device may attach or detach devices (or log again) while it is being
	// written to, so the walk runs over a copy of the list.
	const TArray<FOutputDevice*> Devices = OutputDevices;
	for (FOutputDevice* Device : Devices)
	{
		Device->Serialize(V, Verbosity, Category);
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const TArray<FOutputDevice*> Devices = OutputDevices;
	for (FOutputDevice* Device : Devices)
	{
		Device->Flush();
	}
}

void FOutputDeviceRedirector::TearDown()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const TArray<FOutputDevice*> Devices = OutputDevices;
	OutputDevices.Empty();
	for (FOutputDevice* Device : Devices)
	{
		Device->Flush();
		Device->TearDown();
	}
}

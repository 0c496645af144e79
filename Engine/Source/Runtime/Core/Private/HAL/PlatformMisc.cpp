#include "HAL/PlatformMisc.h"

#include <atomic>
#include <thread>

namespace
{
constexpr int32 DefaultMaxPathLength = 260;
std::atomic<int32> MaxPathLengthOverride{0};
std::atomic<uint8> RequestedExitStatus{0};
} // namespace

int32 FPlatformMisc::GetMaxPathLength()
{
	const int32 Override = MaxPathLengthOverride.load();
	return Override > 0 ? Override : DefaultMaxPathLength;
}

void FPlatformMisc::SetMaxPathLengthOverride(int32 MaxPathLength)
{
	MaxPathLengthOverride.store(MaxPathLength > 0 ? MaxPathLength : 0);
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	const unsigned int Count = std::thread::hardware_concurrency();
	return Count > 0 ? static_cast<int32>(Count) : 1;
}

const TCHAR* FPlatformMisc::GetPlatformName()
{
	return TEXT("Linux");
}

void FPlatformMisc::RequestExitStatus(uint8 Status)
{
	uint8 Current = RequestedExitStatus.load();
	while (Current < Status && !RequestedExitStatus.compare_exchange_weak(Current, Status))
	{
	}
}

uint8 FPlatformMisc::GetRequestedExitStatus()
{
	return RequestedExitStatus.load();
}

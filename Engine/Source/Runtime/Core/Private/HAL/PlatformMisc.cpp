/*
 * Keeps process-wide settings in atomics, so threads can read and change them without a lock. The
 * termination handler only records a signal, and the program must poll
 * GetGracefulTerminationSignal, where 0 means none arrived.
 */
#include "HAL/PlatformMisc.h"

#include <atomic>
#include <csignal>
#include <thread>

namespace
{
constexpr int32 DefaultMaxPathLength = 260;
std::atomic<int32> MaxPathLengthOverride{0};
std::atomic<uint8> RequestedExitStatus{0};
// Set in a signal handler, which may run on any thread: a lock-free atomic is safe in both roles.
std::atomic<int> GracefulTerminationSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminationSignal(int Signal)
{
	int None = 0;
	// Only the first signal is stored. A later one restores the default action and raises itself
	// again, so a process that does not shut down can still be ended.
	if (!GracefulTerminationSignal.compare_exchange_strong(None, Signal))
	{
		std::signal(Signal, SIG_DFL);
		std::raise(Signal);
	}
}

void HandleSignal(int Signal, bool bKeepIgnored)
{
	struct sigaction Action = {};
	Action.sa_handler = OnTerminationSignal;
	sigemptyset(&Action.sa_mask);
	struct sigaction Previous = {};
	// A signal ignored at start, as nohup does with SIGHUP, stays ignored.
	if (sigaction(Signal, nullptr, &Previous) == 0 && bKeepIgnored && Previous.sa_handler == SIG_IGN)
	{
		return;
	}
	sigaction(Signal, &Action, nullptr);
}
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
	// The status only rises: 3 followed by 1 stays 3. A failed exchange reloads Current, so the
	// comparison is repeated with the newer value.
	while (Current < Status && !RequestedExitStatus.compare_exchange_weak(Current, Status))
	{
	}
}

uint8 FPlatformMisc::GetRequestedExitStatus()
{
	return RequestedExitStatus.load();
}

void FPlatformMisc::SetGracefulTerminationHandler()
{
	HandleSignal(SIGINT, true);
	HandleSignal(SIGHUP, true);
	HandleSignal(SIGTERM, false);
}

int32 FPlatformMisc::GetGracefulTerminationSignal()
{
	return static_cast<int32>(GracefulTerminationSignal.load());
}

/*
 * Supplies time: seconds come from the test-hook clock, while cycle counts are nanoseconds of the
 * monotonic clock.
 */
#include "HAL/PlatformTime.h"

#include "Misc/ClockTestHooks.h"

#include <ctime>

namespace
{
uint64 MonotonicNanoseconds()
{
	timespec Now{};
	clock_gettime(CLOCK_MONOTONIC, &Now);
	return static_cast<uint64>(Now.tv_sec) * 1000000000ull + static_cast<uint64>(Now.tv_nsec);
}
} // namespace

double FPlatformTime::Seconds()
{
	return UE::ClockTestHooks::CurrentSeconds();
}

uint32 FPlatformTime::Cycles()
{
	// Keeps the low 32 bits, which wrap about every 4.29 seconds.
	return static_cast<uint32>(MonotonicNanoseconds());
}

uint64 FPlatformTime::Cycles64()
{
	return MonotonicNanoseconds();
}

// FPlatformTime: the high-resolution monotonic clock of the platform, as the
// engine's FPlatformTime. Seconds() counts from an arbitrary start (the first
// use in the process) and never goes back; tests can replace it through
// Misc/ClockTestHooks.h. The cycle counters always read the real clock, in
// nanoseconds. Left out: CPU-time queries and the system-time helpers.
#pragma once

#include "CoreTypes.h"

struct FPlatformTime
{
	// Seconds of the monotonic clock (or of the test clock when one is installed).
	static double Seconds();
	// The real monotonic clock in cycles (nanoseconds); wraps every ~4.3 s.
	static uint32 Cycles();
	static uint64 Cycles64();
	// Length of one cycle in seconds (1e-9).
	static double GetSecondsPerCycle() { return 1.e-9; }
	static double GetSecondsPerCycle64() { return 1.e-9; }
	static double ToSeconds(uint32 Cycles) { return Cycles * GetSecondsPerCycle(); }
	static double ToSeconds64(uint64 Cycles) { return static_cast<double>(Cycles) * GetSecondsPerCycle64(); }
	static double ToMilliseconds(uint32 Cycles) { return ToSeconds(Cycles) * 1000.0; }
};

// Test hooks for the process clocks: a test can replace where FDateTime::Now()
// takes its ticks and where FPlatformTime::Seconds() takes its seconds, and put
// the real clocks back. Sources are plain callables, so a fake clock object can
// hand out whatever it likes; the hooks are process-wide and meant to be set on
// the test thread before the code under test runs. Not for shipping code.
#pragma once

#include "CoreTypes.h"

#include <functional>

namespace UE::ClockTestHooks
{
// Source of the ticks FDateTime::Now() returns (100 ns since 0001-01-01, local time).
using FNowTicksSource = std::function<int64()>;
// Source of the value FPlatformTime::Seconds() returns.
using FSecondsSource = std::function<double()>;

// Installs Source (an empty function restores the real clock).
void SetNowTicksSource(FNowTicksSource Source);
void SetSecondsSource(FSecondsSource Source);
// Restores both real clocks.
void RestoreRealClocks();
bool IsNowTicksFaked();
bool IsSecondsFaked();

// What the clocks read now: the installed source, else the real clock. FDateTime::Now and
// FPlatformTime::Seconds are built on these.
int64 CurrentNowTicks();
double CurrentSeconds();

// The real clocks, unaffected by the hooks.
int64 RealNowTicks();
double RealSeconds();

// Installs sources for its lifetime and restores the previous ones on destruction. Either
// source may be empty to leave that clock as it is.
class FScopedClockOverride
{
public:
	FScopedClockOverride(FNowTicksSource NowTicks, FSecondsSource Seconds);
	~FScopedClockOverride();
	FScopedClockOverride(const FScopedClockOverride&) = delete;
	FScopedClockOverride& operator=(const FScopedClockOverride&) = delete;

private:
	FNowTicksSource PreviousNowTicks;
	FSecondsSource PreviousSeconds;
	bool bOverridesNowTicks;
	bool bOverridesSeconds;
};

// The currently installed sources (empty when the real clock is used).
FNowTicksSource GetNowTicksSource();
FSecondsSource GetSecondsSource();
} // namespace UE::ClockTestHooks

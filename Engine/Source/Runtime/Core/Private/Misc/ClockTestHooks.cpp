/*
 * Serves the current tick count and seconds from replaceable sources, falling back to the system
 * clocks where none is installed. Setters and readers share two pointers guarded by one mutex. The
 * scoped override remembers the sources it found and puts them back when destroyed, so nested
 * overrides must end in reverse order.
 */
#include "Misc/ClockTestHooks.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>

namespace
{
// The installed sources. Readers copy the shared pointer under the lock and call it outside,
// so a source may itself read the clocks without deadlocking.
std::mutex GSourcesMutex;
std::shared_ptr<const UE::ClockTestHooks::FNowTicksSource> GNowTicksSource;
std::shared_ptr<const UE::ClockTestHooks::FSecondsSource> GSecondsSource;

template <typename SourceType>
void Install(std::shared_ptr<const SourceType>& Slot, SourceType Source)
{
	std::shared_ptr<const SourceType> NewSource;
	// An empty function leaves the pointer null, which the readers take to mean that the real
	// clock applies.
	if (Source)
	{
		NewSource = std::make_shared<const SourceType>(std::move(Source));
	}
	const std::lock_guard Lock(GSourcesMutex);
	Slot = std::move(NewSource);
}

template <typename SourceType>
std::shared_ptr<const SourceType> Read(const std::shared_ptr<const SourceType>& Slot)
{
	const std::lock_guard Lock(GSourcesMutex);
	// The returned copy keeps the source alive while its caller uses it, even if another thread
	// replaces it meanwhile.
	return Slot;
}

constexpr int64 UnixEpochTicks = 621355968000000000;
constexpr int64 TicksPerSecond = 10000000;
} // namespace

namespace UE::ClockTestHooks
{
void SetNowTicksSource(FNowTicksSource Source)
{
	Install(GNowTicksSource, std::move(Source));
}

void SetSecondsSource(FSecondsSource Source)
{
	Install(GSecondsSource, std::move(Source));
}

void RestoreRealClocks()
{
	SetNowTicksSource(nullptr);
	SetSecondsSource(nullptr);
}

bool IsNowTicksFaked()
{
	return Read(GNowTicksSource) != nullptr;
}

bool IsSecondsFaked()
{
	return Read(GSecondsSource) != nullptr;
}

FNowTicksSource GetNowTicksSource()
{
	const auto Source = Read(GNowTicksSource);
	return Source ? *Source : FNowTicksSource();
}

FSecondsSource GetSecondsSource()
{
	const auto Source = Read(GSecondsSource);
	return Source ? *Source : FSecondsSource();
}

int64 RealNowTicks()
{
	timespec Now{};
	clock_gettime(CLOCK_REALTIME, &Now);
	// The local offset of this instant (daylight saving included), from the C library.
	tm LocalTime{};
	localtime_r(&Now.tv_sec, &LocalTime);
	// tm_gmtoff is in seconds east of UTC, so the result is local wall time and jumps when
	// daylight saving starts or ends.
	const int64 LocalSeconds = static_cast<int64>(Now.tv_sec) + LocalTime.tm_gmtoff;
	// A tick is 100 ns long: 1 s and 250 ns add 10000000 + 2 ticks, the rest being cut off.
	return UnixEpochTicks + LocalSeconds * TicksPerSecond + Now.tv_nsec / 100;
}

double RealSeconds()
{
	// Counted from the first use, so the value stays small and keeps its precision.
	static const auto Start = std::chrono::steady_clock::now();
	// The steady clock does not follow changes to the system time, so the difference cannot become
	// negative.
	const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Start;
	return Elapsed.count();
}

FScopedClockOverride::FScopedClockOverride(FNowTicksSource NowTicks, FSecondsSource Seconds)
	: PreviousNowTicks(GetNowTicksSource()), PreviousSeconds(GetSecondsSource()),
	  bOverridesNowTicks(static_cast<bool>(NowTicks)), bOverridesSeconds(static_cast<bool>(Seconds))
{
	if (bOverridesNowTicks)
	{
		SetNowTicksSource(std::move(NowTicks));
	}
	if (bOverridesSeconds)
	{
		SetSecondsSource(std::move(Seconds));
	}
}

FScopedClockOverride::~FScopedClockOverride()
{
	// A clock that this object did not override is left alone, including any source installed on
	// it since.
	if (bOverridesNowTicks)
	{
		SetNowTicksSource(std::move(PreviousNowTicks));
	}
	if (bOverridesSeconds)
	{
		SetSecondsSource(std::move(PreviousSeconds));
	}
}

int64 CurrentNowTicks()
{
	const auto Source = Read(GNowTicksSource);
	return Source ? (*Source)() : RealNowTicks();
}

double CurrentSeconds()
{
	const auto Source = Read(GSecondsSource);
	return Source ? (*Source)() : RealSeconds();
}
} // namespace UE::ClockTestHooks

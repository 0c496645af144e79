// FTimespan: a signed duration in ticks of 100 nanoseconds, as the engine's
// (and .NET's) time span. Left out: the string forms and parsing.
#pragma once

#include "CoreTypes.h"

#include <compare>

namespace ETimespan
{
inline constexpr int64 TicksPerMicrosecond = 10;
inline constexpr int64 TicksPerMillisecond = 10000;
inline constexpr int64 TicksPerSecond = 10000000;
inline constexpr int64 TicksPerMinute = 600000000;
// From here on the values no longer fit in 32 bits, so the int64 type matters: it makes the
// constructors' products with int32 counts 64-bit.
inline constexpr int64 TicksPerHour = 36000000000;
inline constexpr int64 TicksPerDay = 864000000000;
} // namespace ETimespan

struct FTimespan
{
	constexpr FTimespan() = default;
	// Explicit, so a bare integer is never silently taken as a tick count.
	constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
	// Parts are summed without range checks or carrying, so (1, 90, 0) gives 90,000,000,000 ticks,
	// which reads back as 2 hours 30 minutes. Parts of mixed sign offset each other.
	constexpr FTimespan(int32 Hours, int32 Minutes, int32 Seconds)
		: Ticks(Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute +
				Seconds * ETimespan::TicksPerSecond)
	{
	}
	constexpr FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds)
		: Ticks(Days * ETimespan::TicksPerDay + FTimespan(Hours, Minutes, Seconds).Ticks)
	{
	}

	static constexpr FTimespan Zero() { return FTimespan(0); }
	// Rounded to the nearest tick.
	static FTimespan FromSeconds(double Seconds);
	static FTimespan FromMilliseconds(double Milliseconds);
	static FTimespan FromMinutes(double Minutes);
	static FTimespan FromHours(double Hours);
	static FTimespan FromDays(double Days);

	constexpr int64 GetTicks() const { return Ticks; }
	// The cast comes before the division to keep the fraction: 15,000,000 ticks give 1.5. Beyond
	// 2^53 ticks, about 28.5 years, a double can't hold every tick exactly.
	constexpr double GetTotalSeconds() const { return static_cast<double>(Ticks) / ETimespan::TicksPerSecond; }
	constexpr double GetTotalMilliseconds() const
	{
		return static_cast<double>(Ticks) / ETimespan::TicksPerMillisecond;
	}
	constexpr double GetTotalMinutes() const { return static_cast<double>(Ticks) / ETimespan::TicksPerMinute; }
	constexpr double GetTotalHours() const { return static_cast<double>(Ticks) / ETimespan::TicksPerHour; }
	constexpr double GetTotalDays() const { return static_cast<double>(Ticks) / ETimespan::TicksPerDay; }
	// Whole-unit parts of the span (negative for negative spans).
	constexpr int32 GetDays() const { return static_cast<int32>(Ticks / ETimespan::TicksPerDay); }
	// Division truncates toward zero and the remainder keeps its sign, so minus 90 minutes yields
	// -1 here and -30 from GetMinutes.
	constexpr int32 GetHours() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
	constexpr int32 GetMinutes() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
	constexpr int32 GetSeconds() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }
	constexpr bool IsZero() const { return Ticks == 0; }

	// Sums are not checked or clamped; the result must fit in int64.
	constexpr FTimespan operator+(const FTimespan& Other) const { return FTimespan(Ticks + Other.Ticks); }
	constexpr FTimespan operator-(const FTimespan& Other) const { return FTimespan(Ticks - Other.Ticks); }
	constexpr FTimespan operator-() const { return FTimespan(-Ticks); }
	FTimespan& operator+=(const FTimespan& Other)
	{
		Ticks += Other.Ticks;
		return *this;
	}
	FTimespan& operator-=(const FTimespan& Other)
	{
		Ticks -= Other.Ticks;
		return *this;
	}
	// Compares Ticks, the sole member, and also supplies operator==.
	constexpr auto operator<=>(const FTimespan& Other) const = default;

private:
	// The initialiser makes a default-constructed span equal Zero().
	int64 Ticks = 0;
};

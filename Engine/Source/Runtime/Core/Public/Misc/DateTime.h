// FDateTime: a calendar date and time as ticks of 100 nanoseconds since
// 00:00 on 1 January of year 1 (proleptic Gregorian calendar), as the engine's
// date type. Now() is the local wall-clock time (UTC plus the current time-zone
// offset of the C library) and can be replaced in tests through
// Misc/ClockTestHooks.h. Left out: string formatting and parsing, and the
// Julian-day helpers.
#pragma once

#include "CoreTypes.h"
#include "Misc/Timespan.h"

class FString;

enum class EDayOfWeek
{
	Monday = 0,
	Tuesday,
	Wednesday,
	Thursday,
	Friday,
	Saturday,
	Sunday,
};

struct FDateTime
{
	// Ticks of 1970-01-01 00:00.
	static constexpr int64 UnixEpochTicks = 621355968000000000;

	// 0001-01-01 00:00.
	constexpr FDateTime() = default;
	constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
	// The given date and time; a value outside the calendar's ranges (month 13, day 31 of
	// April, ...) is a programming error.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0,
			  int32 Millisecond = 0);

	// The local date and time (or the test clock when one is installed).
	static FDateTime Now();
	// The UTC date and time (never replaced by the test clock).
	static FDateTime UtcNow();
	static constexpr FDateTime MinValue() { return FDateTime(0); }
	static constexpr FDateTime MaxValue() { return FDateTime(3652059 * ETimespan::TicksPerDay - 1); }
	static FDateTime FromUnixTimestamp(int64 UnixTime)
	{
		return FDateTime(UnixEpochTicks + UnixTime * ETimespan::TicksPerSecond);
	}

	static bool IsLeapYear(int32 Year);
	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
	// True when the parts name a real date and time.
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);

	constexpr int64 GetTicks() const { return Ticks; }
	// "YYYY.MM.DD-HH.MM.SS", the engine's default text form.
	FString ToString() const;
	// Whole seconds since 1970-01-01 00:00 (rounded down).
	int64 ToUnixTimestamp() const;
	// Midnight of the same day.
	constexpr FDateTime GetDate() const { return FDateTime(Ticks - Ticks % ETimespan::TicksPerDay); }
	constexpr FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	int32 GetDay() const;
	int32 GetDayOfYear() const;
	EDayOfWeek GetDayOfWeek() const;
	constexpr int32 GetHour() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
	constexpr int32 GetMinute() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
	constexpr int32 GetSecond() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }
	constexpr int32 GetMillisecond() const
	{
		return static_cast<int32>((Ticks / ETimespan::TicksPerMillisecond) % 1000);
	}

	constexpr FDateTime operator+(const FTimespan& Span) const { return FDateTime(Ticks + Span.GetTicks()); }
	constexpr FDateTime operator-(const FTimespan& Span) const { return FDateTime(Ticks - Span.GetTicks()); }
	constexpr FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
	FDateTime& operator+=(const FTimespan& Span)
	{
		Ticks += Span.GetTicks();
		return *this;
	}
	FDateTime& operator-=(const FTimespan& Span)
	{
		Ticks -= Span.GetTicks();
		return *this;
	}
	constexpr auto operator<=>(const FDateTime& Other) const = default;

private:
	int64 Ticks = 0;
};

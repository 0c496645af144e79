/*
 * Converts between calendar fields and a signed tick count whose zero is midnight on 0001-01-01,
 * and reads the clocks. The constructor turns a date into a day number through the leap-year rule
 * and a month table, then adds the time of day; GetDate runs the same arithmetic backwards. The
 * single-field getters and ToString go through GetDate, so the two directions must keep the same
 * table and leap-day handling. Timespan factories share one rounding helper.
 */
#include "Misc/DateTime.h"

#include "Misc/App.h"

#include "Containers/UnrealString.h"
#include "Misc/AssertionMacros.h"
#include "Misc/ClockTestHooks.h"

#include <cmath>
#include <ctime>

namespace
{
// Entry M is the number of days before month M+1 in a common year. The thirteenth entry lets
// DaysInMonth subtract neighbours for December too: 365 - 334 = 31.
constexpr int32 DaysToMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Days from 0001-01-01 to 1 January of Year.
int64 DaysBeforeYear(int32 Year)
{
	const int64 Y = Year - 1;
	// Counts leap days in the completed years only: for year 5, Y is 4, giving 1460 + 1 = 1461.
	return Y * 365 + Y / 4 - Y / 100 + Y / 400;
}

FTimespan SpanFromUnits(double Units, int64 TicksPerUnit)
{
	// Rounds to the nearest tick instead of truncating, so a product just below a whole tick is
	// not cut down. The product must fit in int64.
	return FTimespan(static_cast<int64>(std::llround(Units * static_cast<double>(TicksPerUnit))));
}
} // namespace

FTimespan FTimespan::FromSeconds(double Seconds)
{
	return SpanFromUnits(Seconds, ETimespan::TicksPerSecond);
}

FTimespan FTimespan::FromMilliseconds(double Milliseconds)
{
	return SpanFromUnits(Milliseconds, ETimespan::TicksPerMillisecond);
}

FTimespan FTimespan::FromMinutes(double Minutes)
{
	return SpanFromUnits(Minutes, ETimespan::TicksPerMinute);
}

FTimespan FTimespan::FromHours(double Hours)
{
	return SpanFromUnits(Hours, ETimespan::TicksPerHour);
}

FTimespan FTimespan::FromDays(double Days)
{
	return SpanFromUnits(Days, ETimespan::TicksPerDay);
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	check(Validate(Year, Month, Day, Hour, Minute, Second, Millisecond));
	int64 Days = DaysBeforeYear(Year) + DaysToMonth[Month - 1] + (Day - 1);
	// The table ignores 29 February, so dates from March on need one more day: 1 March 2024 is 59
	// + 0 + 1 days into its year.
	if (Month > 2 && IsLeapYear(Year))
	{
		++Days;
	}
	Ticks = Days * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute +
			Second * ETimespan::TicksPerSecond + Millisecond * ETimespan::TicksPerMillisecond;
}

FDateTime FDateTime::Now()
{
	// A test's clock wins over a deterministic run's.
	if (FApp::GetFixedDateTimeTicks() != 0 && !UE::ClockTestHooks::IsNowTicksFaked())
	{
		// The fixed ticks are a starting point, and the application's own time in seconds is added
		// so the clock still advances.
		return FDateTime(FApp::GetFixedDateTimeTicks() +
						 static_cast<int64>(FApp::GetCurrentTime() * double(ETimespan::TicksPerSecond)));
	}
	return FDateTime(UE::ClockTestHooks::CurrentNowTicks());
}

FDateTime FDateTime::UtcNow()
{
	timespec Now{};
	clock_gettime(CLOCK_REALTIME, &Now);
	// One tick is 100 ns, so the nanosecond part is divided by 100 and any remainder dropped.
	return FDateTime(UnixEpochTicks + static_cast<int64>(Now.tv_sec) * ETimespan::TicksPerSecond + Now.tv_nsec / 100);
}

bool FDateTime::IsLeapYear(int32 Year)
{
	return (Year % 4 == 0) && (Year % 100 != 0 || Year % 400 == 0);
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	check(Month >= 1 && Month <= 12);
	if (Month == 2 && IsLeapYear(Year))
	{
		return 29;
	}
	return DaysToMonth[Month] - DaysToMonth[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// The month range is tested before DaysInMonth is called, because that method checks the month
	// and indexes the table with it.
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) &&
		   Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 && Millisecond >= 0 &&
		   Millisecond <= 999;
}

int64 FDateTime::ToUnixTimestamp() const
{
	const int64 SinceEpoch = Ticks - UnixEpochTicks;
	// Round towards minus infinity so instants before 1970 keep whole-second steps.
	const int64 Seconds = SinceEpoch / ETimespan::TicksPerSecond;
	// Division truncates towards zero: one tick before the epoch gives quotient 0 and a negative
	// remainder, so the result becomes -1.
	return (SinceEpoch % ETimespan::TicksPerSecond < 0) ? Seconds - 1 : Seconds;
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	// Civil date from the day number: 400-year cycles, then centuries, 4-year cycles and years.
	int64 Days = Ticks / ETimespan::TicksPerDay;
	const int64 Cycles400 = Days / 146097;
	Days -= Cycles400 * 146097;
	int64 Centuries = Days / 36524;
	// The last day of a 400-year cycle, day 146096, divides into 4 centuries because the fourth
	// century is a day longer. Clamping to 3 keeps it at 31 December of year 400, not in the next
	// year.
	if (Centuries == 4)
	{
		Centuries = 3;
	}
	Days -= Centuries * 36524;
	const int64 Cycles4 = Days / 1461;
	Days -= Cycles4 * 1461;
	int64 Years = Days / 365;
	// Same clamp for the leap day that ends a 4-year cycle: day 1460 / 365 is 4, yet it belongs to
	// the fourth year.
	if (Years == 4)
	{
		Years = 3;
	}
	Days -= Years * 365;
	const int32 Year = static_cast<int32>(Cycles400 * 400 + Centuries * 100 + Cycles4 * 4 + Years + 1);
	int32 Month = 1;
	// DaysToMonth[Month] is where the next month starts, so the leap day counts from February here
	// but only from March in MonthStart. In a leap year, day 59 stays in February and yields the
	// 29th.
	while (Month < 12 && Days >= DaysToMonth[Month] + ((Month >= 2 && IsLeapYear(Year)) ? 1 : 0))
	{
		++Month;
	}
	const int32 MonthStart = DaysToMonth[Month - 1] + ((Month > 2 && IsLeapYear(Year)) ? 1 : 0);
	OutYear = Year;
	OutMonth = Month;
	OutDay = static_cast<int32>(Days - MonthStart + 1);
}

int32 FDateTime::GetYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Year;
}

int32 FDateTime::GetMonth() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Month;
}

int32 FDateTime::GetDay() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Day;
}

int32 FDateTime::GetDayOfYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return static_cast<int32>(Ticks / ETimespan::TicksPerDay - DaysBeforeYear(Year)) + 1;
}

EDayOfWeek FDateTime::GetDayOfWeek() const
{
	// 0001-01-01 was a Monday.
	return static_cast<EDayOfWeek>((Ticks / ETimespan::TicksPerDay) % 7);
}

FString FDateTime::ToString() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return FString::Printf(TEXT("%04d.%02d.%02d-%02d.%02d.%02d"), Year, Month, Day, GetHour(), GetMinute(),
						   GetSecond());
}

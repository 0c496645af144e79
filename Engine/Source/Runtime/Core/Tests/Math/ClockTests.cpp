/*
 * Exercises the engine clocks, calendar dates and time spans. The clock cases install replacement
 * tick or second sources through the hooks and read them back through the ordinary time calls.
 * Sources and the application's loop time are state shared across tests, so the fixture drops
 * sources after each case, while the loop-clock case puts its own application state back by hand.
 * The date and span cases are plain value checks that need no fixture.
 */
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Misc/ClockTestHooks.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{
class ClockHooksTest : public testing::Test
{
protected:
	// Runs after a failed assertion too, so a fake source can't leak into the next test or outlive
	// the locals it captured.
	void TearDown() override { UE::ClockTestHooks::RestoreRealClocks(); }
};

TEST_F(ClockHooksTest, FakeSourcesReplaceBothClocksUntilRestored)
{
	// This tick count falls in 2019, so the closing check against 2020 would fail if the fake were
	// still installed.
	int64 FakeTicks = 637000000000000000;
	double FakeSeconds = 12.5;
	// Capturing by reference lets later changes to the locals show through without installing the
	// source again. The locals must outlive the source.
	UE::ClockTestHooks::SetNowTicksSource([&FakeTicks] { return FakeTicks; });
	UE::ClockTestHooks::SetSecondsSource([&FakeSeconds] { return FakeSeconds; });
	EXPECT_TRUE(UE::ClockTestHooks::IsNowTicksFaked());
	EXPECT_EQ(FDateTime::Now().GetTicks(), FakeTicks);
	EXPECT_EQ(FPlatformTime::Seconds(), 12.5);
	FakeTicks += 10;
	FakeSeconds = 13.0;
	EXPECT_EQ(FDateTime::Now().GetTicks(), 637000000000000010);
	EXPECT_EQ(FPlatformTime::Seconds(), 13.0);

	UE::ClockTestHooks::RestoreRealClocks();
	EXPECT_FALSE(UE::ClockTestHooks::IsNowTicksFaked());
	EXPECT_FALSE(UE::ClockTestHooks::IsSecondsFaked());
	EXPECT_GT(FDateTime::Now().GetTicks(), FDateTime(2020, 1, 1).GetTicks());
}

TEST_F(ClockHooksTest, ScopedOverrideRestoresThePreviousSource)
{
	UE::ClockTestHooks::SetSecondsSource([] { return 1.0; });
	{
		// Replaces both clocks for this block. On exit, seconds return to the 1.0 source rather
		// than the real clock, and ticks, which had no source before, return to unfaked.
		const UE::ClockTestHooks::FScopedClockOverride Override([] { return int64(42); }, [] { return 2.0; });
		EXPECT_EQ(FPlatformTime::Seconds(), 2.0);
		EXPECT_EQ(FDateTime::Now().GetTicks(), 42);
	}
	EXPECT_EQ(FPlatformTime::Seconds(), 1.0);
	EXPECT_FALSE(UE::ClockTestHooks::IsNowTicksFaked());
	{
		// An empty source leaves that clock alone.
		const UE::ClockTestHooks::FScopedClockOverride OnlyTicks([] { return int64(7); }, nullptr);
		EXPECT_EQ(FPlatformTime::Seconds(), 1.0);
	}
}

TEST_F(ClockHooksTest, ASourceMayReadTheClocksItself)
{
	// RealSeconds bypasses the installed source. Calling FPlatformTime::Seconds here would enter
	// this same source again without end.
	UE::ClockTestHooks::SetSecondsSource([] { return UE::ClockTestHooks::RealSeconds() + 1000.0; });
	EXPECT_GE(FPlatformTime::Seconds(), 1000.0);
}

TEST_F(ClockHooksTest, RealClocksAreLocalTimeAndMonotonic)
{
	const double First = FPlatformTime::Seconds();
	const double Second = FPlatformTime::Seconds();
	EXPECT_GE(Second, First);
	const uint64 EarlierCycles = FPlatformTime::Cycles64();
	const uint64 LaterCycles = FPlatformTime::Cycles64();
	EXPECT_LE(EarlierCycles, LaterCycles);

	// Now is UTC shifted by the C library's offset for this instant.
	const std::time_t Unix = std::time(nullptr);
	// tm_gmtoff is in seconds east of UTC, so two hours ahead gives 7200 s, or 72000000000 ticks.
	// The clocks are read one after another, so the comparisons below allow five seconds.
	std::tm Local{};
	localtime_r(&Unix, &Local);
	const int64 OffsetTicks = static_cast<int64>(Local.tm_gmtoff) * ETimespan::TicksPerSecond;
	const int64 Difference = FDateTime::Now().GetTicks() - FDateTime::UtcNow().GetTicks() - OffsetTicks;
	EXPECT_LT(std::abs(Difference), 5 * ETimespan::TicksPerSecond);
	EXPECT_NEAR(static_cast<double>(FDateTime::UtcNow().ToUnixTimestamp()), static_cast<double>(Unix), 5.0);
}

TEST_F(ClockHooksTest, ADeterministicRunsDatesFollowTheLoopClockFromAFixedStart)
{
	// TearDown doesn't touch FApp, so this test saves the loop time and restores it last. It uses
	// EXPECT, not ASSERT, so that a failure still reaches the restoring lines.
	const double SavedTime = FApp::GetCurrentTime();
	const int64 Start = FDateTime(2000, 1, 1).GetTicks();
	// With a nonzero start set, Now is that start plus the loop time, at ten million ticks per
	// second. An installed tick source takes precedence, and setting zero below returns to the
	// system clock.
	FApp::SetFixedDateTimeTicks(Start);
	FApp::SetCurrentTime(0.0);
	EXPECT_EQ(FDateTime::Now().GetTicks(), Start);
	FApp::SetCurrentTime(2.5);
	EXPECT_EQ(FDateTime::Now().GetTicks(), Start + 25000000) << "2.5 s of loop time later";
	UE::ClockTestHooks::SetNowTicksSource([] { return int64(42); });
	EXPECT_EQ(FDateTime::Now().GetTicks(), 42) << "a test's clock wins";
	UE::ClockTestHooks::RestoreRealClocks();
	FApp::SetFixedDateTimeTicks(0);
	EXPECT_GT(FDateTime::Now().GetTicks(), FDateTime(2020, 1, 1).GetTicks()) << "the system clock again";
	FApp::SetCurrentTime(SavedTime);
}

TEST(DateTimeTest, CalendarTicksAndParts)
{
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), FDateTime::UnixEpochTicks);
	const FDateTime LeapDay(2024, 2, 29, 13, 45, 30, 250);
	EXPECT_EQ(LeapDay.GetYear(), 2024);
	EXPECT_EQ(LeapDay.GetMonth(), 2);
	EXPECT_EQ(LeapDay.GetDay(), 29);
	EXPECT_EQ(LeapDay.GetHour(), 13);
	EXPECT_EQ(LeapDay.GetMinute(), 45);
	EXPECT_EQ(LeapDay.GetSecond(), 30);
	EXPECT_EQ(LeapDay.GetMillisecond(), 250);
	// 31 days of January plus 29 of February make 60.
	EXPECT_EQ(LeapDay.GetDayOfYear(), 60);
	EXPECT_EQ(LeapDay.GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_EQ(FDateTime(2000, 12, 31).GetDayOfYear(), 366);
	// 13:45:30 plus 11 hours crosses midnight, and the leap day rolls over to 1 March.
	EXPECT_EQ((LeapDay + FTimespan::FromHours(11)).GetDay(), 1);
	EXPECT_EQ((LeapDay + FTimespan::FromHours(11)).GetMonth(), 3);
	EXPECT_EQ(FDateTime::FromUnixTimestamp(86400).ToUnixTimestamp(), 86400);
	// Half a second before the epoch rounds down to -1; truncation towards zero would give 0.
	EXPECT_EQ(FDateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixTimestamp(), -1);
	EXPECT_TRUE(FDateTime::IsLeapYear(2000));
	EXPECT_FALSE(FDateTime::IsLeapYear(1900));
	EXPECT_FALSE(FDateTime::Validate(2023, 2, 29, 0, 0, 0, 0));
	EXPECT_EQ(FDateTime(9999, 12, 31, 23, 59, 59, 999).GetYear(), 9999);
	EXPECT_EQ((FDateTime(2024, 1, 1) - FDateTime(2023, 1, 1)).GetTotalDays(), 365.0);
	EXPECT_LT(FDateTime(2023, 1, 1), FDateTime(2024, 1, 1));
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTrips)
{
	int64 Ticks = FDateTime(1600, 1, 1).GetTicks();
	// The Gregorian calendar repeats after 400 years, which hold 400 * 365 + 97 = 146097 days, so
	// this range meets each leap-year rule. ASSERT stops at the first bad day instead of reporting
	// thousands.
	for (int32 Day = 0; Day < 146097; ++Day, Ticks += ETimespan::TicksPerDay)
	{
		const FDateTime Date(Ticks);
		int32 Year, Month, DayOfMonth;
		Date.GetDate(Year, Month, DayOfMonth);
		ASSERT_EQ(FDateTime(Year, Month, DayOfMonth).GetTicks(), Ticks) << Year << "-" << Month << "-" << DayOfMonth;
	}
}

TEST(TimespanTest, UnitsAndParts)
{
	const FTimespan Span = FTimespan(1, 2, 3, 4);
	EXPECT_EQ(Span.GetDays(), 1);
	EXPECT_EQ(Span.GetHours(), 2);
	EXPECT_EQ(Span.GetMinutes(), 3);
	EXPECT_EQ(Span.GetSeconds(), 4);
	EXPECT_EQ(FTimespan::FromSeconds(1.5).GetTicks(), 15000000);
	// 0.00005 ms is 50 ns, half of a 100 ns tick, and it rounds up to one.
	EXPECT_EQ(FTimespan::FromMilliseconds(0.00005).GetTicks(), 1);
	EXPECT_DOUBLE_EQ(FTimespan::FromMinutes(2.0).GetTotalSeconds(), 120.0);
	EXPECT_EQ((Span - Span).GetTicks(), 0);
}
} // namespace

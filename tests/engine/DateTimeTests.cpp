// Calendar arithmetic on ticks and the fake clock.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Clock.h"
#include "engine/Errors.h"
#include "engine/Time.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Checks dates and time spans held as counts of 100-nanosecond ticks, with tick 0 at the start of
// year 1. Known dates are converted to ticks and back, then come leap years, month arithmetic,
// rounding and the ends of the range. Results out of range must throw instead of wrapping. The
// last test sets a fake clock, moves it and returns to the system's.
TEST(EngineDateTimeTest, TicksOfKnownDates) {
  struct Case {
    int y, m, d;
    std::int64_t ticks;
    engine::DayOfWeek dow;
    int dayOfYear;
  };
  // A day is 864'000'000'000 ticks, so the two dates of 2019, 31 days apart, differ by
  // 26'784'000'000'000. The leap day is day 31 + 29 = 60.
  const Case cases[] = {
      {1, 1, 1, 0, engine::DayOfWeek::Monday, 1},
      {1970, 1, 1, 621'355'968'000'000'000, engine::DayOfWeek::Thursday, 1},
      {2000, 2, 29, 630'873'792'000'000'000, engine::DayOfWeek::Tuesday, 60},
      {2019, 8, 8, 637'008'192'000'000'000, engine::DayOfWeek::Thursday, 220},
      {2019, 7, 8, 636'981'408'000'000'000, engine::DayOfWeek::Monday, 189},
      {9999, 12, 31, 3'155'378'112'000'000'000, engine::DayOfWeek::Friday, 365},
  };
  for (const Case& c : cases) {
    const DateTime t = DateTime::FromParts(c.y, c.m, c.d);
    EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t.DayOfWeek(), c.dow) << c.y;
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y;
    const DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.y);
    EXPECT_EQ(back.Month(), c.m);
    EXPECT_EQ(back.Day(), c.d);
  }
  // FromParts stops at whole milliseconds of 10'000 ticks each, so the last tick of the range lies
  // 9999 further on.
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);
}

TEST(EngineDateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  // Parts out of range are refused, not carried over into the next month, year or day.
  EXPECT_THROW((void)DateTime::FromParts(2023, 2, 29), engine::ArgumentOutOfRangeError);
  EXPECT_THROW((void)DateTime::FromParts(2023, 13, 1), engine::ArgumentOutOfRangeError);
  EXPECT_THROW((void)DateTime::FromParts(2023, 1, 1, 24), engine::ArgumentOutOfRangeError);
  // The last day of a 400-year cycle and of a leap year.
  const DateTime endOfCycle = DateTime::FromParts(2000, 12, 31, 23, 59, 59);
  // A 400-year cycle has 146'097 days, but four centuries of 36'524 days make only 146'096. Plain
  // division would put this last day in a fifth century, hence the check at this date.
  EXPECT_EQ(endOfCycle.Year(), 2000);
  EXPECT_EQ(endOfCycle.DayOfYear(), 366);
  EXPECT_EQ(endOfCycle.AddSeconds(1).Year(), 2001);
}

TEST(EngineDateTimeTest, AddingMonthsClampsTheDayAndFractionsRoundToMilliseconds) {
  const DateTime jan31 = DateTime::FromParts(2024, 1, 31, 10, 30);
  EXPECT_EQ(jan31.AddMonths(1), DateTime::FromParts(2024, 2, 29, 10, 30));
  // Going back crosses the year: two months lead to November, where 31 is cut to 30, and thirteen
  // lead to December 2022, which keeps its 31.
  EXPECT_EQ(jan31.AddMonths(-2), DateTime::FromParts(2023, 11, 30, 10, 30));
  EXPECT_EQ(jan31.AddMonths(-13), DateTime::FromParts(2022, 12, 31, 10, 30));
  EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddYears(1), DateTime::FromParts(2025, 2, 28));
  EXPECT_EQ(jan31.AddDays(1.5), DateTime::FromParts(2024, 2, 1, 22, 30));
  // 0.4 milliseconds round down to nothing, and the half millisecond below rounds up to a whole
  // one.
  EXPECT_EQ(jan31.AddSeconds(0.0004).Ticks(), jan31.Ticks());
  EXPECT_EQ(jan31.AddSeconds(0.0005).Ticks(), jan31.Ticks() + TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(jan31.Date(), DateTime::FromParts(2024, 1, 31));
  // From midnight on the 30th to 10:30 on the 31st is 24 + 10.5 hours, a value a double holds
  // exactly.
  EXPECT_EQ((jan31 - DateTime::FromParts(2024, 1, 30)).TotalHours(), 34.5);
  EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), engine::ArgumentOutOfRangeError);
  EXPECT_THROW((void)DateTime::MinValue().AddDays(-1), engine::ArgumentOutOfRangeError);
  EXPECT_THROW((void)DateTime::FromParts(9999, 12, 1).AddMonths(1), engine::ArgumentOutOfRangeError);
}

TEST(EngineDateTimeTest, TimeSpanPartsAndRounding) {
  const TimeSpan t = TimeSpan::FromParts(1, 2, 3, 4, 5);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_EQ(t.Milliseconds(), 5);
  // Each part of a negative span carries the sign.
  EXPECT_EQ((-t).Hours(), -2);
  EXPECT_EQ(TimeSpan::FromSeconds(1.00049).Ticks(), 10'000'000);
  // -1000.5 milliseconds round away from zero to -1001, which is -10'010'000 ticks.
  EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -10'010'000);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
  EXPECT_THROW((void)TimeSpan::FromDays(1e300), engine::OverflowError);
  // Signed overflow is undefined in C++, so the sum has to be checked before it is formed.
  EXPECT_THROW((void)(TimeSpan(INT64_MAX) + TimeSpan(1)), engine::OverflowError);
}

class EngineClockTest : public enginetest::EngineTest {};

TEST_F(EngineClockTest, FakeClockDrivesDatesAndRealTime) {
  engine::FakeClock& clock = engine::Clock::UseFake();
  clock.SetLocalNow(DateTime::FromParts(2024, 3, 10, 23, 0));
  clock.SetUtcOffset(TimeSpan::FromHours(2));
  EXPECT_EQ(engine::Clock::Get().UtcNow(), DateTime::FromParts(2024, 3, 10, 21, 0));
  EXPECT_EQ(engine::Clock::Get().UtcNow().Kind(), engine::DateTimeKind::Utc);
  // An hour and a half takes 23:00 to 00:30 on the next day, and the real time moves along by 1.5
  // * 3600 = 5400 seconds.
  clock.Advance(TimeSpan::FromHours(1.5));
  EXPECT_EQ(engine::Clock::Today(), DateTime::FromParts(2024, 3, 11));
  EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 5400.0f);
  engine::Clock::Reset();
  // The system clock is sane: a year of this century and moving forward.
  const double r0 = engine::Clock::Get().RealtimeSinceStartup();
  EXPECT_GE(engine::Clock::Get().LocalNow().Year(), 2024);
  // Two readings close together may be equal, so only going backwards fails.
  EXPECT_GE(engine::Clock::Get().RealtimeSinceStartup(), r0);
}

}  // namespace

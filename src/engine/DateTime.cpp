// Calendar arithmetic on ticks.
#include "engine/DateTime.h"

#include <cmath>
#include <limits>

#include "engine/Errors.h"

namespace engine {

namespace {

// Converts between calendar dates and a count of 100 ns ticks, with range-checked arithmetic on
// dates and durations. A date is built by turning year, month and day into a day count and adding
// the time of day; GetPart reverses this by peeling off blocks of 400, 100, 4 and 1 years. Adding
// fixed units goes through AddScaled to AddTicks, which enforces the range, while months and years
// are worked out on the calendar fields.
constexpr std::int64_t DAYS_PER_YEAR = 365;
constexpr std::int64_t DAYS_PER_4_YEARS = DAYS_PER_YEAR * 4 + 1;
// A century usually ends in a common year, hence one day less: 36,524. The 400-year block gets one
// back, giving 146,097.
constexpr std::int64_t DAYS_PER_100_YEARS = DAYS_PER_4_YEARS * 25 - 1;
constexpr std::int64_t DAYS_PER_400_YEARS = DAYS_PER_100_YEARS * 4 + 1;
// 25 blocks cover years 1 to 10000; taking off leap year 10000 leaves 3,652,059 days, through
// 9999-12-31.
constexpr std::int64_t DAYS_TO_10000 = DAYS_PER_400_YEARS * 25 - 366;
constexpr std::int64_t MILLIS_PER_DAY = 86'400'000;
constexpr std::int64_t MAX_MILLIS = DAYS_TO_10000 * MILLIS_PER_DAY;

// Entry m - 1 counts the days before month m and entry m those through its end, so February has 59
// - 31 = 28.
constexpr int DAYS_TO_MONTH_365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DAYS_TO_MONTH_366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const int* DaysToMonth(int year) {
  return DateTime::IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
}

std::int64_t DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw ArgumentOutOfRangeError("year, month or day");
  const int* days = DaysToMonth(year);
  if (day < 1 || day > days[month] - days[month - 1]) throw ArgumentOutOfRangeError("day");
  const std::int64_t y = year - 1;
  // Days since 0001-01-01. For 2020-03-01, y is 2019: 736,935 + 504 - 20 + 5 + 60 + 1 - 1 =
  // 737,484.
  const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * TimeSpan::TicksPerDay;
}

TimeSpan Interval(double value, double millisPerUnit) {
  if (std::isnan(value)) throw OverflowError("TimeSpan does not accept floating point Not-a-Number values.");
  // The cast below truncates toward zero, so adding half a unit first rounds halves away from
  // zero: 1.5 ms becomes 2 and -1.5 ms becomes -2.
  const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  constexpr double LIMIT =
      static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond);
  // Checked before the cast, because converting an out-of-range double to an integer is undefined.
  // Infinities are caught here too.
  if (millis > LIMIT || millis < -LIMIT)
    throw OverflowError("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromParts(int days, int hours, int minutes, int seconds, int milliseconds) {
  // At most about 2^31 * 86400000 ms, which fits in 64 bits; only the tick product may not.
  const std::int64_t totalMs =
      ((static_cast<std::int64_t>(days) * 3600 * 24 + static_cast<std::int64_t>(hours) * 3600 +
        static_cast<std::int64_t>(minutes) * 60 + seconds) *
       1000) +
      milliseconds;
  constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond;
  if (totalMs > LIMIT || totalMs < -LIMIT) throw ArgumentOutOfRangeError("TimeSpan too long");
  return TimeSpan(totalMs * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromDays(double v) {
  return Interval(v, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double v) {
  return Interval(v, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double v) {
  return Interval(v, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double v) {
  return Interval(v, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double v) {
  return Interval(v, 1.0);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a.ticks_, b.ticks_, &r))
    throw OverflowError("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(r);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(a.ticks_, b.ticks_, &r))
    throw OverflowError("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(r);
}

TimeSpan operator-(TimeSpan a) {
  // The minimum has no positive counterpart in 64 bits.
  if (a.ticks_ == std::numeric_limits<std::int64_t>::min()) {
    throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
  }
  return TimeSpan(-a.ticks_);
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeError("ticks");
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
  // Second 60 is rejected, so a caller holding a leap second has to clamp it first.
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60) {
    throw ArgumentOutOfRangeError("hour, minute or second");
  }
  if (millisecond < 0 || millisecond >= 1000) throw ArgumentOutOfRangeError("millisecond");
  const std::int64_t time =
      (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond +
      static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
  return DateTime(DateToTicks(year, month, day) + time, kind);
}

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("year");
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeError("month");
  const int* days = DaysToMonth(year);
  return days[month] - days[month - 1];
}

int DateTime::GetPart(Part part) const {
  std::int64_t n = ticks_ / TimeSpan::TicksPerDay;
  const std::int64_t y400 = n / DAYS_PER_400_YEARS;
  n -= y400 * DAYS_PER_400_YEARS;
  std::int64_t y100 = n / DAYS_PER_100_YEARS;
  // 2000-12-31 is day 146,096 of its cycle, which divides by 36,524 to 4; without the cap it would
  // read as year 2001.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * DAYS_PER_100_YEARS;
  const std::int64_t y4 = n / DAYS_PER_4_YEARS;
  n -= y4 * DAYS_PER_4_YEARS;
  std::int64_t y1 = n / DAYS_PER_YEAR;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  if (part == Part::Year) return static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * DAYS_PER_YEAR;
  if (part == Part::DayOfYear) return static_cast<int>(n + 1);
  // The counters start at zero, so y1 == 3 is the fourth year of its block. y4 == 24 is then the
  // year that ends a century, which is leap only in the last century of the cycle.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
  // Dividing by 32, more than the longest month, never guesses past the right month, so the loop
  // only has to move forward. Day index 59 starts at month 2: in a leap year 59 < 60 stays there
  // as February 29, otherwise it moves on to March 1.
  int m = static_cast<int>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  if (part == Part::Month) return m;
  return static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
  return GetPart(Part::Year);
}
int DateTime::Month() const {
  return GetPart(Part::Month);
}
int DateTime::Day() const {
  return GetPart(Part::Day);
}
int DateTime::DayOfYear() const {
  return GetPart(Part::DayOfYear);
}

engine::DayOfWeek DateTime::DayOfWeek() const {
  // Day 0, 0001-01-01, is a Monday, and Sunday is 0 in the enum, hence the + 1.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::WithKind(DateTimeKind kind) const {
  return DateTime(ticks_, kind);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Both values are within 0..MaxTicks or the check below fails first, so no overflow.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw ArgumentOutOfRangeError("value");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddScaled(double value, std::int64_t millisPerUnit) const {
  if (std::isnan(value)) throw ArgumentOutOfRangeError("value");
  const double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
  // Keeps the cast and the tick product within 64 bits, and stops infinities; AddTicks then checks
  // the resulting date itself.
  if (millis <= static_cast<double>(-MAX_MILLIS) || millis >= static_cast<double>(MAX_MILLIS)) {
    throw ArgumentOutOfRangeError("value");
  }
  return AddTicks(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double v) const {
  return AddScaled(v, 1);
}
DateTime DateTime::AddSeconds(double v) const {
  return AddScaled(v, 1000);
}
DateTime DateTime::AddMinutes(double v) const {
  return AddScaled(v, 60'000);
}
DateTime DateTime::AddHours(double v) const {
  return AddScaled(v, 3'600'000);
}
DateTime DateTime::AddDays(double v) const {
  return AddScaled(v, MILLIS_PER_DAY);
}

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) throw ArgumentOutOfRangeError("months");
  int y = Year();
  int m = Month();
  int d = Day();
  // The target month counted from January of the current year as 0; negative means an earlier
  // year.
  const int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // Division truncates toward zero, so negative values need their own formula. January minus one
    // month gives i = -1, so month 12 + 0 = 12 and year y + (-12 / 12), the December before.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999) throw ArgumentOutOfRangeError("months");
  const int days = DaysInMonth(y, m);
  if (d > days) d = days;
  // The date is rebuilt from its fields, so the time of day is added back from the old ticks.
  return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000) throw ArgumentOutOfRangeError("years");
  // Going through months applies the same day clamp: 2020-02-29 plus one year is 2021-02-28.
  return AddMonths(years * 12);
}

}  // namespace engine

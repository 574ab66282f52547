// Dates and durations as ticks of 100 ns since 0001-01-01 00:00, with the proleptic
// Gregorian calendar, range 0001-01-01 to 9999-12-31 and the conventional rounding of
// fractional Add* arguments to whole milliseconds.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 600'000'000;
  static constexpr std::int64_t TicksPerHour = 36'000'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Throws ArgumentOutOfRangeError when the total does not fit.
  static TimeSpan FromParts(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  // Rounded to the nearest millisecond; NaN or out of range throws OverflowError.
  static TimeSpan FromDays(double v);
  static TimeSpan FromHours(double v);
  static TimeSpan FromMinutes(double v);
  static TimeSpan FromSeconds(double v);
  static TimeSpan FromMilliseconds(double v);
  static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan(t); }
  static constexpr TimeSpan Zero() { return TimeSpan(0); }

  [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
  // Whole components, truncated toward zero (negative spans have negative parts).
  [[nodiscard]] constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  [[nodiscard]] constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  [[nodiscard]] constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  [[nodiscard]] constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  [[nodiscard]] constexpr int Milliseconds() const {
    return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
  }
  [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  [[nodiscard]] constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  [[nodiscard]] constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  [[nodiscard]] constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  // Overflow throws OverflowError.
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a);
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

 private:
  std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws ArgumentOutOfRangeError outside 0..MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws ArgumentOutOfRangeError for a date or time that does not exist.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  [[nodiscard]] static bool IsLeapYear(int year);
  [[nodiscard]] static int DaysInMonth(int year, int month);

  [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
  [[nodiscard]] constexpr DateTimeKind Kind() const { return kind_; }
  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int DayOfYear() const;
  [[nodiscard]] engine::DayOfWeek DayOfWeek() const;
  [[nodiscard]] int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  [[nodiscard]] int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  [[nodiscard]] int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  [[nodiscard]] int Millisecond() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
  }
  // Midnight of the same day, same kind.
  [[nodiscard]] DateTime Date() const;
  [[nodiscard]] TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  [[nodiscard]] DateTime WithKind(DateTimeKind kind) const;

  // Leaving the range throws ArgumentOutOfRangeError. Fractions round to milliseconds.
  [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
  [[nodiscard]] DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  [[nodiscard]] DateTime AddMilliseconds(double v) const;
  [[nodiscard]] DateTime AddSeconds(double v) const;
  [[nodiscard]] DateTime AddMinutes(double v) const;
  [[nodiscard]] DateTime AddHours(double v) const;
  [[nodiscard]] DateTime AddDays(double v) const;
  // The day is clamped to the length of the resulting month (Jan 31 + 1 month = Feb 28/29).
  [[nodiscard]] DateTime AddMonths(int months) const;
  [[nodiscard]] DateTime AddYears(int years) const;

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
  friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.AddTicks(-b.Ticks()); }
  // Comparison looks at the ticks only, whatever the kinds.
  friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  enum class Part { Year, Month, Day, DayOfYear };
  [[nodiscard]] int GetPart(Part part) const;
  [[nodiscard]] DateTime AddScaled(double value, std::int64_t millisPerUnit) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine

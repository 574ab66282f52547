// The system clock and the installed clock.
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

// Serves time from one replaceable clock slot that is never empty. The system clock takes dates
// from the wall clock and elapsed seconds from a steady clock, so adjusting the system time moves
// the dates but not the elapsed time. Elapsed time counts from static initialisation, when START
// is taken.
const std::chrono::steady_clock::time_point START = std::chrono::steady_clock::now();

std::unique_ptr<IClock>& Installed() {
  static auto* clock = new std::unique_ptr<IClock>(std::make_unique<SystemClock>());
  return *clock;
}

timespec Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts;
}

}  // namespace

DateTime SystemClock::LocalNow() const {
  const timespec ts = Now();
  std::tm tm{};
  // If the zone conversion fails, the UTC reading is returned labelled as local.
  if (!localtime_r(&ts.tv_sec, &tm)) return UtcNow().WithKind(DateTimeKind::Local);
  const int second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
  // tm counts years from 1900 and months from 0.
  return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, second, 0,
                             DateTimeKind::Local)
      .AddTicks(ts.tv_nsec / 100);
}

DateTime SystemClock::UtcNow() const {
  const timespec ts = Now();
  return DateTime(DateTime::UnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
                      ts.tv_nsec / 100,
                  DateTimeKind::Utc);
}

double SystemClock::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - START).count();
}

const IClock& Clock::Get() {
  return *Installed();
}

void Clock::Set(std::unique_ptr<IClock> clock) {
  Installed() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

FakeClock& Clock::UseFake() {
  auto fake = std::make_unique<FakeClock>();
  // The clock slot owns the fake, so this reference is valid only until the next Set, UseFake or
  // Reset.
  FakeClock& ref = *fake;
  Installed() = std::move(fake);
  return ref;
}

void Clock::Reset() {
  Installed() = std::make_unique<SystemClock>();
}

}  // namespace engine

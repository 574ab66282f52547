// The one clock of the game: local now, UTC now and real time since start-up. Nothing else
// reads the system clock, so tests set a FakeClock and every dated rule follows it.
#pragma once

#include <memory>

#include "engine/DateTime.h"

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  [[nodiscard]] virtual DateTime LocalNow() const = 0;
  [[nodiscard]] virtual DateTime UtcNow() const = 0;
  // Seconds from a steady source; never goes backwards.
  [[nodiscard]] virtual double RealtimeSinceStartup() const = 0;
};

class SystemClock : public IClock {
 public:
  [[nodiscard]] DateTime LocalNow() const override;
  [[nodiscard]] DateTime UtcNow() const override;
  [[nodiscard]] double RealtimeSinceStartup() const override;
};

// Starts at 2020-01-01 00:00 local, UTC one hour behind, real time 0.
class FakeClock : public IClock {
 public:
  [[nodiscard]] DateTime LocalNow() const override { return local_; }
  [[nodiscard]] DateTime UtcNow() const override {
    return local_.AddTicks(-utcOffset_.Ticks()).WithKind(DateTimeKind::Utc);
  }
  [[nodiscard]] double RealtimeSinceStartup() const override { return realtime_; }

  void SetLocalNow(const DateTime& local) { local_ = local.WithKind(DateTimeKind::Local); }
  // Local minus UTC.
  void SetUtcOffset(TimeSpan offset) { utcOffset_ = offset; }
  void SetRealtime(double seconds) { realtime_ = seconds; }
  // Moves the dates and the real time together.
  void Advance(TimeSpan span) {
    local_ = local_.Add(span);
    realtime_ += span.TotalSeconds();
  }

 private:
  DateTime local_ = DateTime::FromParts(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  TimeSpan utcOffset_ = TimeSpan::FromHours(1);
  double realtime_ = 0;
};

class Clock {
 public:
  [[nodiscard]] static const IClock& Get();
  // Installs a clock (tests: a FakeClock); null goes back to the system clock.
  static void Set(std::unique_ptr<IClock> clock);
  // Installs a FakeClock and returns it for the test to drive.
  static FakeClock& UseFake();
  static void Reset();
  [[nodiscard]] static DateTime Today() { return Get().LocalNow().Date(); }
};

}  // namespace engine

// The timer of a quest that takes real time instead of being played.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct TimeProgress {
  int32_t durationMilliseconds = 0;
  int32_t elapsedMilliseconds = 0;
  bool running = false;
  // The last elapsed value the quest row showed; not part of the text.
  int32_t prevElapsedMilliseconds = 0;

  // Elapsed grows by the delta but never past the duration.
  void Update(int32_t deltaMilliseconds);
  [[nodiscard]] bool IsComplete() const { return elapsedMilliseconds >= durationMilliseconds; }

  [[nodiscard]] static TimeProgress FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const TimeProgress&, const TimeProgress&) = default;
};

}  // namespace glyphrun::Data

// The one place dated game logic reads the wall clock from: local now, UTC now, today and the
// seconds left until local midnight. Every read asks engine::Clock anew (tests install a fake).
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace glyphrun {

class DateWrapper : public engine::Component {
 public:
  [[nodiscard]] static engine::DateTime Now();
  [[nodiscard]] static engine::DateTime UtcNow();
  [[nodiscard]] static engine::DateTime Today();
  // 86400 minus the seconds of the local day already passed (whole seconds): 86400 at
  // midnight, never 0.
  [[nodiscard]] static int32_t GetSecondsUtilMidnight();
  // Stored only; no result applies it.
  [[nodiscard]] static engine::TimeSpan Offset() { return offset_; }
  static void SetOffset(engine::TimeSpan offset) { offset_ = offset; }

  static inline bool hasAwakened = false;

  void Awake() override { hasAwakened = true; }

 private:
  static inline engine::TimeSpan offset_{};
};

}  // namespace glyphrun

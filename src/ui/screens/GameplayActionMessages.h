// The in-run action message line. For now it only keeps the latest message (tests read it);
// wrapping, drawing and the count-down come with the in-run screens.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace glyphrun {

class GameplayActionMessages {
 public:
  // A duration that is not above 0 means the line's default of 3 seconds.
  static void SetMessage(std::u16string_view text, float duration) {
    SetMessage(text, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, duration);
  }
  static void SetMessage(std::u16string_view message, const engine::Color& colorOverride,
                         float durationOverride) {
    lastMessage = message;
    lastColor = colorOverride;
    lastDuration = durationOverride > 0 ? durationOverride : DEFAULT_DURATION;
  }

  static constexpr float DEFAULT_DURATION = 3.0f;
  static inline std::u16string lastMessage;
  static inline engine::Color lastColor{};
  static inline float lastDuration = 0.0f;
};

}  // namespace glyphrun

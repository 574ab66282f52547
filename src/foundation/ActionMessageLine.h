// The action message line's data: one message at a time, the newest replacing the shown one,
// its colour, its time left and its lines wrapped to the grid's width. Any floor sets it; the
// screens count it down and draw it (ui/screens/GameplayActionMessages.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "foundation/Utils.h"

namespace glyphrun {

class ActionMessageLine {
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
    remainingTime = lastDuration;
    wrapWidth = lastRendererWidth;
    lines = Utils::BreakIntoLines(lastMessage, wrapWidth > 0 ? wrapWidth : 1);
  }
  static void Clear() {
    lastMessage.clear();
    lines.clear();
    remainingTime = 0;
    resizeCooldown = 0;
    lastRendererWidth = 46;
  }

  static constexpr float DEFAULT_DURATION = 3.0f;
  static inline std::u16string lastMessage;
  static inline engine::Color lastColor{};
  static inline float lastDuration = 0.0f;
  static inline float remainingTime = 0.0f;
  static constexpr size_t MAX_LINES = 20;
  static inline int lastRendererWidth = 46;
  static inline int resizeCooldown = 0;
  // The width the lines were wrapped to.
  static inline int wrapWidth = 0;
  static inline std::vector<std::u16string> lines;
};

}  // namespace glyphrun

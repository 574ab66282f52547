// The count badge at a button's top-right cell: it pops in through ·, •, ◘ to the number when
// the number becomes non-zero, and shrinks back the same way when it returns to 0, one step
// every secondsPerFrame of real time.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "render/grid/AsciiString.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiBadge {
 public:
  static constexpr int minStepValue = -2;
  static constexpr std::array<char16_t, 3> badgeDrawSymbols{u'·', u'•', u'◘'};

  engine::Color backgroundColor{1, 0, 0, 1};
  float secondsPerFrame = 0.05f;
  AsciiString badgeString;
  float nextBadgeSizeChangeTime = 0;
  int badgeDrawStep = minStepValue;

  void ReadFields(const engine::TemplateFields& fields);

  [[nodiscard]] int number() const { return number_; }
  void SetNumber(int value);
  // Negative shows "!", positive its digits, 0 keeps the text; the text takes the background.
  void UpdateString();
  void SkipAnimation();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  int number_ = 0;
};

}  // namespace glyphrun

// A shown amount that rolls toward the real one a step a tic, and the counter line it writes:
// the shops' balances count up by 100, 10 or 1 as the gap narrows, and down by 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

struct RollingCount {
  int32_t shown = 0;
  int32_t target = 0;

  // One tic's step of a shown value towards its target.
  [[nodiscard]] static int32_t Step(int32_t shown, int32_t target) {
    if (shown == target) return shown;
    if (target < shown) return shown - 1;
    const int64_t gap = static_cast<int64_t>(target) - shown;
    return shown + (gap > 1000 ? 100 : gap > 100 ? 10 : 1);
  }
  // The sign and the amount with thousands separators, the sign's first glyphs coloured.
  static void WriteLabel(AsciiString& label, const std::u16string& sign, int glyphs,
                         const engine::Color& colour, int32_t value) {
    label.SetValue(sign + Utils::FormatNumber(value));
    label.SetColorMask(std::make_shared<AsciiString::ColorList>(static_cast<size_t>(glyphs), colour), 0);
  }

  void Set(int32_t value, bool animate) {
    target = value;
    if (!animate) shown = value;
  }
  void Tic() { shown = Step(shown, target); }
};

}  // namespace glyphrun

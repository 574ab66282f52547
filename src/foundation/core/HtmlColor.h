// HTML colour texts: "#" with three, four, six or eight hexadecimal digits, or one of the
// colour names of its table ("red", "lightblue", ...; any letter case).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace glyphrun {

class HtmlColor {
 public:
  // Nothing when the text is no colour; alpha is 1 unless the text gives it.
  [[nodiscard]] static std::optional<engine::Color> TryParse(std::u16string_view text);
  // "#RRGGBB" in upper case, channels clamped to 0..1 and rounded halves-to-even; no alpha.
  [[nodiscard]] static std::u16string ToHtmlRgb(const engine::Color& color);
};

}  // namespace glyphrun

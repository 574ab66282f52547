// Lenient invariant number parsing: white space around the number, a leading or trailing
// sign, parentheses for a negative value, "," group separators, a "." decimal point (for
// integers only with a zero fraction), an exponent and the currency sign U+00A4.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glyphrun {

class NumberParser {
 public:
  // Each raises FormatError for text that is no number under these rules or that overflows.
  [[nodiscard]] static int32_t ParseInt(std::u16string_view text);
  [[nodiscard]] static int64_t ParseLong(std::u16string_view text);
  // Also reads "Infinity", "-Infinity" and "NaN"; a finite text too large for a float is
  // an overflow, a too small one gives 0.
  [[nodiscard]] static float ParseFloat(std::u16string_view text);
  [[nodiscard]] static double ParseDouble(std::u16string_view text);

  // The same rules without an exception: nothing when the text does not parse.
  [[nodiscard]] static std::optional<int32_t> TryParseInt(std::u16string_view text);
  [[nodiscard]] static std::optional<int64_t> TryParseLong(std::u16string_view text);
  [[nodiscard]] static std::optional<float> TryParseFloat(std::u16string_view text);
  [[nodiscard]] static std::optional<double> TryParseDouble(std::u16string_view text);
};

}  // namespace glyphrun

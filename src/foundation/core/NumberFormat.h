// Numbers to text in the invariant number forms, the same on every machine: the standard
// formats ("D", "E", "F", "G", "N", "P", "C", "R", "X" with an optional precision) and
// custom pictures ("0.##", "#,0", "00", "0.0%", sections split by ";").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphrun {

class NumberFormat {
 public:
  // `bits` is the width of the value's type (8, 16, 32 or 64); "X" of a negative value
  // shows that many bits of two's complement. An empty format is the plain decimal text.
  [[nodiscard]] static std::u16string Integer(int64_t value, std::u16string_view format, int bits = 32);
  [[nodiscard]] static std::u16string Unsigned(uint64_t value, std::u16string_view format, int bits = 32);
  // A float's default text is "G": seven significant digits, exponent form
  // beyond them or below 1E-05 ("1E+10", "1.234568E+07"), and "Infinity"/"NaN".
  [[nodiscard]] static std::u16string Single(float value, std::u16string_view format = {});
  // Doubles carry fifteen significant digits by default.
  [[nodiscard]] static std::u16string Double(double value, std::u16string_view format = {});
  // The shortest text that reads back to the same float, in the shape of "G".
  [[nodiscard]] static std::u16string RoundTrip(float value);
  [[nodiscard]] static std::u16string RoundTrip(double value);
};

}  // namespace glyphrun

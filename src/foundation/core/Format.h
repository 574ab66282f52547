// The one composite formatter of the game ("{0}", "{1:00}", "{0:F1}", "{0,-5}", "{{") and
// the invariant text forms of numbers and booleans that every subsystem prints.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace glyphrun {

// One value for the formatter. Numbers keep their type so that a format such as "00", "F1"
// or "X" applies as it would to that type; a format given to a text or boolean is ignored.
class FormatArg {
 public:
  template <typename T>
  requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
           !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
           !std::same_as<T, wchar_t>) FormatArg(T value)
      : bits_(static_cast<int>(sizeof(T) * 8)) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
    }
  }
  FormatArg(bool value) : kind_(Kind::Bool), unsigned_(value ? 1 : 0) {}            // NOLINT
  FormatArg(float value) : kind_(Kind::Single), double_(value) {}                   // NOLINT
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}                  // NOLINT
  FormatArg(char16_t c) : kind_(Kind::Text), text_(1, c) {}                         // NOLINT
  FormatArg(std::u16string_view text) : kind_(Kind::Text), text_(text) {}           // NOLINT
  FormatArg(const std::u16string& text) : kind_(Kind::Text), text_(text) {}         // NOLINT
  FormatArg(const char16_t* text) : kind_(Kind::Text), text_(text ? text : u"") {}  // NOLINT
  // UTF-8 text from the edges (file names, library messages).
  FormatArg(const std::string& utf8);  // NOLINT
  // A narrow literal would silently become a boolean; write u"..." instead.
  FormatArg(const char*) = delete;

  // The value's text under a numeric format ("" for the default form).
  [[nodiscard]] std::u16string ToText(std::u16string_view format = {}) const;

 private:
  enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };
  Kind kind_;
  int bits_ = 32;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0;
  std::u16string text_;
};

// Composite formatting; a malformed format string or a missing argument raises FormatError.
[[nodiscard]] std::u16string FormatWith(std::u16string_view format, std::span<const FormatArg> args);

template <typename... Args>
[[nodiscard]] std::u16string Format(std::u16string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatWith(format, std::span<const FormatArg>(list.data(), list.size()));
}

// Invariant text of a value: ints in decimal, floats with seven significant digits ("0.1",
// "1E+10"), doubles with fifteen, booleans "True"/"False"; or under a numeric format.
[[nodiscard]] inline std::u16string ToText(const FormatArg& value, std::u16string_view format = {}) {
  return value.ToText(format);
}

// The shortest text that reads back to the very same float (record text keeps floats exact).
[[nodiscard]] std::u16string ToRoundTripText(float value);
[[nodiscard]] std::u16string ToRoundTripText(double value);

}  // namespace glyphrun

// White space as the language's trims see it: every Unicode space, line and paragraph
// separator and the ASCII controls tab to carriage return, not only the ASCII ones.
#pragma once

#include <algorithm>
#include <string_view>

namespace Runeweave {

[[nodiscard]] constexpr bool IsWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Empty, or white space only.
[[nodiscard]] inline bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

}  // namespace Runeweave

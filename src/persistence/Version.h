// A version number (major, minor, revision): parsed from and written as "4.33.0", compared
// part by part.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/core/Format.h"

namespace glyphrun {

struct Version {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t revision = 0;

  // Three non-negative whole numbers joined by points; anything else (empty text too) is 0.0.0.
  [[nodiscard]] static Version FromString(std::u16string_view text) {
    Version v;
    int32_t parts[3] = {0, 0, 0};
    int index = 0;
    bool digitSeen = false;
    for (char16_t c : text) {
      if (c == u'.') {
        if (!digitSeen || ++index > 2) return {};
        digitSeen = false;
      } else if (c >= u'0' && c <= u'9') {
        if (parts[index] > (INT32_MAX - 9) / 10) return {};
        parts[index] = parts[index] * 10 + (c - u'0');
        digitSeen = true;
      } else {
        return {};
      }
    }
    if (index != 2 || !digitSeen) return {};
    v.major = parts[0];
    v.minor = parts[1];
    v.revision = parts[2];
    return v;
  }

  // "4.33.0"
  [[nodiscard]] std::u16string ToString() const { return Format(u"{0}.{1}.{2}", major, minor, revision); }

  friend auto operator<=>(const Version&, const Version&) = default;
};

}  // namespace glyphrun

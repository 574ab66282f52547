// A version number (major, minor, revision): read from and written as "4.33.0", compared part
// by part, and turned into one number for analytics.
#pragma once

#include <any>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyphrun {

struct Version {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t revision = 0;

  constexpr Version() = default;
  constexpr Version(int32_t majorPart, int32_t minorPart, int32_t revisionPart)
      : major(majorPart), minor(minorPart), revision(revisionPart) {}

  // Exactly three parts joined by points, each read by the lenient integer rules; anything
  // else (the empty text too) is 0.0.0. At a part that does not read, an error is logged and
  // that part and the ones after it are 0: "4.x.0" reads as 4.0.0.
  [[nodiscard]] static Version FromString(std::u16string_view str);
  // "4.33.0"
  [[nodiscard]] std::u16string ToString() const;
  // major * 10000 + minor * 100 + revision, wrapping at the ends of the int range.
  [[nodiscard]] int32_t ToNumber() const;
  // major * 1000000 + minor * 1000 + revision, wrapping likewise.
  [[nodiscard]] int32_t GetHashCode() const;
  // True only for a Version with the same three parts: false when empty or of another type.
  [[nodiscard]] bool Equals(const std::any& obj) const;

  friend constexpr bool operator==(const Version&, const Version&) = default;
  friend constexpr auto operator<=>(const Version&, const Version&) = default;

  // A diagnostic nothing calls: compares sample versions and logs each check, then "Passed"
  // or the error "Failed". Returns whether every check held.
  static bool Test();
};

}  // namespace glyphrun

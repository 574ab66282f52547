// A pair of ability ids that share one clock, or an item's id and its secondary id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glyphrun {

struct MultiIDs {
  std::u16string id_1;
  // None when the pair holds a single id.
  std::optional<std::u16string> id_2;

  MultiIDs() = default;
  // "a,b" gives (a, b), "a,b,c" too; "a," gives (a, ""); "a" gives (a, none).
  explicit MultiIDs(std::u16string_view text) {
    const size_t comma = text.find(u',');
    if (comma == std::u16string_view::npos) {
      id_1 = std::u16string(text);
      return;
    }
    id_1 = std::u16string(text.substr(0, comma));
    const std::u16string_view rest = text.substr(comma + 1);
    id_2 = std::u16string(rest.substr(0, rest.find(u',')));
  }
  MultiIDs(std::u16string first, std::u16string second) : id_1(std::move(first)), id_2(std::move(second)) {}

  // Exact and case-sensitive.
  [[nodiscard]] bool Equals(std::u16string_view id) const { return id == id_1 || (id_2 && id == *id_2); }
};

}  // namespace glyphrun

// A pair of ids under which one thing answers: an item's id and its secondary id.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace glyphrun {

struct MultiIDs {
  std::u16string id1;
  std::u16string id2;

  MultiIDs() = default;
  MultiIDs(std::u16string first, std::u16string second) : id1(std::move(first)), id2(std::move(second)) {}

  // An empty second id matches only an empty text.
  [[nodiscard]] bool Equals(std::u16string_view id) const { return id == id1 || id == id2; }
};

}  // namespace glyphrun

// The anvil's recipes and the craft book's pages as the item list gives them: which two
// items make which result, and from which date on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace glyphrun {

struct ItemCombination {
  std::u16string itemA;
  std::u16string itemB;
  std::u16string result;
  engine::DateTime releaseDate;

  // From the current time on.
  [[nodiscard]] bool IsEnabled() const;
  [[nodiscard]] static ItemCombination FromString(std::u16string_view sjson);
  // "itemA", "itemB" and "result" only.
  [[nodiscard]] std::u16string ToString() const;
};

struct CraftEntry {
  std::u16string result;
  std::u16string itemA;
  std::u16string itemB;
  std::u16string name_override;
  bool element_result = false;
  bool elementA = false;
  bool elementB = false;
  engine::DateTime releaseDate;

  [[nodiscard]] bool IsEnabled() const;
  [[nodiscard]] static CraftEntry FromString(std::u16string_view sjson);
  // On one line; the name override and the flags only when set.
  [[nodiscard]] std::u16string ToString() const;
};

struct CraftPage {
  std::vector<CraftEntry> entries;

  [[nodiscard]] static CraftPage FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
};

}  // namespace glyphrun

// What the state machine reads of a shop record (its name and icon), and a bundle's record.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace glyphrun {

struct ShopData {
  // A limited-time bundle: its title and icon, and the items it grants with their counts.
  struct LimitedTimeBundle {
    struct Data {
      std::u16string title;
      std::u16string iconId;
    } data;
    std::vector<std::pair<std::u16string, int32_t>> items;
    [[nodiscard]] const std::vector<std::pair<std::u16string, int32_t>>& GetItems() const { return items; }
  };

  std::u16string id;
  std::u16string name;
  std::u16string iconId;
};

}  // namespace glyphrun

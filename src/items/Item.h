// An owned item: the base of weapons, potions, treasure chests and cosmetics. For now only
// what quest rewards and offline farming hand around: its id, level and count.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace glyphrun {

class Item {
 public:
  Item() = default;
  Item(std::u16string itemId, int32_t itemLevel) : id(std::move(itemId)), level(itemLevel) {}
  virtual ~Item() = default;
  Item(const Item&) = default;
  Item& operator=(const Item&) = default;

  std::u16string id;
  int32_t level = 0;
  int32_t count = 1;
};

}  // namespace glyphrun

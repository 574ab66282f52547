// One skin of a cosmetic collection: the weapon id and element it targets, whether the player
// has seen it, and the group id of the owned item wearing it. Text form "wand:Fire;new".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "items/ItemData.h"

namespace glyphrun {

struct CosmeticItemEntry {
  std::u16string itemId;
  ItemData::Element element = ItemData::Element::Stone;
  bool isNew = true;
  // Not saved.
  std::optional<std::u16string> appliedGroupId;

  CosmeticItemEntry() = default;
  CosmeticItemEntry(std::u16string id, ItemData::Element e) : itemId(std::move(id)), element(e) {}

  // The id followed by "z" for Stone, else by the element's name.
  [[nodiscard]] static std::u16string GetDictionaryKey(std::u16string_view itemId, ItemData::Element element);
  [[nodiscard]] std::u16string GetDictionaryKey() const { return GetDictionaryKey(itemId, element); }
  [[nodiscard]] std::u16string ToString() const;
  [[nodiscard]] static CosmeticItemEntry FromString(std::u16string_view text);
};

}  // namespace glyphrun

// One item that a treasure holds: id, level, count range, rarities, element and seed. Read
// from two key sets (the old long one and the short one), always written short, on one line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/EnumNames.h"
#include "items/ItemData.h"

namespace glyphrun::Data {

struct ItemInTreasure {
  std::optional<std::u16string> id;
  int32_t level = 1;
  int32_t countMin = 1;
  int32_t countMax = 1;
  ItemData::Rarity::Type rarityType = ItemData::Rarity::Type::Common;
  // -1: no bonus. The text form leaves out a bonus not above 0, so the reader's default and
  // this one are the same and an entry without a bonus reads back equal.
  int32_t rarityBonus = -1;
  ItemData::Rarity::Type secondRarityType = ItemData::Rarity::Type::Common;
  int32_t secondRarityBonus = -1;
  bool showTreasureColor = false;
  int32_t rngSeed = 0;
  ItemData::Element element = ItemData::Element::Stone;

  [[nodiscard]] static ItemInTreasure FromJson(std::u16string_view sjson);
  [[nodiscard]] static ItemInTreasure FromString(std::u16string_view sjson) { return FromJson(sjson); }
  // From a script object: any type with Has<T>(name) and Get<T>(name) for int32_t, bool and
  // u16string. Absent members keep the constructor's values; names are read ignoring case.
  template <class ScriptObject>
  [[nodiscard]] static ItemInTreasure FromRuneweaveObject(const ScriptObject& obj);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const ItemInTreasure&, const ItemInTreasure&) = default;

 private:
  // A Common rarity with a positive bonus takes the rarity of that bonus.
  void ApplyRarityFromBonus();
  template <class E>
  [[nodiscard]] static E EnumIgnoringCase(std::u16string_view text);
};

template <class E>
E ItemInTreasure::EnumIgnoringCase(std::u16string_view text) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (const auto& [member, name] : EnumNames<E>::entries) {
    if (name.size() != text.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < name.size(); ++i) same = lower(name[i]) == lower(text[i]);
    if (same) return member;
  }
  return static_cast<E>(0);
}

template <class ScriptObject>
ItemInTreasure ItemInTreasure::FromRuneweaveObject(const ScriptObject& obj) {
  ItemInTreasure item;
  auto readInt = [&obj](std::u16string_view name, int32_t& field) {
    if (obj.template Has<int32_t>(name)) field = obj.template Get<int32_t>(name);
  };
  if (obj.template Has<std::u16string>(u"id")) item.id = obj.template Get<std::u16string>(u"id");
  readInt(u"level", item.level);
  readInt(u"countMin", item.countMin);
  readInt(u"countMax", item.countMax);
  readInt(u"rarityBonus", item.rarityBonus);
  readInt(u"secondRarityBonus", item.secondRarityBonus);
  readInt(u"rngSeed", item.rngSeed);
  if (obj.template Has<bool>(u"showTreasureColor"))
    item.showTreasureColor = obj.template Get<bool>(u"showTreasureColor");
  if (obj.template Has<std::u16string>(u"rarityType")) {
    item.rarityType =
        EnumIgnoringCase<ItemData::Rarity::Type>(obj.template Get<std::u16string>(u"rarityType"));
  }
  if (obj.template Has<std::u16string>(u"secondRarityType")) {
    item.secondRarityType =
        EnumIgnoringCase<ItemData::Rarity::Type>(obj.template Get<std::u16string>(u"secondRarityType"));
  }
  if (obj.template Has<std::u16string>(u"element")) {
    item.element = EnumIgnoringCase<ItemData::Element>(obj.template Get<std::u16string>(u"element"));
  }
  item.ApplyRarityFromBonus();
  return item;
}

}  // namespace glyphrun::Data

// Reading and writing a treasure's item entry.
#include "items/records/ItemInTreasure.h"

#include "foundation/SlimJson.h"

namespace glyphrun::Data {

// Reads a treasure's item entry from either key set and writes it back in the short one. FromJson
// first decides which key set the text uses, fills the fields, then lets the bonuses settle the
// rarities, a step the script object reader shares. A rarity other than Common is kept even when a
// bonus is present, and a bonus of 0 or -1 changes nothing, so running the step again on a settled
// entry is harmless.
void ItemInTreasure::ApplyRarityFromBonus() {
  using Type = ItemData::Rarity::Type;
  if (rarityType == Type::Common && rarityBonus > 0)
    rarityType = ItemData::Rarity::GetTypeForBonus(rarityBonus);
  if (secondRarityType == Type::Common && secondRarityBonus > 0) {
    secondRarityType = ItemData::Rarity::GetTypeForBonus(secondRarityBonus);
  }
}

ItemInTreasure ItemInTreasure::FromJson(std::u16string_view sjson) {
  using Type = ItemData::Rarity::Type;
  ItemInTreasure item;
  item.id = SlimJson::Parse(sjson, u"id");
  // One of these three long names is enough to choose the long key set for the whole entry; the
  // sets are not mixed. Text with none of them is read with the short keys, so an entry holding
  // just an id gets the defaults there.
  const bool longKeys = sjson.find(u"countMin:") != std::u16string_view::npos ||
                        sjson.find(u"rarityType:") != std::u16string_view::npos ||
                        sjson.find(u"element:") != std::u16string_view::npos;
  if (longKeys) {
    item.level = SlimJson::ParseInt(sjson, u"level", 1);
    item.countMin = SlimJson::ParseInt(sjson, u"countMin", 1);
    item.countMax = SlimJson::ParseInt(sjson, u"countMax", 1);
    item.rarityType = SlimJson::ParseEnum<Type>(sjson, u"rarityType");
    // The default -1 lies below the positive range that ApplyRarityFromBonus acts on, so an absent
    // bonus leaves the rarity as read.
    item.rarityBonus = SlimJson::ParseInt(sjson, u"rarityBonus", -1);
    item.showTreasureColor = SlimJson::ParseBool(sjson, u"showTreasureColor", false);
    item.rngSeed = SlimJson::ParseInt(sjson, u"rngSeed", 0);
    item.element = SlimJson::ParseEnum<ItemData::Element>(sjson, u"element");
    // The long key set never had a second rarity: it keeps the defaults.
  } else {
    item.level = SlimJson::ParseInt(sjson, u"lv", 1);
    item.countMin = SlimJson::ParseInt(sjson, u"min", 1);
    item.countMax = SlimJson::ParseInt(sjson, u"max", 1);
    item.rarityType = SlimJson::ParseEnum<Type>(sjson, u"t");
    item.rarityBonus = SlimJson::ParseInt(sjson, u"rB", -1);
    item.secondRarityType = SlimJson::ParseEnum<Type>(sjson, u"st");
    item.secondRarityBonus = SlimJson::ParseInt(sjson, u"srB", -1);
    item.showTreasureColor = SlimJson::ParseBool(sjson, u"showC", false);
    item.rngSeed = SlimJson::ParseInt(sjson, u"rng", 0);
    item.element = SlimJson::ParseEnum<ItemData::Element>(sjson, u"e");
  }
  // Has to come after both the rarities and the bonuses are read, since it compares the two.
  item.ApplyRarityFromBonus();
  return item;
}

std::u16string ItemInTreasure::ToString() const {
  // Named so that it lives until the function returns; an unnamed temporary would end before the
  // first property is added.
  const SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", id);
  // Level and counts are left out at 1, the value the reader puts in for a missing key.
  if (level != 1) SlimJson::AddProperty(u"lv", level);
  if (countMin != 1) SlimJson::AddProperty(u"min", countMin);
  if (countMax != 1) SlimJson::AddProperty(u"max", countMax);
  // Both rarities and the element are written even at their defaults. The rarity written is the
  // settled one, so on rereading the bonus does not replace it unless it is still Common.
  SlimJson::AddProperty(u"t", std::u16string_view(EnumToName(rarityType)));
  // A bonus of 0 is left out like -1 and therefore reads back as -1.
  if (rarityBonus > 0) SlimJson::AddProperty(u"rB", rarityBonus);
  SlimJson::AddProperty(u"st", std::u16string_view(EnumToName(secondRarityType)));
  if (secondRarityBonus > 0) SlimJson::AddProperty(u"srB", secondRarityBonus);
  if (showTreasureColor) SlimJson::AddProperty(u"showC", true);
  if (rngSeed != 0) SlimJson::AddProperty(u"rng", rngSeed);
  SlimJson::AddProperty(u"e", std::u16string_view(EnumToName(element)));
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data

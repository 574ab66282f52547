// A chest's kind, its own inventory group, its saved contents and granting what it holds.
#include "items/TreasureItem.h"

#include "engine/TemplateFields.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/records/RecordText.h"
#include "items/Inventory.h"

namespace glyphrun {

const std::u16string& TreasureItem::randomSuffix() {
  if (randomSuffix_.empty()) {
    // As a random file name: eight lower-case letters or digits, a point and three more.
    std::u16string name = Utils::RandomString(11);
    for (char16_t& c : name) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    randomSuffix_ = name.substr(0, 8) + u"." + name.substr(8);
  }
  return randomSuffix_;
}

std::u16string TreasureItem::GetGroupId() const {
  return u"treasure_" + const_cast<TreasureItem*>(this)->randomSuffix();
}

ItemData::Rarity::Type TreasureItem::GetRarityType() const {
  return FindBestRarityInItems(itemsInTreasure);
}

ItemData::Rarity::Type TreasureItem::FindBestRarityInItems(const std::vector<Data::ItemInTreasure>& entries) {
  ItemData::Rarity::Type best = ItemData::Rarity::Type::Common;
  for (const Data::ItemInTreasure& e : entries) {
    if (e.showTreasureColor && e.rarityType > best) best = e.rarityType;
  }
  return best;
}

void TreasureItem::ReadFields(const engine::TemplateFields& fields) {
  Item::ReadFields(fields);
  if (const auto kind = fields.Raw("treasureType")) {
    if (const auto member = TryEnumFromName<Type>(*kind)) {
      type = *member;
    } else {
      Utils::LogError(u"Unknown treasure kind " + *kind + u" on " + id);
    }
  }
}

void TreasureItem::GrantRewards(const std::vector<Reward>& rewards) {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  for (const Reward& reward : rewards) {
    if (Item* item = reward.item.get()) inventory->AddItem(item, reward.count, true);
  }
  inventory->RemoveItem(this, 1);
}

void TreasureItem::SerializeMore() const {
  SlimJson::AddProperty(u"rS", std::u16string_view(const_cast<TreasureItem*>(this)->randomSuffix()));
  if (itemsInTreasure) SlimJson::AddProperty(u"itms", *itemsInTreasure);
}

void TreasureItem::ParseMore(std::u16string_view sjson) {
  const bool longKeys = SlimJson::HasKey(sjson, u"randomSuffix");
  if (auto suffix = SlimJson::Parse(sjson, longKeys ? u"randomSuffix" : u"rS"))
    randomSuffix_ = std::move(*suffix);
  itemsInTreasure =
      Data::detail::ParseRecords<Data::ItemInTreasure>(sjson, longKeys ? u"items_in_treasure" : u"itms");
}

}  // namespace glyphrun

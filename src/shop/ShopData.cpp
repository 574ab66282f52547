// Reading shop definitions and testing an entry's requirements.
#include "shop/ShopData.h"

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"

namespace glyphrun {

ShopData::PermutableEntry ShopData::PermutableEntry::FromString(std::u16string_view sjson) {
  PermutableEntry p;
  p.id = SlimJson::Parse(sjson, u"id", u"");
  p.entries = SlimJson::ParseArray(sjson, u"entries").value_or(std::vector<std::u16string>{});
  return p;
}

ShopData::Entry ShopData::Entry::FromString(std::u16string_view sjson) {
  const bool shortKeys = SlimJson::HasKey(sjson, u"abb");
  Entry e;
  e.id = SlimJson::Parse(sjson, u"id", u"");
  e.itemId = SlimJson::Parse(sjson, shortKeys ? u"it" : u"itemId");
  e.requiresFlag = SlimJson::Parse(sjson, shortKeys ? u"rF" : u"requiresFlag");
  e.requiresItem = SlimJson::Parse(sjson, shortKeys ? u"rI" : u"requiresItem");
  return e;
}

bool ShopData::Entry::EvaluateRequirements() const {
  if (requiresFlag && !requiresFlag->empty()) return ProgressFlags::GetFlag(*requiresFlag);
  if (requiresItem && !requiresItem->empty()) return Inventory::HasItemById(*requiresItem);
  return true;
}

ShopData::ShopData(const ShopData& other)
    : id(other.id),
      name(other.name),
      iconId(other.iconId),
      permutableEntries(other.permutableEntries),
      entries(other.entries) {
  FillTables();
}

ShopData& ShopData::operator=(const ShopData& other) {
  if (this == &other) return *this;
  id = other.id;
  name = other.name;
  iconId = other.iconId;
  permutableEntries = other.permutableEntries;
  entries = other.entries;
  FillTables();
  return *this;
}

ShopData ShopData::FromString(std::u16string_view sjson) {
  ShopData shop;
  shop.id = SlimJson::Parse(sjson, u"id", u"");
  shop.name = SlimJson::Parse(sjson, u"name", u"");
  shop.iconId = SlimJson::Parse(sjson, u"iconId", u"");
  const std::vector<std::u16string> pools =
      SlimJson::ParseArray(sjson, u"permutableEntries").value_or(std::vector<std::u16string>{});
  const std::vector<std::u16string> offers =
      SlimJson::ParseArray(sjson, u"entries").value_or(std::vector<std::u16string>{});
  for (const std::u16string& text : pools)
    shop.permutableEntries.push_back(PermutableEntry::FromString(text));
  for (const std::u16string& text : offers) shop.entries.push_back(Entry::FromString(text));
  shop.FillTables(&pools, &offers);
  return shop;
}

namespace {

// texts (the records as read) are given once, when the file is read, so a copy logs nothing.
template <class R>
void Fill(std::map<std::u16string, const R*, std::less<>>& table, const std::vector<R>& records,
          const std::vector<std::u16string>* texts) {
  table.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    const R& r = records[i];
    if (!table.emplace(r.id, &r).second && texts) {
      Utils::LogError(u"Duplicate key '" + r.id + u"' found when parsing shop data. Ignoring entry " +
                      (*texts)[i]);
    }
  }
}

}  // namespace

void ShopData::FillTables(const std::vector<std::u16string>* permutableTexts,
                          const std::vector<std::u16string>* entryTexts) {
  Fill(permutableEntriesDict, permutableEntries, permutableTexts);
  Fill(entriesDict, entries, entryTexts);
}

}  // namespace glyphrun

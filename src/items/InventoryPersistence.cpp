// The "inventory_data" save section: the resource counters, the item records (and the ones
// that could not be read, kept as they were), the hands and the seen list, in the current
// and the older key sets; and the group ids of versions before 1.8.0.
#include <exception>
#include <string>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/ItemAbilityPatch.h"
#include "actors/Weapon.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/Cosmetic.h"

namespace glyphrun {

namespace {

// Writes the inventory as one text record and rebuilds it from such a record. Loading destroys the
// items held before, makes new ones from the saved entries and only then looks up the hands among
// them by group id. An entry that cannot be turned into an item goes into
// itemDataWhichFailedToLoad, and the next save writes that text out again beside the live stacks.
// A separate lookup matches group ids that lack a quality to the stacks now owned.
Hero* TheHero() {
  return ActorRun::TheHero();
}

// One element of "itms": a stack written when the array reaches it, or a kept record.
struct ItemEntry {
  // One of the two pointers is set, never both: ToString dereferences kept whenever item is null.
  // Both are borrowed, so an entry must not outlive the item or the string in
  // itemDataWhichFailedToLoad it points to.
  const Item* item = nullptr;
  const std::u16string* kept = nullptr;
  [[nodiscard]] std::u16string ToString() const { return item ? ItemFactory::ItemToString(*item) : *kept; }
};

void LogFailed(std::u16string_view id) {
  Utils::LogError(u"Item " + std::u16string(id) + u" failed to load.");
}

}  // namespace

std::u16string Inventory::Serialize() const {
  SlimJson::BeginSerialization();
  // Must stay between BeginSerialization and EndSerialization, because the counters are added as
  // properties of the record that is open at that moment.
  InventoryResources::singleton().Serialize();
  std::vector<ItemEntry> entries;
  for (const engine::Handle<Item>& h : items) {
    // Handles whose item is gone are skipped, and so are cosmetics, which this array does not
    // carry.
    if (h && dynamic_cast<const Cosmetic*>(h.get()) == nullptr)
      entries.push_back(ItemEntry{h.get(), nullptr});
  }
  for (const std::u16string& kept : itemDataWhichFailedToLoad) entries.push_back(ItemEntry{nullptr, &kept});
  SlimJson::AddProperty(u"itms", entries);
  // Without a hero the hand keys are simply not written; a hand is saved as the group id of its
  // weapon, not as a second copy of the item.
  if (const Hero* hero = TheHero()) {
    if (hero->RightHand())
      SlimJson::AddProperty(u"rightH", std::u16string_view(hero->RightHand()->GetGroupId()));
    if (hero->LeftHand())
      SlimJson::AddProperty(u"leftH", std::u16string_view(hero->LeftHand()->GetGroupId()));
  }
  SlimJson::AddProperty(u"itmsSeen", groupIdsWeHaveSeen);
  return SlimJson::EndSerialization();
}

void Inventory::Parse(std::u16string_view sjson) {
  InventoryResources::singleton().Parse(sjson);
  ClearLists();
  // The save about to be read brings its own unreadable records, so the earlier ones are dropped
  // here. ClearProgress does not do this, so there they stay and are saved again.
  itemDataWhichFailedToLoad.clear();
  weaponSearchNeedsClear = true;

  // The presence of "items" alone decides which key set is used, for the item list as well as for
  // the hands and the seen list.
  const bool older = SlimJson::HasKey(sjson, u"items");
  std::optional<std::vector<std::u16string>> entries;
  // A list that cannot be read as an array leaves entries empty; the hands and the seen list are
  // still read afterwards.
  try {
    entries = SlimJson::ParseArray(sjson, older ? u"items" : u"itms");
  } catch (const std::exception& e) {
    Utils::LogError(u"The saved item list could not be read: " + engine::Utf8ToUtf16(e.what()));
  }
  if (entries) {
    if (older) {
      ParseOlderEntries(*entries);
    } else {
      ParseEntries(*entries);
    }
  }

  const std::u16string_view rightKey = older ? u"right_hand_item_group_id" : u"rightH";
  const std::u16string_view leftKey = older ? u"left_hand_item_group_id" : u"leftH";
  const std::u16string_view seenKey = older ? u"items_we_have_seen" : u"itmsSeen";
  if (Hero* hero = TheHero()) {
    // Both hands are emptied before the keys are read, so a missing key, or a group id that
    // matches no loaded weapon, leaves that hand empty.
    hero->SetLeftHand(nullptr);
    hero->SetRightHand(nullptr);
    if (const auto right = SlimJson::Parse(sjson, rightKey)) {
      if (Weapon* weapon = GetWeapon(*right)) hero->EquipRight(weapon);
    }
    if (const auto left = SlimJson::Parse(sjson, leftKey)) {
      if (Weapon* weapon = GetWeapon(*left)) hero->EquipLeft(weapon);
    }
  }
  try {
    // The list is replaced only after the whole array was read, so a missing key or a failed read
    // does not leave half of it behind.
    if (auto seen = SlimJson::ParseArray(sjson, seenKey)) groupIdsWeHaveSeen = std::move(*seen);
  } catch (const std::exception& e) {
    Utils::LogError(u"The seen item list could not be read: " + engine::Utf8ToUtf16(e.what()));
  }
}

// Each record stands alone: one that cannot be read is kept as text and the rest still load.
void Inventory::ParseEntries(const std::vector<std::u16string>& entries) {
  for (const std::u16string& entry : entries) {
    // Declared outside the try so that the handler can still name the record; it is empty when
    // reading the id itself threw.
    std::u16string id;
    try {
      id = SlimJson::Parse(entry, u"id", u"");
      Item* item = ItemFactory::ItemFromString(entry);
      if (item == nullptr) {
        itemDataWhichFailedToLoad.push_back(entry);
        LogFailed(id);
        continue;
      }
      // Only one such stone is kept, at the highest level seen: records of level 3 and then 5
      // leave the first object with level 5, and the second object is destroyed without entering
      // any list.
      if (item->id == u"ouroboros_stone") {
        if (Item* owned = GetFirstItemWithId(u"ouroboros_stone")) {
          owned->level = std::max(owned->level, item->level);
          engine::World::Get().Destroy(&item->gameObject());
          continue;
        }
      }
      AddItem(item, item->count, false);
    } catch (const std::exception& e) {
      Utils::LogError(u"Item record could not be read: " + engine::Utf8ToUtf16(e.what()));
      itemDataWhichFailedToLoad.push_back(entry);
      LogFailed(id);
    }
  }
}

// The older layout keeps id and count beside a nested "data" record, so the item is made from its
// id first and filled in afterwards. The patches come before LoadAbilities so that the abilities
// are loaded from the patched item.
void Inventory::ParseOlderEntries(const std::vector<std::u16string>& entries) {
  for (const std::u16string& entry : entries) {
    std::u16string id;
    Item* item = nullptr;
    try {
      id = SlimJson::Parse(entry, u"item_id", u"");
      const int32_t count = SlimJson::ParseInt(entry, u"count", 0);
      item = ItemFactory::MakeItem(id);
      if (item == nullptr) {
        itemDataWhichFailedToLoad.push_back(entry);
        LogFailed(id);
        continue;
      }
      if (const auto data = SlimJson::Parse(entry, u"data")) item->ParseData(*data);
      ItemAbilityPatch::ApplyPatches(*item);
      item->LoadAbilities();
      AddItem(item, count, false);
    } catch (const std::exception& e) {
      Utils::LogError(u"Item record could not be read: " + engine::Utf8ToUtf16(e.what()));
      // The item exists before its data is read, so a later throw would leave its object behind
      // while the text is also kept. A null item means the throw came earlier, and alive() avoids
      // destroying an object twice.
      if (item != nullptr && item->alive()) engine::World::Get().Destroy(&item->gameObject());
      itemDataWhichFailedToLoad.push_back(entry);
      LogFailed(id);
    }
  }
}

void Inventory::ClearProgress() {
  InventoryResources::singleton().ClearProgress();
  ClearLists();
  if (Hero* hero = TheHero()) {
    hero->SetLeftHand(nullptr);
    hero->SetRightHand(nullptr);
  }
  weaponSearchNeedsClear = true;
}

// Objects are destroyed through items alone; the other lists are just emptied. The weapon search
// cache is not touched here, so a caller must also set weaponSearchNeedsClear, as Parse and
// ClearProgress do.
void Inventory::ClearLists() {
  for (const engine::Handle<Item>& h : items) {
    if (h) engine::World::Get().Destroy(&h->gameObject());
  }
  items.clear();
  weapons.clear();
  for (ItemList* list : {&craftableItems, &breakableItems, &enchantableItems, &enchantBoostItems,
                         &mutatableItems, &lostItemBoostItems, &shinyItems, &nameTaggable, &transcendentItems,
                         &adornableItems, &bigGemstones, &smallGemstones, &cosmetics}) {
    list->clear();
  }
  harvestItems.clear();
  treasures.clear();
  itemDict_.clear();
  groupIdsWeHaveSeen.clear();
  // A negative value marks the sum as not computed, which makes GetTotalGearPoints add it up
  // again.
  cachedTotalGearPoints_ = -1;
}

std::optional<std::u16string> Inventory::PortGroupIdFrom170ToKnownItem(std::u16string_view groupId) const {
  if (!(Features::PREV_VERSION < Version{1, 8, 0})) return std::nullopt;
  for (const auto& [key, stack] : itemDict_) {
    if (!stack || !stack->rarity()) continue;
    // The length test comes first because it keeps the index in key[groupId.size()] inside the
    // key.
    if (key.size() <= groupId.size() || key.compare(0, groupId.size(), groupId) != 0 ||
        key[groupId.size()] != u'q') {
      continue;
    }
    // The rest of the key must be exactly "q" and the quality of the stack's first rarity: for
    // "abc" and quality 7, "abcq7" matches but "abcq7S" does not.
    if (key == std::u16string(groupId) + u"q" + ToText(stack->rarity()->quality)) return key;
  }
  return std::nullopt;
}

}  // namespace glyphrun

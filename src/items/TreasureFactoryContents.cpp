// What a chest holds: shop pools by kind, the one rarity roll, stacks of common items, the
// special contents, and the chest items themselves.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "actors/CharacterBurstTreasureById.h"
#include "actors/CharacterTreasureSpawner.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/DateWrapper.h"
#include "game/GameConfig.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "shop/ShopController.h"

namespace glyphrun {

using K = TreasureItem::Type;
using Entries = std::vector<Data::ItemInTreasure>;
using Elements = std::vector<ItemData::Element>;

namespace {

// Minimal contents entry: countMin and countMax are both set to count, so the amount is fixed.
// Level, element, rarity and seed keep their defaults unless the caller sets them, as
// MakeUniqueForTreasure and MakeShinyItemsInTreasure do.
Data::ItemInTreasure Plain(std::u16string_view id, int32_t count) {
  Data::ItemInTreasure e;
  e.id = std::u16string(id);
  e.countMin = count;
  e.countMax = count;
  return e;
}

// Takes the second list by value so that its entries can be moved out; callers here pass
// temporaries, so nothing is copied.
void Append(Entries& to, Entries more) {
  for (Data::ItemInTreasure& e : more) to.push_back(std::move(e));
}

}  // namespace

// Compares the whole id with each row in turn. An id without a row gives Common: "treasure_1" is
// not in the table, so it ends up there just like an unknown name.
TreasureItem::Type TreasureFactory::TypeForTreasureId(std::u16string_view id) {
  static constexpr std::pair<std::u16string_view, K> kinds[] = {{u"humble", K::Humble},
                                                                {u"treasure_0", K::Humble},
                                                                {u"giant", K::Giant},
                                                                {u"treasure_2", K::Giant},
                                                                {u"rare", K::Rare},
                                                                {u"treasure_3", K::Rare},
                                                                {u"epic", K::Epic},
                                                                {u"treasure_4", K::Epic},
                                                                {u"bone", K::Bone},
                                                                {u"lost", K::Lost},
                                                                {u"ki_treasure", K::Ki},
                                                                {u"treasure_gold", K::Gold},
                                                                {u"skullnata", K::Skullnata},
                                                                {u"emerald_egg", K::Emerald},
                                                                {u"sapphire_egg", K::Sapphire},
                                                                {u"ruby_egg", K::Ruby},
                                                                {u"treasure_prismatic", K::Prismatic},
                                                                {u"treasure_glitch", K::Glitch},
                                                                {u"treasure_gem", K::Gem},
                                                                {u"quest_aether_treasure", K::Element},
                                                                {u"quest_fire_treasure", K::Element},
                                                                {u"quest_ice_treasure", K::Element},
                                                                {u"quest_poison_treasure", K::Element},
                                                                {u"quest_vigor_treasure", K::Element}};
  for (const auto& [name, kind] : kinds) {
    if (name == id) return kind;
  }
  return K::Common;
}

// Builds the chest object, then its contents. The five quest chests share the kind Element, so the
// kind alone can't tell them apart; the id is compared again here to narrow the elements to one.
TreasureItem* TreasureFactory::MakeTreasureItem(std::u16string_view shopId, std::u16string_view treasureId,
                                                const Elements& possibleElements,
                                                const std::optional<Entries>& itemsInTreasure) {
  const K kind = TypeForTreasureId(treasureId);
  // A local copy, because a quest chest replaces the caller's list: "quest_fire_treasure" leaves
  // only Fire, whatever elements were passed in.
  Elements elements = possibleElements;
  using E = ItemData::Element;
  static constexpr std::pair<std::u16string_view, E> elementChests[] = {{u"quest_aether_treasure", E::AEther},
                                                                        {u"quest_fire_treasure", E::Fire},
                                                                        {u"quest_ice_treasure", E::Ice},
                                                                        {u"quest_poison_treasure", E::Poison},
                                                                        {u"quest_vigor_treasure", E::Vigor}};
  for (const auto& [id, element] : elementChests) {
    if (id == treasureId) elements = {element};
  }
  TreasureItem* chest = MakeChestObject(treasureId);
  chest->type = kind;
  // Given contents are taken as they are, even an empty list. Only when none are given does the
  // roll run, with its side effects: the restarted dates and the got_emerald_egg flag.
  chest->itemsInTreasure = itemsInTreasure ? *itemsInTreasure : MakeShopTreasureData(shopId, kind, elements);
  return chest;
}

TreasureItem* TreasureFactory::MakeChestObject(std::u16string_view treasureId) {
  // A prototype that is no chest still gives a chest of that id, so the contents are kept.
  TreasureItem* chest = nullptr;
  // The prototype is looked up first, so an id without one goes straight to the bare chest below
  // and MakeItem is not called for it.
  if (ItemFactory::GetPrefabForId(treasureId) != nullptr) {
    Item* made = ItemFactory::MakeItem(treasureId);
    chest = dynamic_cast<TreasureItem*>(made);
    if (made && !chest) {
      Utils::LogError(u"The item " + std::u16string(treasureId) + u" is no treasure item");
      // The object that turned out not to be a chest is destroyed before the bare chest replaces
      // it, since the caller only ever receives the chest. chest is still null here, so the next
      // block runs.
      engine::World::Get().Destroy(&made->gameObject());
    }
  }
  if (!chest) {
    engine::GameObject* object = engine::World::Get().CreateGameObject(engine::Utf16ToUtf8(treasureId));
    chest = object->AddComponent<TreasureItem>();
    chest->id = std::u16string(treasureId);
    // Must come after the id is assigned, because it is built from the chest's current id and
    // secondaryId.
    chest->multiIds = MultiIDs(chest->id, chest->secondaryId);
  }
  return chest;
}

// Shares MakeChestObject with MakeTreasureItem but rolls no shop contents, and leaves the chest's
// type as its object came with it.
TreasureItem* TreasureFactory::MakeShinyTreasure(int32_t rarityBonus, int32_t itemLevel,
                                                 std::u16string_view treasureId) {
  TreasureItem* chest = MakeChestObject(treasureId);
  chest->isShiny = true;
  chest->itemsInTreasure = MakeShinyItemsInTreasure(rarityBonus, itemLevel);
  return chest;
}

// The order carries no meaning, as the caller shuffles the list before using it. Adding an id here
// adds one more item to collect for each available element.
std::vector<std::u16string> TreasureFactory::MakeListOfPossibleShinyItemIds() {
  return {u"wand",           u"socketed_sword",  u"socketed_shield", u"socketed_long_sword",
          u"socketed_crossbow", u"dashing_shield", u"socketed_hammer", u"socketed_staff",
          u"bardiche",       u"tower_shield",    u"compound_shield"};
}

// Searches the pairs of element and id for one the player does not own. Both lists are shuffled
// first, so the first gap found is a random one; all ids are tried with one element before the
// next element is used. With 11 ids and 3 elements there are 33 pairs to go through before the
// fallback at the end.
Entries TreasureFactory::MakeShinyItemsInTreasure(int32_t rarityBonus, int32_t itemLevel) const {
  std::vector<std::u16string> ids = MakeListOfPossibleShinyItemIds();
  Shuffle(ids);
  Elements elements = MakeListOfPossibleElements();
  Shuffle(elements);
  // The type of a bonus is defined for bonuses 1 and up; none reads as Common.
  const ItemData::Rarity::Type rarity =
      rarityBonus > 0 ? ItemData::Rarity::GetTypeForBonus(rarityBonus) : ItemData::Rarity::Type::Common;
  const Inventory* inventory = Inventory::singleton();
  // An owned shiny item without a socket matches whatever the element, so one copy rules its id
  // out for all elements. A socketed one rules out only its own element. Without an inventory
  // nothing counts as owned, and the first shuffled pair is given.
  auto owned = [inventory](std::u16string_view id, ItemData::Element element) {
    if (!inventory) return false;
    for (const engine::Handle<Item>& handle : inventory->GetShinyItems()) {
      const Item* shiny = handle.get();
      if (shiny && shiny->id == id && (!shiny->isSocketed || shiny->element == element)) return true;
    }
    return false;
  };
  for (const ItemData::Element element : elements) {
    for (const std::u16string& id : ids) {
      if (owned(id, element)) continue;
      Data::ItemInTreasure e = Plain(id, 1);
      e.level = itemLevel;
      e.element = element;
      e.rarityType = rarity;
      e.rarityBonus = rarityBonus;
      e.showTreasureColor = true;
      return {e};
    }
  }
  // Reached only when every pair is owned. The chest then gives a plain "shiny" entry, preceded by
  // an enchantment carrying the bonus if there is one, so a positive rarityBonus is not lost.
  Entries items;
  if (rarityBonus > 0) {
    Data::ItemInTreasure enchantment = Plain(u"enchantment", 1);
    enchantment.rarityType = rarity;
    enchantment.rarityBonus = rarityBonus;
    enchantment.showTreasureColor = true;
    items.push_back(std::move(enchantment));
  }
  items.push_back(Plain(u"shiny", 1));
  return items;
}

// Poison is added unconditionally, so the result is never empty. That matters to users of the
// list: MakeOneItemForTreasure reads an empty list as "no elements" and turns runestones into
// wands.
std::vector<ItemData::Element> TreasureFactory::MakeListOfPossibleElements() const {
  using E = ItemData::Element;
  static constexpr std::pair<std::u16string_view, E> byLocation[] = {{u"fungus_forest", E::Vigor},
                                                                     {u"undead_crypt", E::AEther},
                                                                     {u"bronze_mine", E::Fire},
                                                                     {u"mountain_climb", E::Air},
                                                                     {u"icy_ridge", E::Ice}};
  std::vector<E> elements{E::Poison};
  const QuestController* quests = QuestController::instance();
  if (quests == nullptr) return elements;
  for (const auto& [questId, element] : byLocation) {
    if (quests->IsAvailable(questId)) elements.push_back(element);
  }
  return elements;
}

// Returns a pointer into this factory's own fields, so it stays valid only as long as the factory
// does and the caller must not free it.
const TreasureFactory::RarityTable* TreasureFactory::GetRarityChancesForTreasureType(
    TreasureItem::Type type) const {
  // Rare and Epic are settled before the quest check, so they use their own tables from the start.
  // Other kinds get the FTUE table until fungus_forest is available, or while there is no quest
  // controller.
  if (type == K::Rare) return &rarityChancesRareTreasure;
  if (type == K::Epic) return &rarityChancesEpicTreasure;
  const QuestController* quests = QuestController::instance();
  if (!quests || !quests->IsAvailable(u"fungus_forest")) return &rarityChancesFTUE;
  switch (type) {
    case K::Humble:
      return &rarityChancesHumbleTreasure;
    case K::Giant:
      return &rarityChancesGiantTreasure;
    case K::Bone:
      return &rarityChancesRareTreasure;
    case K::Skullnata:
      return &rarityChancesSkullTreasure;
    case K::Emerald:
      return &rarityChancesEmeraldTreasure;
    default:
      return &rarityChancesCommonTreasure;
  }
}

// Slot 0 is the size of the draw, not the weight of Common; slots 1 to 6 are the weights of those
// types. The rarest type is tested first and each miss subtracts its weight. With the default epic
// table, r runs from 0 to 199: 0 gives type 5, 1 to 14 type 4, 15 to 83 type 3, 84 to 173 type 2,
// and 174 to 199 type 1.
ItemData::Rarity::Type TreasureFactory::SelectRarity(const RarityTable* table) {
  // A null table is how callers ask for no roll: the result is Common and nothing is drawn from
  // the loot generator. A table with fewer than 7 slots is treated alike.
  if (!table || table->size() < 7) return ItemData::Rarity::Type::Common;
  int32_t r = LootRandom().Next(0, std::max(0, (*table)[0]));
  for (int32_t i = 6; i >= 1; --i) {
    if (r < (*table)[i]) return static_cast<ItemData::Rarity::Type>(i);
    r -= (*table)[i];
  }
  // Whatever the weights leave over is Common. In the default rare table they add up to 800 of
  // 1000, so 200 in 1000 end here; in the default epic table they fill all 200, so none do.
  return ItemData::Rarity::Type::Common;
}

// The 30 draws come from the loot generator itself, so running this check moves a seeded sequence
// forward.
void TreasureFactory::TestSelectRarity() const {
  std::map<ItemData::Rarity::Type, int32_t> counts;
  for (int i = 0; i < 30; ++i) ++counts[SelectRarity(&rarityChancesEpicTreasure)];
  for (int32_t type = 0; type <= 6; ++type) {
    const auto rarity = static_cast<ItemData::Rarity::Type>(type);
    // Indexing the map creates a zero for a type that was never drawn, so each of the seven types
    // gets its line.
    Utils::Log(std::u16string(EnumToName(rarity)) + u" = " + engine::Utf8ToUtf16(std::to_string(counts[rarity])));
  }
}

// Picks the shop and rarity table for the kind, fills the list, then sorts it. Besides returning
// contents it changes state: Epic, Lost and Emerald chests can restart item dates, and an Emerald
// chest sets a progress flag, so calling it merely to preview a chest has consequences.
Entries TreasureFactory::MakeShopTreasureData(std::u16string_view shopId, TreasureItem::Type type,
                                              const Elements& possibleElements) {
  std::u16string shop(shopId);
  // The comparison relies on the order in which the kinds are declared: moving a kind across Lost
  // changes its shop. For the kinds named in these two branches the passed shopId is overridden;
  // the others keep it.
  if (type < K::Lost || type == K::Gem) {
    const GameConfig* config = GameConfig::singleton();
    shop = config && config->IsTidemark() ? u"gemson_shop" : u"mushroom_shop";
  } else if (type == K::Lost || type == K::Gold || type == K::Skullnata || type == K::Prismatic ||
             type == K::Glitch) {
    shop = u"zorid_shop";
  }
  // The shared pointer is held for the whole method because s is only a raw view of it. s may be
  // null; MakeItemsForTreasure then logs an error and gives nothing.
  const std::shared_ptr<ShopData> data = ShopController::GetShopById(shop);
  const ShopData* s = data.get();
  const RarityTable* table = GetRarityChancesForTreasureType(type);
  const Elements none;
  Entries items;
  // Each call makes its own rarity roll when given a table. Chests filled by two calls therefore
  // pass null for the bulk part and the table for the other, which keeps it to one roll per chest.
  auto list = [&](int32_t n, std::u16string_view key, const RarityTable* t, const Elements& elements) {
    Append(items, MakeItemsForTreasure(s, n, key, t, elements));
  };
  switch (type) {
    case K::Humble:
      // Three times in ten the better-known pool v2_common is used instead of v2_humble. The empty
      // element list means a runestone from either pool becomes a wand.
      list(1, RNG(0.3) ? u"v2_common" : u"v2_humble", table, none);
      break;
    case K::Common:
    case K::Sapphire:
    case K::Ruby:
      list(3, u"v2_common", table, possibleElements);
      break;
    case K::Giant:
    case K::Bone: {
      // The split keeps the total the same. A Giant chest holds 12 items, and in 1 of 20 cases
      // that is 11 common ones plus 1 from v2_complex, which then takes the rarity roll. Bone does
      // the same with 16, as 15 plus 1.
      const int32_t n = type == K::Giant ? 12 : 16;
      if (RNG(0.05)) {
        list(n - 1, u"v2_common", nullptr, possibleElements);
        list(1, u"v2_complex", table, possibleElements);
      } else {
        list(n, u"v2_common", table, possibleElements);
      }
      break;
    }
    case K::Rare:
      list(5, u"v2_common", nullptr, possibleElements);
      list(1, u"v2_complex", table, possibleElements);
      break;
    case K::Epic:
      // The unique is tried first, and crystals only if it fails, so at most one of the two dates
      // restarts. MakeRandomUniqueForTreasure restarts uniqueDate itself, while
      // MakeCrystalsForTreasure touches no date, so crystalDate has to be set here.
      if (EvalUnique()) {
        Append(items, MakeRandomUniqueForTreasure());
      } else if (EvalCrystal()) {
        items.push_back(MakeCrystalsForTreasure(5, 10));
        crystalDate = DateWrapper::Now();
      } else {
        list(1, u"v2_delta", table, possibleElements);
      }
      break;
    case K::Element:
      list(4, u"day0rune", nullptr, possibleElements);
      list(2, u"day0wand", nullptr, possibleElements);
      list(2, u"v2_complex", nullptr, possibleElements);
      break;
    case K::Lost:
      Append(items, MakeRandomUniqueForTreasure());
      break;
    case K::Ki: {
      engine::IRandom& shared = Utils::random();
      // The coin is tossed only once the flag is set; before that the chest always holds crystals
      // without petals.
      if (ProgressFlags::GetFlag(u"first_moonbloom_acquired") && shared.Next(0, 2) == 0) {
        const int32_t p = shared.Next(1, 4);
        items.push_back(MakePetalsForTreasure(p));
        // Petals are paid for with crystals. The upper bound is exclusive, so 1 petal comes with 4
        // to 7 crystals, 2 with 3 to 5, and 3 with 2 or 3.
        items.push_back(MakeCrystalsForTreasure(5 - p, 10 - 2 * p));
      } else {
        items.push_back(MakeCrystalsForTreasure(5, 10));
      }
      items.push_back(MakeKiForTreasure());
      break;
    }
    case K::Gold:
    case K::Prismatic:
    case K::Glitch:
      items.emplace_back();
      break;
    case K::Skullnata:
      AddSkullnataItems(items, s, table, possibleElements);
      break;
    case K::Emerald:
      AddEmeraldItems(items);
      // Must follow AddEmeraldItems, which reads this flag to guarantee a moonbloom bud in the
      // first emerald chest. Set earlier, it would cancel that guarantee.
      if (!ProgressFlags::GetFlag(u"got_emerald_egg")) ProgressFlags::SetFlag(u"got_emerald_egg", true);
      break;
    case K::Gem:
      // The caller's elements are ignored: a gem is always given Stone.
      AddGemItems(items, {ItemData::Element::Stone});
      break;
  }
  // Sorts from the lowest rarity type to the highest, so the item that won the roll, which
  // MakeItemsForTreasure puts first, moves to the end. The stable sort keeps entries of equal
  // rarity in the order they were added. A Skullnata chest keeps its order of resource, runes or
  // wands, pool item and extra.
  if (type != K::Skullnata) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Data::ItemInTreasure& a, const Data::ItemInTreasure& b) {
                       return a.rarityType < b.rarityType;
                     });
  }
  return items;
}

// Gathers the pool's entries whose requirements are met, makes one rarity roll, and spreads the
// remaining count over common stacks. The counts add up to itemCount, because the last candidate
// left takes everything that remains.
Entries TreasureFactory::MakeItemsForTreasure(const ShopData* shopData, int32_t itemCount,
                                              std::u16string_view key, const RarityTable* rarityChances,
                                              const Elements& possibleElements) {
  std::vector<std::u16string> candidates;
  if (shopData) {
    if (const auto pool = shopData->permutableEntriesDict.find(key);
        pool != shopData->permutableEntriesDict.end()) {
      for (const std::u16string& id : pool->second->entries) {
        const auto entry = shopData->entriesDict.find(id);
        if (entry == shopData->entriesDict.end()) {
          Utils::LogError(u"Treasure Factory wants to make item " + id +
                          u" but the shop is missing that entry.");
          // A pool id without a shop entry is logged and passed over, so one bad id does not empty
          // the chest.
          continue;
        }
        if (entry->second->EvaluateRequirements()) candidates.push_back(id);
      }
    }
  }
  // Covers a null shop, an unknown pool key and a pool with nothing available alike. It returns
  // before the rarity roll, so no loot draw is used up.
  if (candidates.empty()) {
    Utils::LogError(u"Insufficient itemIds to make items for treasure");
    return {};
  }
  Entries items;
  const ItemData::Rarity::Type rarity = SelectRarity(rarityChances);
  int32_t left = itemCount;
  if (rarity != ItemData::Rarity::Type::Common) {
    // The winner stays among the candidates, so the same id can turn up again as a common stack. A
    // reference is enough here because nothing is erased while it is in use.
    const std::u16string& id = candidates[LootRandom().Next(0, static_cast<int>(candidates.size()))];
    items.push_back(MakeOneItemForTreasure(id, 1, 1, possibleElements, rarity));
    if (itemCount == 1) return items;
    left = itemCount - 1;
  }
  // Ends the halving once the rest is small. For 12 items it is 2, and the stacks might be 6, 4, 1
  // and 1. For 16 it is 3, so a rest of 2 goes out as one stack. Below 10 items it has no effect,
  // as a rest of 1 is already handled on its own.
  const int32_t threshold = itemCount / 5;
  while (left > 0 && !candidates.empty()) {
    int32_t stack = left;
    // Takes half, rounded down, plus one on a coin toss. With at least 2 left this lies between 1
    // and left, so the loop always advances and never gives too many.
    if (!(left < threshold || left == 1 || candidates.size() == 1)) stack = left / 2 + (RNG(0.5) ? 1 : 0);
    // Copied, not referenced, because the next line erases it from the vector. Erasing also keeps
    // two common stacks from sharing an id.
    const std::u16string id = candidates[LootRandom().Next(0, static_cast<int>(candidates.size()))];
    std::erase(candidates, id);
    items.push_back(MakeOneItemForTreasure(id, 1, stack, possibleElements, ItemData::Rarity::Type::Common));
    left -= stack;
  }
  return items;
}

// Draws the seed first and then the element, both from the loot generator; swapping them would
// change what a given seed produces. With no elements the item gets Stone without a draw, and a
// runestone is replaced by a wand.
Data::ItemInTreasure TreasureFactory::MakeOneItemForTreasure(std::u16string_view itemId, int32_t level,
                                                             int32_t count, const Elements& possibleElements,
                                                             ItemData::Rarity::Type rarity) {
  Data::ItemInTreasure e;
  e.id =
      itemId == u"runestone" && possibleElements.empty() ? std::u16string(u"wand") : std::u16string(itemId);
  e.level = level;
  e.countMin = count;
  e.countMax = count;
  e.rarityType = rarity;
  e.rngSeed = LootRandom().Next(0, 999999);
  e.element = possibleElements.empty() ? ItemData::Element::Stone
                                       : possibleElements[static_cast<size_t>(LootRandom().Next(
                                             0, static_cast<int>(possibleElements.size())))];
  return e;
}

Data::ItemInTreasure TreasureFactory::MakeUniqueForTreasure(std::u16string_view itemId) {
  Data::ItemInTreasure e = Plain(itemId, 1);
  e.level = 6;
  return e;
}

// Starts from all unique ids and removes those not to be given: items already owned with a
// lostCount of 32 or more, and items whose zorid_shop entry fails its requirements. An id the shop
// does not list stays in.
Entries TreasureFactory::MakeRandomUniqueForTreasure() {
  std::vector<std::u16string> ids;
  if (const ItemFactory* items = ItemFactory::singleton()) ids = items->uniqueIds;
  const Inventory* inventory = Inventory::singleton();
  const std::shared_ptr<ShopData> zorid = ShopController::GetShopById(u"zorid_shop");
  // Runs from the back so that erasing an entry does not shift the ones still to be checked.
  for (size_t i = ids.size(); i-- > 0;) {
    const Item* owned = inventory ? inventory->GetFirstItemWithId(ids[i]) : nullptr;
    bool drop = owned && owned->lostCount >= 32;
    if (!drop && zorid) {
      const auto entry = zorid->entriesDict.find(ids[i]);
      drop = entry != zorid->entriesDict.end() && !entry->second->EvaluateRequirements();
    }
    if (drop) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Restarted before the result is known, so the crystals given when no unique is left also count
  // as a unique drop for the timer.
  uniqueDate = DateWrapper::Now();
  if (ids.empty()) return {MakeCrystalsForTreasure(5, 10)};
  // This pick goes through Utils::random(), whereas rarity rolls and pool picks go through
  // LootRandom().
  return {
      MakeUniqueForTreasure(ids[static_cast<size_t>(Utils::random().Next(0, static_cast<int>(ids.size())))])};
}

Data::ItemInTreasure TreasureFactory::MakeCrystalsForTreasure(int32_t minInclusive, int32_t maxExclusive) {
  return Plain(u"ki_crystal", Utils::random().Next(minInclusive, maxExclusive));
}

Data::ItemInTreasure TreasureFactory::MakePetalsForTreasure(int32_t count) {
  return Plain(u"moonbloom_petal", count);
}

Data::ItemInTreasure TreasureFactory::MakeKiForTreasure() {
  // The upper bound is exclusive, so this gives 500 to 4999.
  return Plain(u"ki", Utils::random().Next(500, 5000));
}

// Adds a resource, runestones or wands, one item from the skullnata pool, and usually an extra.
// Only the pool item takes the rarity roll; if the pool yields nothing, the other entries are
// still given.
void TreasureFactory::AddSkullnataItems(Entries& items, const ShopData* shopData,
                                        const RarityTable* rarityChances, const Elements& possibleElements) {
  engine::IRandom& shared = Utils::random();
  static constexpr std::u16string_view resources[] = {u"ki", u"stone", u"wood", u"tar", u"bronze"};
  const std::u16string_view resource = resources[shared.Next(5)];
  items.push_back(Plain(resource, shared.Next(10, 51)));
  // Drawn before the choice below so that both outcomes use the same count, 2 to 5. Wands come up
  // once in six.
  const int32_t c = shared.Next(2, 6);
  if (shared.Next(6) != 0) {
    items.push_back(
        MakeOneItemForTreasure(u"runestone", 1, c, possibleElements, ItemData::Rarity::Type::Common));
  } else {
    items.push_back(MakeOneItemForTreasure(u"wand", 1, c, {}, ItemData::Rarity::Type::Common));
  }
  Append(items, MakeItemsForTreasure(shopData, 1, u"skullnata", rarityChances, {}));
  switch (shared.Next(9)) {
    case 0:
      break;
    case 1:
      items.push_back(Plain(u"moonbloom_petal", 1));
      break;
    case 2:
      items.push_back(Plain(u"name_tag", 1));
      break;
    case 3:
    case 4:
      items.push_back(Plain(u"ki_crystal", 1));
      break;
    // Cases 5 to 8, so 4 in 9 chests add 1 to 4 crystal powder. One in 9 adds nothing.
    default:
      items.push_back(Plain(u"crystal_powder", shared.Next(1, 5)));
      break;
  }
}

// The special items are tried in a fixed order and the first hit ends the search, restarting only
// its own date. A chest therefore gives exactly one entry, and the later items' timers are
// untouched by an earlier win.
void TreasureFactory::AddEmeraldItems(Entries& items) {
  if (EvaluateMoonbloomBud() || !ProgressFlags::GetFlag(u"got_emerald_egg")) {
    items.push_back(Plain(u"moonbloom_bud", 1));
    moonbloomBudDate = DateWrapper::Now();
  } else if (EvaluateHourglass()) {
    items.push_back(Plain(u"hourglass", 1));
    hourglassDate = DateWrapper::Now();
  } else if (EvaluateResonantClay()) {
    items.push_back(Plain(u"resonant_clay", 1));
    resonantClayDate = DateWrapper::Now();
  } else {
    engine::IRandom& shared = Utils::random();
    if (shared.Next(3) != 0) {
      items.push_back(Plain(u"crystal_powder", shared.Next(1, 5)));
    } else {
      const int32_t n = shared.Next(6);
      // Half of the six values give 1 petal, two give 2, and one gives 3. Petals themselves come
      // up in a third of these fallback rolls, powder in the rest.
      items.push_back(Plain(u"moonbloom_petal", n <= 2 ? 1 : n <= 4 ? 2 : 3));
    }
  }
}

void TreasureFactory::AddGemItems(Entries& items, const Elements& possibleElements) {
  engine::IRandom& shared = Utils::random();
  static constexpr std::u16string_view lesser[] = {u"topaz_gem", u"opal_gem", u"amethyst_gem", u"quartz_gem"};
  static constexpr std::u16string_view greater[] = {u"ruby_gem", u"sapphire_gem", u"emerald_gem",
                                                    u"diamond_gem"};
  // Two in three gems are from the lesser list, so each lesser gem has a chance of 1 in 6 and each
  // greater one 1 in 12. Next(4) below is tied to both lists having four entries.
  const bool useLesser = shared.Next(3) != 0;
  const std::u16string_view gem = (useLesser ? lesser : greater)[shared.Next(4)];
  items.push_back(MakeOneItemForTreasure(gem, 1, 1, possibleElements, ItemData::Rarity::Type::Common));
}

// The drop a foe carries: a treasure-by-id burst on its death, 15 tics later, 4 cells on.
CharacterBurstSpawner* TreasureFactory::AddTreasureToCharacter(std::u16string_view treasureId,
                                                               Character& character) {
  // Only the id is stored; no treasure is resolved or rolled here. The component belongs to the
  // character's game object, so the returned pointer must not be deleted by the caller.
  auto* drop = character.gameObject().AddComponent<CharacterBurstTreasureById>();
  drop->treasureId = std::u16string(treasureId);
  drop->lifecycleEvent = CharacterBurstSpawner::LifecycleEvent::Died;
  drop->ticDelay = 15;
  drop->positionOffset = IntPosition(4, 0, 0);
  return drop;
}

// Selects a template path by kind, starting from the humble one. Humble, Bone, Lost, Ki, Element,
// Sapphire and Ruby have no case and keep it.
CharacterTreasureSpawner* TreasureFactory::GetTreasureSpawnerForType(TreasureItem::Type type) {
  const std::string* path = &treasureDrop0;
  switch (type) {
    case K::Common:
      path = &treasureDrop1;
      break;
    case K::Giant:
      path = &treasureDrop2;
      break;
    case K::Rare:
      path = &treasureDrop3;
      break;
    case K::Epic:
      path = &treasureDrop4;
      break;
    case K::Gold:
      path = &treasureDropGold;
      break;
    case K::Emerald:
      path = &treasureDropEmerald;
      break;
    case K::Skullnata:
      path = &treasureDropSkullnata;
      break;
    case K::Prismatic:
      path = &treasureDropPrismatic;
      break;
    case K::Glitch:
      path = &treasureDropGlitch;
      break;
    case K::Gem:
      path = &treasureDropGem;
      break;
    default:
      break;
  }
  // Without a chest of its own the kind lies as the humble chest, holding what was rolled.
  if (path->empty()) path = &treasureDrop0;
  // If treasureDrop0 is empty too, nothing is instantiated, and the error below reports an empty
  // path.
  engine::GameObject* object = path->empty() ? nullptr : Utils::InstantiatePrefab(*path);
  CharacterTreasureSpawner* spawner = object ? object->GetComponent<CharacterTreasureSpawner>() : nullptr;
  if (!spawner) {
    Utils::LogError("Treasure factory: the chest template '" + *path + "' holds no treasure spawner");
    // A template that loads without a spawner is removed again, so the caller gets null and no
    // stray object stays in the world.
    if (object) engine::World::Get().Destroy(object);
  }
  return spawner;
}

}  // namespace glyphrun

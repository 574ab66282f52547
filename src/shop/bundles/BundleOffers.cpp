// What each bundle gives, when it starts and the list its dialog shows.
#include "shop/bundles/BundleOffers.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

using E = ItemData::Element;
using Items = std::vector<Item*>;

namespace BundleItems {

// Builds a weapon from its terms for MainWeapon, MadeOnce and TalismanOrLost. Returns null when
// the factory makes nothing, and callers rely on Push to drop that. Terms without a bonus leave
// the rarity unset, so the factory is handed none rather than a rarity of bonus 0.
Item* MakeWeapon(const WeaponTerms& terms) {
  std::optional<ItemData::Rarity> rarity;
  if (terms.bonus) {
    const int32_t b = *terms.bonus;
    ItemData::Rarity r;
    // Type, level bonus, quality and perfection all come from the one number, so a new bonus in
    // the terms moves them together. The stat seed is the part of the rarity that the terms choose
    // separately.
    r.type = ItemData::Rarity::GetTypeForBonus(b);
    r.SetLevelBonus(b);
    r.quality = ItemData::Rarity::GetQualityThreshold(b);
    r.isPerfect = ItemData::Rarity::IsBonusPerfect(b);
    r.selectedStatSeed = terms.statSeed;
    rarity = r;
  }
  // The terms carry a display level, which has to be converted to an item level before the factory
  // sees it. The direct factory calls further down pass 1 without this conversion.
  Item* item = ItemFactory::MakeItemWithLevelAndAbilities(
      terms.itemId, ItemFactory::CalculateItemLevelFromDisplayLevel(terms.displayLevel), terms.element, terms.seed, rarity,
      std::nullopt, std::nullopt, true);
  if (!item) return nullptr;
  // Name tag and signature are text ids, looked up here when the weapon is made. A null id leaves
  // whatever the factory set.
  if (terms.nameTag) item->nameTag = Te::xt(terms.nameTag);
  if (terms.signature) item->signature = Te::xt(terms.signature);
  if (terms.shiny) item->isShiny = true;
  return item;
}

// Makes one chest per call, so a bundle with several chests calls it several times. Without loot
// elements the factory receives an empty list, not the list of possible ones. Returns null while
// there is no treasure factory.
Item* MakeTreasure(std::u16string_view treasureId, bool withLootElements) {
  TreasureFactory* factory = TreasureFactory::singleton();
  if (!factory) return nullptr;
  const std::vector<E> elements = withLootElements ? factory->MakeListOfPossibleElements() : std::vector<E>{};
  return factory->MakeTreasureItem(u"mushroom_shop", treasureId, elements, std::nullopt);
}

// Two routes lead to one counted item: a resource id gets a bare Item on a new object, and any
// other id goes to ItemFactory. The count is one stack size, so 555 ki is a single item with count
// 555.
Item* MakeCounted(std::u16string_view itemId, int32_t count) {
  static constexpr std::u16string_view resources[] = {u"ki", u"stone", u"wood", u"tar", u"bronze"};
  Item* item = nullptr;
  // The loop runs on after a match, which is harmless because the ids differ. An id listed twice
  // would create two objects and leave the first one unused.
  for (const std::u16string_view r : resources) {
    if (r != itemId) continue;
    // No prototype is needed: the inventory turns these ids into resources.
    engine::GameObject* object = engine::World::Get().CreateGameObject(std::string("Bundle resource"));
    item = object->AddComponent<Item>();
    item->id = std::u16string(itemId);
  }
  if (!item) item = ItemFactory::MakeItem(itemId);
  if (item) item->count = count;
  return item;
}

// False when there is no inventory or the player does not own the item, so a player without a copy
// counts as not having lost it. A lostCount of 31 gives false, 32 gives true.
bool IsLostTo32(std::u16string_view itemId) {
  const Inventory* inventory = Inventory::singleton();
  const Item* owned = inventory ? inventory->GetFirstItemWithId(itemId) : nullptr;
  return owned && owned->lostCount >= 32;
}

}  // namespace BundleItems

namespace {

using BundleItems::MakeCounted;
using BundleItems::MakeTreasure;
using BundleItems::WeaponTerms;

// Drops null, so the lists built here hold no null entries. An item that could not be made
// shortens the list and the rest is still given. Duplicates are kept, and some bundles push the
// same weapon twice on purpose.
void Push(Items& items, Item* item) {
  if (item) items.push_back(item);
}

// Start test shared by several bundles. Without a quest controller the answer is false, so those
// bundles do not start.
bool Available(std::u16string_view questId) {
  const QuestController* quests = QuestController::singleton();
  return quests && quests->IsAvailable(questId);
}

constexpr const char16_t* PATRON = u"tid_shop_indie_patron";

// The collection's cosmetic on the weapon (and on the player's own copy), and the player's
// cosmetic of the collection made or dropped when not owned yet.
void ApplyCosmetic(Item* weapon, std::u16string_view collectionId) {
  if (!weapon) return;
  // Set before any lookup, so the weapon names its collection even when no cosmetic object is
  // found or made below.
  weapon->cosmeticId = std::u16string(collectionId);
  CosmeticController* cosmetics = CosmeticController::singleton();
  CosmeticController::Collection* collection = cosmetics ? cosmetics->GetCollection(collectionId) : nullptr;
  Cosmetic* made = nullptr;
  // Ownership is asked for this collection, this weapon's id and the Stone element. On a repeated
  // GetItems call an owned cosmetic skips the making, so the player is not given a second one.
  if (collection && !cosmetics->GetOwnedCosmeticItemEntry(collectionId, weapon->id, E::Stone)) {
    // The prismatic collection gets an entry built for exactly this weapon. Another collection,
    // such as golden, leaves the choice of item to DropFinalItemForCollection.
    if (collectionId == u"prismatic") {
      made = cosmetics->MakeCosmeticAndAddToInventory(CosmeticController::ItemEntry(weapon->id, E::Stone), *collection);
    } else {
      made = cosmetics->DropFinalItemForCollection(*collection);
    }
  }
  // Reached with nothing made either because the cosmetic was already owned or because making it
  // gave null. In both cases the one in the inventory, if there is one, is used.
  if (!made && cosmetics) made = cosmetics->FindInventoryCosmetic(collectionId, weapon->id, E::Stone);
  if (made) {
    weapon->cosmetic = engine::Handle<Cosmetic>(made);
    // Ties the cosmetic to the group of the bundle's weapon. A cosmetic without a target item is
    // still put on the weapon.
    if (made->targetItem) made->targetItem->appliedGroupId = weapon->GetGroupId();
  }
  // The player's own copy takes the patron's signature and the look.
  Inventory* inventory = Inventory::singleton();
  Item* owned = inventory ? inventory->GetFirstItemWithId(weapon->id) : nullptr;
  // Changes the first inventory item with the weapon's id, not each copy. The comparison skips the
  // case where that item is the bundle's weapon itself.
  if (owned && owned != weapon) {
    owned->signature = weapon->signature;
    owned->cosmeticId = weapon->cosmeticId;
    owned->cosmetic = weapon->cosmetic;
  }
}

}  // namespace

// ---------------------------------------------------------------- main weapons

Item* MainWeaponBundle::MainWeapon() {
  // Terms() is read when the handle is empty, so repeated GetItems calls hand out the same weapon
  // instead of creating another. If making it gave null, the next call tries again.
  if (!weapon_) weapon_ = engine::Handle<Item>(BundleItems::MakeWeapon(Terms()));
  return weapon_.get();
}

WeaponTerms AdaptiveStingerBundleEntryData::Terms() const {
  // The fifth value is the optional bonus, 10 here, and the first number, 6, is the display level.
  // The null is the absent name tag, PATRON is the signature, and the last value says whether the
  // weapon is shiny.
  return {u"adaptive_stinger", 6, E::Stone, 2, 10, 2, nullptr, PATRON, false};
}
std::optional<Items> AdaptiveStingerBundleEntryData::GetItems() {
  Items items;
  Item* sword = MainWeapon();
  // Runs before the weapon joins the list, so the list's weapon already has its look. Both this
  // call and Push accept a null sword.
  ApplyCosmetic(sword, u"prismatic");
  Push(items, sword);
  Push(items, MakeTreasure(u"ki_treasure", false));
  Push(items, MakeCounted(u"moonbloom", 1));
  return items;
}

WeaponTerms AshenAvengerBundleEntryData::Terms() const {
  return {u"socketed_shield", 4, E::Fire, 1, 8, 0, u"tid_shop_ashen_0", PATRON, true};
}
bool AshenAvengerBundleEntryData::CheckStartConditions() { return Available(u"icy_ridge"); }
std::optional<Items> AshenAvengerBundleEntryData::GetItems() {
  Items items;
  Push(items, MainWeapon());
  Push(items, MakeTreasure(u"lost", false));
  for (const char16_t* what : {u"sword", u"shield", u"crossbow", u"quarterstaff", u"wand"}) {
    // These are plain level 1 items without rarity. The factory makes one of each and the count
    // turns it into a stack of 64, so five list entries give 320 items.
    Item* item = ItemFactory::MakeItemWithLevelAndAbilities(what, 1, E::Stone, 0, std::nullopt, std::nullopt,
                                                            std::nullopt, true);
    if (item) item->count = 64;
    Push(items, item);
  }
  return items;
}

WeaponTerms ColdsnapArbalestBundleEntryData::Terms() const {
  return {u"socketed_crossbow", 5, E::Ice, 1, 8, 3, u"tid_shop_coldsnap_0", PATRON, true};
}
bool ColdsnapArbalestBundleEntryData::CheckStartConditions() { return Available(u"temple"); }
std::optional<Items> ColdsnapArbalestBundleEntryData::GetItems() {
  Items items;
  Push(items, MainWeapon());
  Push(items, MakeTreasure(u"lost", false));
  Push(items, MakeTreasure(u"lost", false));
  Push(items, MakeCounted(u"name_tag", 1));
  return items;
}

WeaponTerms GhostSlayerBundleEntryData::Terms() const {
  return {u"socketed_staff", 6, E::Vigor, 83, 11, 3, u"tid_shop_ghost_slayer_0", PATRON, true};
}
bool GhostSlayerBundleEntryData::CheckStartConditions() {
  const QuestController* quests = QuestController::singleton();
  // Needs a star difficulty of 3 or more; 2 is not enough. Without a quest controller the bundle
  // does not start.
  return quests && quests->GetStarDifficultyForQuest(u"fungus_forest") > 2;
}
std::optional<Items> GhostSlayerBundleEntryData::GetItems() {
  Items items;
  Push(items, MainWeapon());
  // Five chests of each of three kinds, 15 in all, with the treasure_4 ones first. With the staff
  // and the ki the list has 17 entries when everything could be made.
  for (const char16_t* what : {u"treasure_4", u"treasure_3", u"treasure_2"}) {
    for (int i = 0; i < 5; ++i) Push(items, MakeTreasure(what, true));
  }
  Push(items, MakeCounted(u"ki", 555));
  return items;
}
void GhostSlayerBundleEntryData::ParseEntry(std::u16string_view sjson) {
  // The base reads the common bundle fields first, then the two flags are added. A text without
  // these keys reads as not seen yet. The keys must stay the same as in SerializeEntry, or the
  // flags are lost between saving and loading.
  LimitedTimeBundle::ParseEntry(sjson);
  hasSeenGhostSlayer = SlimJson::ParseBool(sjson, u"hsgs", false);
  HasSeenReminder = SlimJson::ParseBool(sjson, u"hsr", false);
}
void GhostSlayerBundleEntryData::SerializeEntry() const {
  // Adds to the record the caller has already opened: the base's fields, then this bundle's.
  // Nothing is opened or closed here.
  LimitedTimeBundle::SerializeEntry();
  SlimJson::AddProperty(u"hsgs", hasSeenGhostSlayer);
  SlimJson::AddProperty(u"hsr", HasSeenReminder);
}

WeaponTerms OblivionMaulBundleEntryData::Terms() const {
  return {u"socketed_hammer", 5, E::AEther, 13, 7, 6, u"tid_shop_oblivion_0", PATRON, true};
}
bool OblivionMaulBundleEntryData::CheckStartConditions() { return Available(u"bronze_mine"); }
std::optional<Items> OblivionMaulBundleEntryData::GetItems() {
  Items items;
  Push(items, MainWeapon());
  Push(items, MakeTreasure(u"treasure_gold", false));
  // All four ids are in MakeCounted's resource table, so each becomes a bare item with count 3000
  // and no prototype is looked up.
  for (const char16_t* what : {u"stone", u"wood", u"tar", u"bronze"}) Push(items, MakeCounted(what, 3000));
  return items;
}

WeaponTerms PoisonsEdgeBundleEntryData::Terms() const {
  return {u"socketed_long_sword", 4, E::Poison, 0, 5, 4, u"tid_shop_poisons_edge_0", PATRON, true};
}
std::optional<Items> PoisonsEdgeBundleEntryData::GetItems() {
  Items items;
  Push(items, MainWeapon());
  Push(items, MakeTreasure(u"treasure_4", true));
  Push(items, MakeCounted(u"ki", 10000));
  return items;
}

WeaponTerms TitanicBundleEntryData::Terms() const {
  // No bonus here, so MakeWeapon passes no rarity to the factory, and the stat seed of 0 goes
  // unused.
  return {u"blade_of_god", 6, E::Stone, -1, std::nullopt, 0, nullptr, PATRON, false};
}
bool TitanicBundleEntryData::CheckStartConditions() {
  const CosmeticController* cosmetics = CosmeticController::singleton();
  // Without a cosmetic controller the golden blade counts as not owned, so the quest alone
  // decides. Once it is owned, the start test fails.
  const bool ownsGolden = cosmetics && cosmetics->GetOwnedCosmeticItemEntry(u"golden", u"blade_of_god", E::Stone);
  return Available(u"bronze_mine") && !ownsGolden;
}
std::optional<Items> TitanicBundleEntryData::GetItems() {
  Items items;
  Item* blade = MainWeapon();
  ApplyCosmetic(blade, u"golden");
  Push(items, blade);
  // Five stacks of 256, one for each element named here. Stone is not among the runes; the wands
  // after them are the Stone items.
  for (const E e : {E::AEther, E::Fire, E::Ice, E::Poison, E::Vigor}) {
    Item* rune = ItemFactory::MakeItemWithLevelAndAbilities(u"runestone", 1, e, 0, std::nullopt, std::nullopt,
                                                            std::nullopt, true);
    if (rune) rune->count = 256;
    Push(items, rune);
  }
  Item* wand = ItemFactory::MakeItemWithLevelAndAbilities(u"wand", 1, E::Stone, 0, std::nullopt, std::nullopt,
                                                          std::nullopt, true);
  if (wand) wand->count = 256;
  Push(items, wand);
  return items;
}
void TitanicBundleEntryData::ParseEntry(std::u16string_view sjson) {
  // Same order as the other bundle with its own flag: base first, then the key that SerializeEntry
  // writes, false when absent.
  LimitedTimeBundle::ParseEntry(sjson);
  hasSeenTitanicBundle = SlimJson::ParseBool(sjson, u"hstb", false);
}
void TitanicBundleEntryData::SerializeEntry() const {
  LimitedTimeBundle::SerializeEntry();
  SlimJson::AddProperty(u"hstb", hasSeenTitanicBundle);
}

// ---------------------------------------------------------------- contents lists

std::u16string ContentsListBundle::LineText(const Line& line) const {
  std::u16string text = Te::xt(line.textId);
  if (line.element) {
    const std::u16string word = Te::xt(ItemData::ReplacementTidForElement(*line.element));
    // Replaces each marker, which is 9 characters long, and goes on searching behind the inserted
    // word. With a marker at 0 and a word of 4 letters the next search starts at 4, so a word that
    // itself held the marker could not cause an endless loop. A line without an element skips this
    // and keeps its text as it is.
    for (size_t at = text.find(u"<element>"); at != std::u16string::npos; at = text.find(u"<element>", at + word.size()))
      text.replace(at, 9, word);
  }
  return text;
}

// Shows the whole bundle as one placeholder item whose description lists the contents. The list
// comes from Lines() while the player receives what GetItems() returns. Nothing links the two, so
// a changed amount or item has to be changed in both.
Item* ContentsListBundle::MakeInventoryItem() {
  PrepareWeapons();
  if (!placeholderItem_) {
    const Inventory* inventory = Inventory::singleton();
    // The placeholder is kept for later calls. Without an inventory the handle stays empty, this
    // call returns null and the next one tries again.
    placeholderItem_ = engine::Handle<Item>(inventory ? inventory->MakeReward(u"big_o", 1, false) : nullptr);
  }
  Item* item = placeholderItem_.get();
  if (!item) return nullptr;
  std::u16string list = Te::xt(u"Contains:");
  for (const Line& line : Lines()) {
    list += u"\n \u2022 " + LineText(line);
    if (ShowsAmount(line)) list += u" x" + ToText(line.amount);
  }
  // Assigned, not appended, so opening the dialog again rebuilds the list on the same placeholder
  // instead of making it longer.
  item->description.line1 = list;
  return item;
}

namespace {

// Fills the handle once and then returns what it holds. While it is filled the terms are ignored,
// so different terms passed later change nothing.
Item* MadeOnce(engine::Handle<Item>& field, const WeaponTerms& terms) {
  if (!field) field = engine::Handle<Item>(BundleItems::MakeWeapon(terms));
  return field.get();
}

// Common terms of the weapons made once: seed 0, stat seed 4, no name tag, no signature, not
// shiny. The level is a display level, as MakeWeapon converts it.
WeaponTerms Once(const char16_t* id, int32_t level, E e, int32_t bonus) {
  return {id, level, e, 0, bonus, 4, nullptr, nullptr, false};
}

// A talisman unless the player's own is lost 32 times over: then a "lost" chest.
Item* TalismanOrLost(std::u16string_view id, const WeaponTerms& terms) {
  // Tested first, so no talisman is created just to be replaced by the chest. A player who owns
  // none gets the talisman.
  if (BundleItems::IsLostTo32(id)) return MakeTreasure(u"lost", false);
  return BundleItems::MakeWeapon(terms);
}

}  // namespace

std::vector<ContentsListBundle::Line> HalloweenExoticBundleEntryData::Lines() const {
  // Each line is a text id, an amount and an optional element; the empty braces mean no element,
  // so LineText leaves the text unchanged.
  return {{u"Moonbloom", 1, {}}, {u"tid_relic_61", 1, {}}, {u"Hourglass", 1, {}}};
}
std::optional<Items> HalloweenExoticBundleEntryData::GetItems() {
  Items items;
  for (const char16_t* what : {u"moonbloom", u"resonant_clay", u"hourglass"}) Push(items, MakeCounted(what, 1));
  return items;
}

std::vector<ContentsListBundle::Line> HalloweenLollipopBundleEntryData::Lines() const {
  return {{u"tid_treasure_skullnata", 3, {}}, {u"tid_item_66", 1, {}}};
}
std::optional<Items> HalloweenLollipopBundleEntryData::GetItems() {
  Items items;
  // Three separate chests, matching the amount of 3 in Lines(), rather than one chest with a
  // count.
  for (int i = 0; i < 3; ++i) Push(items, MakeTreasure(u"skullnata", true));
  // Without a wand the shopkeeper's scene hands the first one over.
  if (Inventory::HasItemById(u"lollipop_wand")) Push(items, MakeCounted(u"lollipop_wand", 1));
  return items;
}

std::vector<ContentsListBundle::Line> HalloweenLostFoundBundleEntryData::Lines() const {
  return {{u"tid_treasure_LT", 2, {}}, {u"tid_relic_43", 15, {}}, {u"tid_resource_ki_plural", 8000, {}}};
}
std::optional<Items> HalloweenLostFoundBundleEntryData::GetItems() {
  Items items;
  // The crystals are granted first although the dialog lists them second. The order of the two
  // lists may differ, but the amounts, 15 and 8000, agree.
  Push(items, MakeCounted(u"ki_crystal", 15));
  Push(items, MakeTreasure(u"lost", true));
  Push(items, MakeTreasure(u"lost", true));
  Push(items, MakeCounted(u"ki", 8000));
  return items;
}

std::vector<ContentsListBundle::Line> HalloweenMidasBundleEntryData::Lines() const {
  return {{u"tid_treasure_GLD", 2, {}}, {u"Name Tag", 2, {}}, {u"Shiny", 2, {}}};
}
std::optional<Items> HalloweenMidasBundleEntryData::GetItems() {
  Items items;
  Push(items, MakeTreasure(u"treasure_gold", true));
  Push(items, MakeTreasure(u"treasure_gold", true));
  Push(items, MakeCounted(u"shiny", 2));
  Push(items, MakeCounted(u"name_tag", 2));
  return items;
}

std::vector<ContentsListBundle::Line> HalloweenPartyBundleEntryData::Lines() const {
  return {{u"tid_treasure_skullnata", 4, {}}, {u"tid_relic_58", 2, {}}};
}
std::optional<Items> HalloweenPartyBundleEntryData::GetItems() {
  Items items;
  for (int i = 0; i < 4; ++i) Push(items, MakeTreasure(u"skullnata", true));
  Push(items, MakeCounted(u"event_ticket", 2));
  return items;
}

std::vector<ContentsListBundle::Line> HalloweenSlayerBundleEntryData::Lines() const {
  // The five runestone lines share one text id and differ by element, which LineText writes into
  // the text in place of the marker.
  return {{u"tid_item_20", 128, E::Stone}, {u"tid_item_08", 64, E::AEther}, {u"tid_item_08", 64, E::Fire},
          {u"tid_item_08", 64, E::Ice},    {u"tid_item_08", 64, E::Poison}, {u"tid_item_08", 64, E::Vigor}};
}
std::optional<Items> HalloweenSlayerBundleEntryData::GetItems() {
  Items items;
  // Each row is the item id, then its count and element. A row becomes its own chest, so the
  // player gets six chests, not six stacks.
  const std::pair<const char16_t*, std::pair<int32_t, E>> contents[] = {
      {u"wand", {128, E::Stone}},     {u"runestone", {64, E::Fire}},   {u"runestone", {64, E::Ice}},
      {u"runestone", {64, E::Poison}}, {u"runestone", {64, E::Vigor}}, {u"runestone", {64, E::AEther}}};
  TreasureFactory* factory = TreasureFactory::singleton();
  for (const auto& [what, amount] : contents) {
    Data::ItemInTreasure one;
    one.id = std::u16string(what);
    one.level = 1;
    // Equal minimum and maximum make the amount fixed: the wand chest holds 128, never a number
    // drawn from a range.
    one.countMin = amount.first;
    one.countMax = amount.first;
    one.element = amount.second;
    // The explicit contents go in as the last argument, which MakeTreasure leaves unset; hence the
    // direct factory call. Without a factory the list stays empty.
    if (factory) Push(items, factory->MakeTreasureItem(u"mushroom_shop", u"treasure_2", {}, std::vector{one}));
  }
  return items;
}

std::vector<ContentsListBundle::Line> SpringHealthyBundleEntryData::Lines() const {
  return {{u"tid_item_18", 2, E::Vigor}, {u"tid_item_20", 2, E::Vigor}, {u"tid_item_65", 1, {}}};
}
std::optional<Items> SpringHealthyBundleEntryData::GetItems() {
  // The same two weapons are reused on each call and each is pushed twice below, which is how the
  // 2 in Lines() is met. Whoever grants the list receives the same pointer two times.
  Item* s = MadeOnce(sword, Once(u"socketed_sword", 7, E::Vigor, 9));
  Item* w = MadeOnce(wand, Once(u"wand", 7, E::Vigor, 9));
  Items items;
  Push(items, s);
  Push(items, s);
  Push(items, w);
  Push(items, w);
  const Inventory* inventory = Inventory::singleton();
  const Item* talisman = inventory ? inventory->GetFirstItemWithId(u"vigor_talisman") : nullptr;
  // The reverse of IsLostTo32: the voucher goes to a player without the talisman or with fewer
  // than 32 losses, and from 32 on a chest takes its place.
  if (!talisman || talisman->lostCount < 32) {
    Push(items, MakeCounted(u"vigor_talisman_voucher", 1));
  } else {
    Push(items, MakeTreasure(u"lost", false));
  }
  return items;
}

std::vector<ContentsListBundle::Line> SpringNatureGraceBundleEntryData::Lines() const {
  return {{u"tid_relic_57_e", 10, {}}, {u"tid_item_38", 10, {}}};
}
std::optional<Items> SpringNatureGraceBundleEntryData::GetItems() {
  Items items;
  Push(items, MakeCounted(u"moonbloom_petal", 10));
  Item* boost = ItemFactory::MakeEnchantmentWithBonus(6);
  // The null test is needed here because the count is written before Push gets a chance to drop
  // the item.
  if (boost) boost->count = 10;
  Push(items, boost);
  return items;
}

std::vector<ContentsListBundle::Line> SpringRainbowBundleEntryData::Lines() const {
  return {{u"tid_treasure_PRI", 2, {}}, {u"tid_treasure_DT", 2, {}}};
}
std::optional<Items> SpringRainbowBundleEntryData::GetItems() {
  Items items;
  for (const char16_t* what : {u"treasure_prismatic", u"treasure_prismatic", u"treasure_4", u"treasure_4"})
    Push(items, MakeTreasure(what, true));
  return items;
}

std::vector<ContentsListBundle::Line> SummerIronDefenseBundleEntryData::Lines() const {
  // The first text is already translated and starts with a star, so it is not a text id. LineText
  // below is overridden to let it through.
  return {{u"\u26067\u2606 " + Te::xt(u"tid_item_27"), 1, {}}, {u"tid_item_23", 1, {}}, {u"tid_item_39", 1, {}}};
}
std::u16string SummerIronDefenseBundleEntryData::LineText(const Line& line) const {
  // Translates texts starting with "tid_" and returns others as they are. No element marker is
  // replaced here, which suits this bundle because none of its lines has an element.
  return line.textId.starts_with(u"tid_") ? Te::xt(line.textId) : line.textId;
}
std::optional<Items> SummerIronDefenseBundleEntryData::GetItems() {
  Items items;
  const Inventory* inventory = Inventory::singleton();
  // Made through the inventory instead of MakeWeapon, so it has no terms. Without an inventory it
  // is null and the bundle's list goes on without it.
  Item* shield = inventory ? inventory->MakeReward(u"compound_shield", 8, false) : nullptr;
  if (shield) shield->count = 1;
  Push(items, shield);
  Push(items, TalismanOrLost(u"bashing_shield", {u"bashing_shield", 6, E::Stone, -1, std::nullopt, 0, nullptr, nullptr, false}));
  Item* boost = ItemFactory::MakeEnchantmentWithBonus(9);
  if (boost) boost->count = 1;
  Push(items, boost);
  return items;
}

std::vector<ContentsListBundle::Line> SummerMyPreciousBundleEntryData::Lines() const {
  return {{u"tid_treasure_LT", 1, {}}, {u"tid_relic_61", 1, {}}, {u"tid_resource_ki_plural", 8000, {}}};
}
std::optional<Items> SummerMyPreciousBundleEntryData::GetItems() {
  Items items;
  Push(items, MakeTreasure(u"lost", false));
  Push(items, MakeCounted(u"resonant_clay", 1));
  Push(items, MakeCounted(u"ki", 8000));
  return items;
}

std::vector<ContentsListBundle::Line> SummerScorchingHotBundleEntryData::Lines() const {
  return {{u"tid_item_18", 1, E::Fire}, {u"tid_item_20", 1, E::Fire}, {u"tid_item_49", 1, E::Fire}};
}
std::optional<Items> SummerScorchingHotBundleEntryData::GetItems() {
  Items items;
  // Sword and wand stay the same objects over repeated calls, unlike the talisman below.
  Push(items, MadeOnce(sword, Once(u"socketed_sword", 7, E::Fire, 11)));
  Push(items, MadeOnce(wand, Once(u"wand", 7, E::Fire, 9)));
  // Remade on every purchase: the ownership test holds at that moment.
  talisman = engine::Handle<Item>(
      TalismanOrLost(u"fire_talisman", {u"fire_talisman", 6, E::Fire, -1, std::nullopt, 0, nullptr, nullptr, false}));
  // The handle may hold a chest instead of a talisman, depending on the player's losses, or
  // nothing, in which case Push drops it.
  Push(items, talisman.get());
  return items;
}

std::vector<ContentsListBundle::Line> SummerShiningBundleEntryData::Lines() const {
  return {{u"tid_treasure_GLD", 1, {}}, {u"tid_treasure_GLI", 1, {}}, {u"tid_treasure_PRI", 1, {}}};
}
std::optional<Items> SummerShiningBundleEntryData::GetItems() {
  Items items;
  // These chests are made without loot elements, while the spring bundle asks for the prismatic
  // one with them.
  for (const char16_t* what : {u"treasure_gold", u"treasure_glitch", u"treasure_prismatic"})
    Push(items, MakeTreasure(what, false));
  return items;
}

std::vector<ContentsListBundle::Line> WinterAuroraBundleEntryData::Lines() const {
  return {{u"tid_item_39", 3, {}}, {u"tid_item_38", 10, {}}, {u"tid_item_37", 40, {}}};
}
std::optional<Items> WinterAuroraBundleEntryData::GetItems() {
  Items items;
  // Pairs of bonus and count, in the order of Lines(): 3 of bonus 9, 10 of bonus 6 and 40 of bonus
  // 3. Each pair is one stack.
  for (const auto& [bonus, count] : {std::pair{9, 3}, std::pair{6, 10}, std::pair{3, 40}}) {
    Item* boost = ItemFactory::MakeEnchantmentWithBonus(bonus);
    if (boost) boost->count = count;
    Push(items, boost);
  }
  return items;
}

// Called both by MakeInventoryItem and by GetItems, so the weapons exist whichever runs first.
// MadeOnce keeps the second call from making new ones.
void WinterFrostedBundleEntryData::PrepareWeapons() {
  (void)MadeOnce(sword, Once(u"socketed_sword", 7, E::Ice, 9));
  (void)MadeOnce(wand, Once(u"wand", 7, E::Ice, 9));
}
std::vector<ContentsListBundle::Line> WinterFrostedBundleEntryData::Lines() const {
  return {{u"tid_item_18", 2, E::Ice}, {u"tid_item_20", 2, E::Ice}, {u"tid_treasure_DT", 2, {}}};
}
std::optional<Items> WinterFrostedBundleEntryData::GetItems() {
  // Must come before the handles are read. If the dialog was never opened they would be empty, and
  // Push would silently leave the weapons out.
  PrepareWeapons();
  Items items;
  // One sword and one wand, each listed twice, stand for the 2 of each in Lines(). The chests
  // after them are made one by one.
  Push(items, sword.get());
  Push(items, sword.get());
  Push(items, wand.get());
  Push(items, wand.get());
  Push(items, MakeTreasure(u"treasure_4", true));
  Push(items, MakeTreasure(u"treasure_4", true));
  return items;
}

std::vector<ContentsListBundle::Line> WinterSecretStashBundleEntryData::Lines() const {
  return {{u"tid_treasure_skullnata", 1, {}}, {u"tid_treasure_LT", 1, {}}, {u"tid_treasure_GLD", 1, {}},
          {u"tid_relic_43", 20, {}}};
}
std::optional<Items> WinterSecretStashBundleEntryData::GetItems() {
  Items items;
  // One chest of each kind, all with loot elements, followed by a single crystal item with count
  // 20.
  for (const char16_t* what : {u"skullnata", u"lost", u"treasure_gold"}) Push(items, MakeTreasure(what, true));
  Push(items, MakeCounted(u"ki_crystal", 20));
  return items;
}

void WinterTheCoolBundleEntryData::PrepareWeapons() {
  (void)MadeOnce(repeater, Once(u"repeating_crossbow", 10, E::Stone, 11));
}
std::vector<ContentsListBundle::Line> WinterTheCoolBundleEntryData::Lines() const {
  return {{u"tid_item_02", 1, {}}, {u"Shiny", 2, {}}, {u"tid_relic_57_e", 5, {}}};
}
std::optional<Items> WinterTheCoolBundleEntryData::GetItems() {
  // Makes the crossbow if the dialog has not done so already; otherwise the one in the handle is
  // granted.
  PrepareWeapons();
  Items items;
  Push(items, repeater.get());
  Push(items, MakeCounted(u"shiny", 2));
  Push(items, MakeCounted(u"moonbloom_petal", 5));
  return items;
}

}  // namespace glyphrun

// The item's prototype fields, its creation, enchantment setters, stacking identity, name,
// label colours and the costs and points derived from its level and enchantments.
#include "items/Item.h"

#include <algorithm>
#include <random>
#include <string>

#include "actors/HiddenMaxLevelRevert.h"
#include "actors/LostBoostPoints.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "events/EventController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "items/ItemFactory.h"
#include "items/StackSuffixes.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

namespace {

// Fills an item from its template, sets up its starting counts and derives from its state whatever
// others ask of it. Level, element, rarities, name and gems feed the group id, by which stacks are
// told apart and hands are saved. Display level and the two rarity bonuses feed the prices and
// gear points, with running events able to lower the prices. Nothing derived is stored here except
// the cosmetic handle, which is looked up on demand.
bool IsEventActive(std::u16string_view eventId) {
  const EventController* events = EventController::instance();
  return events != nullptr && events->IsEventActive(eventId);
}

bool IsEventActiveAndStarted(std::u16string_view eventId) {
  const EventController* events = EventController::instance();
  return events != nullptr && events->IsEventActiveAndStarted(eventId);
}

void LogFieldError(const engine::TemplateFields& fields, std::string_view key, const std::string& what) {
  Utils::LogError("Template " + fields.source() + ": field " + std::string(key) + ": " + what);
}

// Items made in code (not from a prototype) have no object to carry components.
template <class T>
const T* FindOnObject(const Item& item) {
  try {
    return item.gameObject().GetComponent<T>();
  } catch (const engine::NullReferenceError&) {
    return nullptr;
  }
}

// Type R with level bonus 3, ability indices 1 and 0 and quality 12 gives "_R3:10q12".
// PortGroupIdFrom170ToKnownItem relies on the quality coming last after "q", so a change of this
// layout must be made there too.
void AppendRarityBlock(std::u16string& groupId, const ItemData::Rarity& r) {
  groupId += u"_";
  groupId += EnumToName(r.type);
  groupId += ToText(r.levelBonus());
  groupId += u":";
  groupId += ToText(r.selectedAbilityIndex);
  groupId += ToText(r.selectedAbilityIndex2);
  groupId += u"q";
  groupId += ToText(r.quality);
}

}  // namespace

// Each simple field passes its present value as the default, so a field the template leaves out
// keeps what the item already had.
void Item::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id", id);
  secondaryId = fields.String("secondaryId", secondaryId);
  displayName = fields.String("displayName", displayName);
  level = fields.Int("level", level);
  complexity = fields.Int("complexity", complexity);
  isSocketed = fields.Bool("isSocketed", isSocketed);
  procGenAbilities = fields.Bool("procGenAbilities", procGenAbilities);
  isLost = fields.Bool("isLost", isLost);
  appearInDrops = fields.Bool("appearInDrops", appearInDrops);
  iconPath = fields.String("iconPath", iconPath);
  hudSymbol = fields.String("hudSymbol", hudSymbol);
  canCraftOnAnvil = fields.Bool("canCraftOnAnvil", canCraftOnAnvil);
  canBreakApart = fields.Bool("canBreakApart", canBreakApart);
  canUnmake = fields.Bool("canUnmake", canUnmake);
  canMutateOnMoondial = fields.Bool("canMutateOnMoondial", canMutateOnMoondial);
  canBoostLostItem = fields.Bool("canBoostLostItem", canBoostLostItem);
  isAdornable = fields.Bool("isAdornable", isAdornable);
  isBigGem = fields.Bool("isBigGem", isBigGem);
  isSmallGem = fields.Bool("isSmallGem", isSmallGem);
  showBasicStats = fields.Bool("showBasicStats", showBasicStats);
  showLevelInTitle = fields.Bool("showLevelInTitle", showLevelInTitle);
  collectionGoal = fields.Int("collectionGoal", collectionGoal);
  sortValue = fields.Int("sortValue", sortValue);
  // List fields are replaced as a whole when present, not appended to; an absent list stays
  // untouched.
  if (fields.Has("tags")) tags = fields.Array("tags");
  if (const auto raw = fields.Raw("element")) {
    // An unknown element name is logged and the element already set stays in force.
    if (const auto e = TryEnumFromName<ItemData::Element>(*raw)) {
      element = *e;
    } else {
      LogFieldError(fields, "element", "no element is named " + engine::Utf16ToUtf8(*raw));
    }
  }
  if (fields.Has("preloadDependencies")) {
    preloadDependencies.clear();
    for (const std::u16string& path : fields.Array("preloadDependencies")) {
      preloadDependencies.push_back(engine::Utf16ToUtf8(path));
    }
  }
  // A broken stat or ability record is reported and left out; the rest of the item stands.
  if (fields.Has("baseStats")) {
    // Cleared before reading, so the list ends up with just the records that parsed, in their
    // order, and none of the earlier ones.
    baseStats.clear();
    for (const std::u16string& text : fields.Array("baseStats")) {
      try {
        baseStats.push_back(ItemData::Stat::FromString(text));
      } catch (const std::exception& e) {
        LogFieldError(fields, "baseStats", e.what());
      }
    }
  }
  if (fields.Has("baseAbilities")) {
    baseAbilities.clear();
    for (const std::u16string& text : fields.Array("baseAbilities")) {
      try {
        baseAbilities.push_back(ItemData::Ability::FromString(text));
      } catch (const std::exception& e) {
        LogFieldError(fields, "baseAbilities", e.what());
      }
    }
  }
  if (fields.Has("baseAbilityIds")) baseAbilityIds = fields.Array("baseAbilityIds");
  if (fields.Has("description")) {
    // Unlike the fields above, the lines do not fall back to the earlier text: a description
    // record replaces all three.
    const engine::TemplateFields lines = fields.Record("description");
    description.line1 = lines.String("line1");
    description.line2 = lines.String("line2");
    description.line3 = lines.String("line3");
  }
}

// Needs id, secondaryId, isLost and preloadDependencies to be filled already. It also resets the
// counts, so a saved stack size or lost count must be applied after it.
void Item::Awake() {
  multiIds = MultiIDs(id, secondaryId);
  count = 1;
  lostCount = isLost ? 1 : 0;
  lostBoostsUsed = 0;
  PreloadDependencies();
}

void Item::SetRarity(std::optional<ItemData::Rarity> value) {
  rarity_ = std::move(value);
  // Called after the new value is stored, so the hook sees the new rarity. Both setters go through
  // it; writing rarity_ directly would skip it.
  OnRarityChanged();
}

void Item::SetSecondRarity(std::optional<ItemData::Rarity> value) {
  secondRarity_ = std::move(value);
  OnRarityChanged();
}

Item* Item::FromString(std::u16string_view sjson) {
  ItemFactory* factory = ItemFactory::singleton();
  if (factory == nullptr) {
    Utils::LogError(u"No item factory to read an item record.");
    // Callers must be ready for null, here as well as from the factory.
    return nullptr;
  }
  return factory->ItemFromString(sjson);
}

std::u16string Item::ToString() const {
  return ItemFactory::ItemToString(*this);
}

// The parts are joined in a fixed order, and saves hold the result for the hands, so changing the
// format would keep old saves from finding their weapons. A level 5 item "sword" of element Stone
// without extras gives "sword_lv5"; shiny and tagged "Fang" it gives "sword_lv5S_Fang".
std::u16string Item::GetGroupId() const {
  // Lost items are told apart by id alone: level, enchantments and name do not split them into
  // separate stacks.
  if (isLost) return id;
  std::u16string groupId = id + u"_lv" + ToText(level);
  // Stone acts as the plain element and adds nothing.
  if (element != ItemData::Element::Stone) groupId += u"_" + EnumToName(element);
  if (extraAbilityIds) {
    for (const std::u16string& abilityId : *extraAbilityIds) groupId += u"," + abilityId;
  }
  // A second rarity shows up only behind a first one that is not Common.
  if (GetRarityType() != ItemData::Rarity::Type::Common && rarity_) {
    AppendRarityBlock(groupId, *rarity_);
    if (secondRarity_) AppendRarityBlock(groupId, *secondRarity_);
  }
  if (isShiny) groupId += u"S";
  if (!nameTag.empty()) groupId += u"_" + nameTag;
  if (!signature.empty()) groupId += u"_" + signature;
  if (gems && !gems->IsEmpty()) {
    groupId += u"_";
    for (const auto& slot : gems->slots) {
      // Empty slots leave no mark, so the same gems in the same order give the same text wherever
      // the gaps are.
      if (slot) groupId += slot->ToString();
    }
  }
  return groupId;
}

namespace {

// Suffixes only tell stacks apart: they draw from a source of their own, so a run seeded with
// --seed repeats itself (a chest's suffix orders the item list) and no game draw moves.
engine::EngineRandom& SuffixSource() {
  // Seeded from the system on first use, so suffixes differ from run to run unless
  // SeedStackSuffixes sets the state.
  static engine::EngineRandom source(std::random_device{}());
  return source;
}

}  // namespace

// Restarts the sequence, so call it before any suffix is made: seeding again with the same number
// would hand out the same suffixes a second time.
void SeedStackSuffixes(std::uint32_t seed) {
  SuffixSource().InitState(seed);
}

std::u16string Item::MakeRandomSuffix() {
  static constexpr char16_t ALPHABET[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  std::u16string name;
  for (int i = 0; i < 11; ++i) {
    // 62 is the length of the alphabet without its closing null. Capitals are folded after the
    // draw, so each letter comes up twice as often as a digit.
    char16_t c = ALPHABET[SuffixSource().Next(62)];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    name.push_back(c);
  }
  // The 11 characters become eight, a dot and three, as in "k3vq0abz.7xd".
  return name.substr(0, 8) + u"." + name.substr(8);
}

std::u16string Item::GetName() const {
  std::u16string name;
  // A name tag replaces the translated name entirely, but the bonuses still follow: tag "Fang"
  // with bonuses 3 and 2 reads "Fang +3/2".
  if (isNamed()) {
    name = nameTag;
  } else {
    name = Te::xt(displayName);
    const std::u16string replacement = Te::xt(ItemData::ReplacementTidForElement(element));
    // The search resumes behind the inserted text, so a replacement that itself contained
    // "<element>" could not loop forever. The 9 below is the length of that marker.
    for (size_t at = name.find(u"<element>"); at != std::u16string::npos;
         at = name.find(u"<element>", at + replacement.size())) {
      name.replace(at, 9, replacement);
    }
  }
  if (GetRarityBonus() > 0) name += u" +" + ToText(GetRarityBonus());
  if (secondRarity_ && secondRarity_->levelBonus() >= 1) name += u"/" + ToText(secondRarity_->levelBonus());
  return name;
}

ItemData::Rarity::Type Item::GetRarityType() const {
  // No rarity counts as Common, so callers need no test for an empty value.
  return rarity_ ? rarity_->type : ItemData::Rarity::Type::Common;
}

ItemData::Rarity::Type Item::GetSecondRarityType() const {
  return secondRarity_ ? secondRarity_->type : ItemData::Rarity::Type::Common;
}

engine::Color Item::GetLabelColor() const {
  // Uses the cosmetic only if the handle is already set. This const method does not look it up, so
  // until GetCosmetic has found it the rarity colour is shown.
  if (const Cosmetic* skin = cosmetic.get()) return skin->GetCosmeticLabelColor(this);
  return ItemData::Rarity::GetColorForRarity(GetRarityType());
}

engine::Color Item::GetSecondLabelColor() const {
  if (const Cosmetic* skin = cosmetic.get()) return skin->GetCosmeticSecondLabelColor(this);
  return ItemData::Rarity::GetColorForRarity(GetSecondRarityType());
}

// Looks the cosmetic up at the first request and keeps the handle. A search that finds nothing
// leaves it empty, so the next call tries again, which lets a cosmetic that arrives later be
// found.
Cosmetic* Item::GetCosmetic() {
  if (!cosmetic && cosmeticId && !cosmeticId->empty()) {
    if (CosmeticController* cosmetics = CosmeticController::instance()) {
      cosmetic = engine::Handle<Cosmetic>(cosmetics->FindInventoryCosmetic(*this));
    }
  }
  return cosmetic.get();
}

// Bonuses 3 and 2 cost 1000 + 300 + 200 = 1500, or 150 while "hamartia" is active and started. The
// free event is tested first and wins over the discount.
int64_t Item::ComputeRerollCost() const {
  if (IsEventActive(u"free_rerolls")) return 0;
  const int64_t a = 1000 + 100 * static_cast<int64_t>(GetRarityBonus());
  const int64_t b = 100 * static_cast<int64_t>(GetSecondRarityBonus());
  if (IsEventActiveAndStarted(u"hamartia")) return (a + b) / 10;
  return a + b;
}

int32_t Item::ComputeSplitApartCost() const {
  // Items below display level 2 split for free. Above that, bonuses 3 and 2 cost 600 + 400 = 1000.
  if (IsEventActive(u"free_rerolls") || ItemFactory::GetLevelDisplayIntegerForItem(*this) < 2) return 0;
  return 200 * GetRarityBonus() + 200 * GetSecondRarityBonus();
}

int32_t Item::ComputeGearPoints() const {
  int32_t displayLevel = ItemFactory::GetLevelDisplayIntegerForItem(*this);
  // An item carrying this component is rated as if it were at the top display level. Items without
  // an object are rated at the level they show.
  if (displayLevel < ItemFactory::MAX_DISPLAY_LEVEL && FindOnObject<HiddenMaxLevelRevert>(*this) != nullptr) {
    displayLevel = ItemFactory::MAX_DISPLAY_LEVEL;
  }
  // Display level 8 with bonuses 3 and 2 on a lost item gives 8 + 6 + 14 + 20 = 48.
  // GetTotalGearPoints caches the sum of these values, so a change to an input needs that cache
  // reset.
  return displayLevel + 2 * GetRarityBonus() + 7 * GetSecondRarityBonus() + (isLost ? 20 : 0);
}

int32_t Item::GetNextLostCountGoal() const {
  int32_t goal = 1;
  // Each display level above 5 allows one doubling; at 5 or below the goal stays 1.
  int32_t steps = ItemFactory::GetLevelDisplayIntegerForItem(*this) - 5;
  // Doubles the goal while the count has reached it. Display level 9 allows 4 steps, so a count of
  // 5 passes 1, 2 and 4 and returns 8; at level 7 the 2 steps run out and it returns 4.
  while (steps > 0 && lostCount >= goal) {
    --steps;
    goal *= 2;
    // Caps the goal at 32, even when the count is already past it.
    if (goal > 32) return 32;
  }
  return goal;
}

int32_t Item::GetLostBoostPoints() const {
  const LostBoostPoints* points = FindOnObject<LostBoostPoints>(*this);
  // An item without the component, or without an object at all, gives 0 points.
  return points ? points->GetLostBoostPoints() : 0;
}

void Item::PreloadDependencies() const {
  for (const std::string& path : preloadDependencies) Utils::PreloadAsyncPrefab(path);
}

}  // namespace glyphrun

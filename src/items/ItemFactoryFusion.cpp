// Fusing two items at the anvil: stars from two copies, an enchantment moved onto a weapon,
// the shiny charm, moonbloom and resonant clay upgrades, and recipes. Only the answer is made
// here; the anvil screen removes the inputs and adds the result.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "foundation/SlimJson.h"
#include "foundation/core/EnumNames.h"
#include "foundation/Utils.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"

namespace glyphrun {

namespace {

using Outcome = ItemFactory::Result::Outcome;
using Element = ItemData::Element;

// Divisor that takes complexity and element out of a raw level. The branches below pass T.level /
// F(T) when they rebuild an item at the level it already had, and multiply by it to get back to a
// raw level.
int32_t F(const Item& item) { return ItemFactory::ComputeComplexityMultiplier(item.complexity, item.element); }
// Display level as a float, fraction kept, with complexity taken out. GetLevelDisplayValueForItem
// clamps it between 1 and MAX_DISPLAY_LEVEL.
float D(const Item& item) { return ItemFactory::GetLevelDisplayValueForItem(item, true); }
bool IsGem(const Item& item) { return item.isBigGem || item.isSmallGem; }
// Gems stop at their own maximum, so the star branch, the clay branch and the check for a full
// item all ask here instead of using MAX_DISPLAY_LEVEL directly.
int32_t Cap(const Item& item) { return IsGem(item) ? ItemFactory::MAX_GEM_DISPLAY_LEVEL : ItemFactory::MAX_DISPLAY_LEVEL; }

// Compares the stored raw level, not the display level, because an elemental or complex item can
// show level 1 at a higher raw level. Without an inventory the answer is false.
bool OwnsAtRawLevelOne(std::u16string_view itemId) {
  Inventory* inventory = Inventory::instance();
  if (!inventory) return false;
  for (const auto& handle : inventory->items) {
    if (const Item* item = handle.get(); item && item->id == itemId && item->level == 1) return true;
  }
  return false;
}

// A stone of raw level 1 means the moonbloom just made the stone's own workstation quest due.
void UnlockWorkstations() {
  QuestController* quests = QuestController::instance();
  if (!quests) return;
  // The two stones are checked separately, so owning both switches both pairs of quests in one
  // call.
  if (OwnsAtRawLevelOne(u"triskelion_stone")) {
    quests->MakeAvailable(u"upgrade_triskelion");
    quests->MakeUnavailable(u"fuse_enchantments");
  }
  if (OwnsAtRawLevelOne(u"fissure_stone")) {
    quests->MakeAvailable(u"upgrade_fissure_stone");
    quests->MakeUnavailable(u"break_apart_items");
  }
}

// A source that is not lost leaves the result's counts as they were made. CombineItems passes A,
// the input with the higher raw level.
void TakeLostCounts(Item& result, const Item& a) {
  if (!a.isLost) return;
  result.lostBoostsUsed = a.lostBoostsUsed;
  result.lostCount = a.lostCount;
}

// Odd seeds draw two abilities, even seeds one (the factory's ability groups).
int32_t MadeOdd(int32_t seed) { return seed < 0 ? 1 : (seed % 2 == 0 ? seed + 1 : seed); }
// Rounds up to an even seed: 7 becomes 8, 8 stays 8, and a negative seed becomes 0. MadeOdd
// mirrors it, so 8 becomes 9 and a negative seed becomes 1.
int32_t MadeEven(int32_t seed) { return seed < 0 ? 0 : (seed % 2 != 0 ? seed + 1 : seed); }

}  // namespace

// Gives EnumToName the texts for Result::ToString. A specialization has to be declared before the
// first use that would instantiate the general template, so it stays above that method.
template <>
struct EnumNames<Outcome> {
  static constexpr std::pair<Outcome, std::u16string_view> entries[] = {
      {Outcome::None, u"None"},
      {Outcome::Fused, u"Fused"},
      {Outcome::Boosted, u"Boosted"},
      {Outcome::ItemNotFound, u"ItemNotFound"},
      {Outcome::CannotFuse, u"CannotFuse"},
      {Outcome::TooComplexToBoost, u"TooComplexToBoost"},
      {Outcome::CantBoostWithElement, u"CantBoostWithElement"}};
};

std::u16string ItemFactory::Result::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"outcome", EnumToName(outcome));
  // A missing input is written as an empty string, so the property is present in either case. The
  // result further down is reduced to true or false.
  SlimJson::AddProperty(u"itemA", itemA ? std::u16string_view(itemA->ToString()) : std::u16string_view());
  SlimJson::AddProperty(u"itemB", itemB ? std::u16string_view(itemB->ToString()) : std::u16string_view());
  SlimJson::AddProperty(u"itemA_count", itemA_count);
  SlimJson::AddProperty(u"itemB_count", itemB_count);
  SlimJson::AddProperty(u"resultingItem", resultingItem != nullptr);
  SlimJson::AddProperty(u"itemB_remainder", itemB_remainder);
  return SlimJson::EndSerialization();
}

// Takes the whole rarity of the item with the higher bonus; bonuses are not added. With 2 and 5
// the second item's rarity is cloned, with 3 and 3 the first item's. If the chosen item has no
// rarity the result is empty.
std::optional<ItemData::Rarity> ItemFactory::CombinedRarityForItems(const Item& a, const Item& b) {
  const Item& from = b.GetRarityBonus() > a.GetRarityBonus() ? b : a;
  if (!from.rarity()) return std::nullopt;
  return from.rarity()->Clone();
}

// Chosen apart from the first rarity, so a fused item can take its first enchantment from one
// input and its second from the other. A tie again goes to a.
std::optional<ItemData::Rarity> ItemFactory::CombinedSecondRarityForItems(const Item& a, const Item& b) {
  const Item& from = b.GetSecondRarityBonus() > a.GetSecondRarityBonus() ? b : a;
  if (!from.secondRarity()) return std::nullopt;
  return from.secondRarity()->Clone();
}

// Returns a pointer into combinationsDict, so it is good only while that entry stays there. Null
// stands for no factory, levels too far apart, no such pair, or a disabled recipe.
const ItemCombination* ItemFactory::GetCombinationForItems(const Item& itemA, const Item& itemB) {
  ItemFactory* factory = instance();
  if (!factory) return nullptr;
  // The distance is measured in display levels with their fractions, and a distance of exactly the
  // maximum still combines.
  if (std::fabs(D(itemA) - D(itemB)) > factory->maxLevelDistanceToCombine) return nullptr;
  const auto it = factory->combinationsDict.find(GenerateCombinedKey(itemA.id, itemB.id));
  if (it == factory->combinationsDict.end() || !it->second.IsEnabled()) return nullptr;
  return &it->second;
}

// A result holds one set of gems. If a has any, they are copied and b's go back to the inventory;
// otherwise b's are copied and nothing is returned. The return changes the inventory at once, so
// call this once per fusion and only after the result exists.
void ItemFactory::CopyGems(Item& result, const Item& a, const Item& b) {
  const bool aFilled = a.gems && !a.gems->IsEmpty();
  if (aFilled) {
    AssignCopiedGems(&result, a.gems);
    if (b.gems) ReturnGemsToInventory(*b.gems);
  } else if (b.gems) {
    AssignCopiedGems(&result, b.gems);
  }
}

// Where both inputs could supply a name, signature or cosmetic, a comes first. Both inputs are
// taken by non-const reference because the cosmetic is moved off its wearer, not copied.
void ItemFactory::CopyAdditionalProperties(Item& result, Item& a, Item& b) {
  result.isShiny = a.isShiny || b.isShiny;
  if (a.isNamed()) {
    result.nameTag = a.nameTag;
  } else if (b.isNamed()) {
    result.nameTag = b.nameTag;
  }
  if (a.isSigned()) {
    result.signature = a.signature;
  } else if (b.isSigned()) {
    result.signature = b.signature;
  }
  // One cosmetic moves at most. If both inputs wear one, a's goes to the result and b keeps its
  // own.
  Item& wearer = a.cosmeticId ? a : b;
  if (wearer.cosmeticId) {
    result.cosmeticId = wearer.cosmeticId;
    result.cosmetic = wearer.cosmetic;
    // Cleared on the input so that the same cosmetic is not held by both the input and the result.
    wearer.cosmeticId.reset();
    wearer.cosmetic.reset();
  }
  // Has to follow the move above, since it works on the cosmetic fields the result has just
  // received.
  UpdateCosmeticReference(result);
  CopyGems(result, a, b);
}

// Tries the rules in a fixed order: refusals, shiny charm, moonbloom, clay, equal items,
// enchantment, recipe. Most branches return, so a later one may rely on what earlier ones ruled
// out. Inputs can be changed on the way: low levels are raised, cosmetics leave, and a lost item
// is boosted in place.
ItemFactory::Result ItemFactory::CombineItems(Item* itemA, Item* itemB, int32_t itemA_count, int32_t itemB_count) {
  Result r;
  // The caller's order is kept because the swap below sorts by level, while the seed of a recipe
  // result depends on which item was given first.
  Item* const callerFirst = itemA;
  Item* const callerSecond = itemB;
  // From here on A has the higher raw level, and its count moves with it. Equal levels keep the
  // caller's order.
  if (itemA && itemB && itemB->level > itemA->level) {
    std::swap(itemA, itemB);
    std::swap(itemA_count, itemB_count);
  }
  // The result reports the swapped order, so itemB_remainder counts r.itemB, which may be the item
  // the caller passed first.
  r.itemA = itemA;
  r.itemB = itemB;
  r.itemA_count = itemA_count;
  r.itemB_count = itemB_count;
  if (!itemA || !itemB) return r;
  Item& A = *itemA;
  Item& B = *itemB;
  // Written to the inputs themselves. A level of at least 1 keeps the division by B.level in the
  // star branch away from zero.
  if (A.level < 1) A.level = 1;
  if (B.level < 1) B.level = 1;
  // A is used as a single item and only B may be a stack. A stack on the higher-level side returns
  // before any outcome is set here.
  if (itemA_count > 1) return r;
  const bool sameId = A.id == B.id;
  // Two copies cannot gain a star when the higher one is already at its cap. Different ids pass,
  // since an enchantment or a recipe may still apply.
  if (sameId && GetLevelDisplayIntegerForItem(A) >= Cap(A)) {
    r.outcome = Outcome::CannotFuse;
    return r;
  }
  const bool aEnch = A.id == u"enchantment";
  const bool bEnch = B.id == u"enchantment";
  // Refuses two loose enchantments, two signed items, as the result has room for one signature,
  // and an enchantment paired with a gem in either order.
  if ((aEnch && bEnch) || (A.isSigned() && B.isSigned()) || (IsGem(A) && bEnch) || (IsGem(B) && aEnch)) {
    r.outcome = Outcome::CannotFuse;
    return r;
  }

  // The shiny charm.
  if (B.id == u"shiny" || A.id == u"shiny") {
    Item* target = nullptr;
    // When B is the charm, A must be neither an enchantment, already shiny, a moonbloom nor a
    // second charm. The other case needs no test for a second charm, because B is known not to be
    // one.
    if (B.id == u"shiny") {
      if (!aEnch && !A.isShiny && A.id != u"shiny" && A.id != u"moonbloom") target = &A;
    } else if (!bEnch && !B.isShiny && B.id != u"moonbloom") {
      target = &B;
    }
    // Set before the early returns so that a missing target or a failed clone reports a refusal.
    r.outcome = Outcome::CannotFuse;
    if (!target) return r;
    Item* result = CloneItem(*target, std::nullopt);
    if (!result) return r;
    result->LoadAbilities();
    result->isShiny = true;
    // Two signed items were turned away above, so at most one of these signatures exists.
    if (A.isSigned()) {
      result->signature = A.signature;
    } else if (B.isSigned()) {
      result->signature = B.signature;
    }
    UpdateCosmeticReference(*result);
    r.resultingItem = result;
    // One of the stack is spent: from 3, 2 remain.
    r.itemB_remainder = itemB_count - 1;
    r.outcome = Outcome::Fused;
    return r;
  }

  // The moonbloom adds a second enchantment to a transcendent item.
  const bool aBloom = A.id == u"moonbloom";
  const bool bBloom = B.id == u"moonbloom";
  if (aBloom || bBloom) {
    r.outcome = Outcome::CannotFuse;
    if (aBloom && bBloom) return r;
    // T is the item being upgraded, whichever side the moonbloom was on.
    Item& T = aBloom ? B : A;
    // The item needs a transcendent first rarity and a second one that is still Common, so a
    // second enchantment is not replaced by this branch.
    if (T.GetRarityType() != ItemData::Rarity::Type::Transcendent ||
        T.GetSecondRarityType() != ItemData::Rarity::Type::Common)
      return r;
    ItemData::Rarity second(ItemData::Rarity::Type::Uncommon);
    // Level, element, seed and extra abilities are handed over unchanged so the rebuilt item stays
    // the same apart from its new Uncommon second rarity.
    Item* result = MakeItemWithLevelAndAbilities(T.id, T.level / F(T), T.element, T.rngSeed,
                                                 CombinedRarityForItems(A, B), second, T.extraAbilityIds, true);
    if (!result) return r;
    r.resultingItem = result;
    if (itemB_count >= 2) r.itemB_remainder = itemB_count - 1;
    r.outcome = Outcome::Fused;
    // Looks through the inventory and not at the result, while the inputs have not yet been
    // removed by the screen.
    UnlockWorkstations();
    TakeLostCounts(*result, A);
    CopyAdditionalProperties(*result, A, B);
    return r;
  }

  // Resonant clay lifts the other item to its cap.
  const bool aClay = A.id == u"resonant_clay";
  const bool bClay = B.id == u"resonant_clay";
  // Clay does not work on a loose enchantment or on another clay, in either order.
  if ((aEnch && bClay) || (aClay && (bEnch || bClay))) {
    r.outcome = Outcome::CannotFuse;
    return r;
  }
  if (aClay || bClay) {
    Item& T = aClay ? B : A;
    // An item already at its cap is not handled here and falls through to the rules below.
    if (D(T) < static_cast<float>(Cap(T))) {
      // A lost item gets one more lostCount instead of a new level, and resultingItem is then the
      // input itself. A caller must not treat that pointer as a separate new item.
      if (T.isLost) {
        T.lostCount += 1;
        r.resultingItem = &T;
      } else {
        Item* result = CloneItem(T, std::nullopt);
        if (result) {
          // The level is set before the abilities are loaded, so that loading sees the new level.
          SetItemLevelByDisplayLevel(*result, Cap(T));
          result->LoadAbilities();
        }
        r.resultingItem = result;
      }
      r.outcome = Outcome::Boosted;
      return r;
    }
  }

  // Default for everything below: each plain return from here on is a refusal.
  r.outcome = Outcome::CannotFuse;
  // Two shiny or two named items are refused, and so is a shiny or named item with a different one
  // unless that other is an enchantment. The recipe branch copies neither shine nor name, so both
  // would be lost there.
  if ((A.isShiny && B.isShiny) || (!sameId && A.isShiny && !bEnch) || (!sameId && B.isShiny && !aEnch) ||
      (A.isNamed() && B.isNamed()) || (!sameId && A.isNamed() && !bEnch) || (!sameId && B.isNamed() && !aEnch))
    return r;

  // Two of the same item: stars.
  if (sameId && A.element == B.element) {
    // Star levels are added as raw levels. With A at 4 and five B at 1, m is 9, the largest power
    // of two within it is 8, and (9 - 8) / 1 leaves one B over. The sum uses 64 bits because level
    // times count can pass the 32-bit range.
    const int64_t m = int64_t{A.level} + int64_t{itemB_count} * B.level;
    int64_t e = 1;
    while (e * 2 <= m) e *= 2;
    // Raw level at the cap: each display level doubles it, starting from 1, and F scales it for
    // this item. Whatever goes beyond it stays in the remainder.
    const int64_t g = (int64_t{1} << (Cap(A) - 1)) * F(A);
    const int64_t n = std::min(e, g);
    r.itemB_remainder = static_cast<int32_t>((m - n) / B.level);
    // No power of two was reached. With A at 4 and three B at 1, m is 7 and n stays 4, so the
    // fusion is refused and the remainder is all three.
    if (n == A.level) return r;
    Item* result =
        MakeItemWithLevelAndAbilities(A.id, static_cast<int32_t>(n / F(A)), A.element, A.rngSeed,
                                      CombinedRarityForItems(A, B), CombinedSecondRarityForItems(A, B),
                                      A.extraAbilityIds, true);
    if (!result) return r;
    r.resultingItem = result;
    r.outcome = Outcome::Boosted;
    CopyAdditionalProperties(*result, A, B);
    return r;
  }

  // A runestone needs a partner whose element is Stone, meaning no element of its own yet. Equal
  // runestones of one element were already handled as stars.
  if ((A.id == u"runestone" && B.element != Element::Stone) || (B.id == u"runestone" && A.element != Element::Stone))
    return r;

  // An enchantment moves onto the other item when it is stronger.
  if (aEnch != bEnch) {
    // The enchantment has to be strictly stronger; an equal bonus is refused, as it would be spent
    // for nothing.
    if (aEnch ? A.GetRarityBonus() <= B.GetRarityBonus() : B.GetRarityBonus() <= A.GetRarityBonus()) return r;
    Item& T = aEnch ? B : A;
    // The rebuilt item keeps T's level, element and seed. The first rarity comes from the
    // enchantment, which has just been shown to be stronger, while the second is compared
    // separately and may remain T's.
    Item* result = MakeItemWithLevelAndAbilities(T.id, T.level / F(T), T.element, T.rngSeed,
                                                 CombinedRarityForItems(A, B), CombinedSecondRarityForItems(A, B),
                                                 T.extraAbilityIds, true);
    if (!result) return r;
    r.resultingItem = result;
    if (itemB_count >= 2) r.itemB_remainder = itemB_count - 1;
    r.outcome = Outcome::Fused;
    TakeLostCounts(*result, A);
    CopyAdditionalProperties(*result, A, B);
    return r;
  }

  // A recipe.
  const ItemCombination* recipe = GetCombinationForItems(A, B);
  // The outcome is still CannotFuse here, so a pair without a usable recipe is refused.
  if (!recipe) return r;
  int32_t seed = A.rngSeed;
  // The order of the inputs matters here. If the caller's first item has an element its seed is
  // made odd, so 8 becomes 9 and draws two abilities. If only the second has one, its seed is made
  // even, so 7 becomes 8 and draws one. With no element on either side A's seed stays.
  if (callerFirst->element != Element::Stone) {
    seed = MadeOdd(callerFirst->rngSeed);
  } else if (callerSecond->element != Element::Stone) {
    seed = MadeEven(callerSecond->rngSeed);
  }
  // Unlike the seed, this follows the order by level: if both have an element, A's wins.
  const Element element = A.element != Element::Stone ? A.element : B.element;
  const int64_t summed = int64_t{A.level} * itemA_count + int64_t{B.level} * itemB_count;
  // The prefab is checked first, so an unknown result id ends in the same branch as a failed
  // creation. The level passed here is provisional and is replaced below.
  Item* result = HasPrefab(recipe->result)
                     ? MakeItemWithLevelAndAbilities(recipe->result, static_cast<int32_t>(summed / F(A)), element,
                                                     seed, CombinedRarityForItems(A, B),
                                                     CombinedSecondRarityForItems(A, B), std::nullopt, true)
                     : nullptr;
  if (!result) {
    Utils::LogError(u"Combination of items " + A.id + u" and " + B.id + u" resulted in " + recipe->result +
                    u". However, no prototype item was found with that ID.");
    r.outcome = Outcome::ItemNotFound;
    return r;
  }
  // The result gets A's display level, not the sum, scaled by its own element and complexity. An
  // elemental result of complexity 1 made from display level 3 gets 2^(1 + 1 + 3 - 1), which is
  // 16.
  SetItemLevelByDisplayLevel(*result, D(A));
  r.resultingItem = result;
  r.outcome = Outcome::Fused;
  if (A.isSigned()) {
    result->signature = A.signature;
  } else if (B.isSigned()) {
    result->signature = B.signature;
  }
  // A recipe result takes no cosmetic from its inputs, so both are cleared instead of moved.
  ClearCosmetic(A);
  ClearCosmetic(B);
  // Left until the result is certain, because it may return B's gems to the inventory.
  CopyGems(*result, A, B);
  return r;
}

}  // namespace glyphrun

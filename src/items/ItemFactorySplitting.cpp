// Breaking items apart at the fissure stone, fusing enchantments at the triskelion, rerolling
// an enchantment's ability at the moondial and loose enchantments. Each returns new items and
// leaves adding and removing to the calling screen.
#include <string>

#include "actors/HiddenMaxLevelAbilities.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"

namespace glyphrun {

namespace {

using Element = ItemData::Element;
using RarityType = ItemData::Rarity::Type;

// The splits work with item.level / F(item) in whole numbers, so any fraction is dropped.
int32_t F(const Item& item) { return ItemFactory::ComputeComplexityMultiplier(item.complexity, item.element); }

// Looks at the first rarity only.
bool HasEnchantment(const Item& item) { return item.GetRarityType() != RarityType::Common; }

// A hidden variant splits and reverts as the item it came from.
std::u16string BaseId(const Item& item) {
  if (const auto* revert = item.gameObject().GetComponent<HiddenMaxLevelRevert>()) return revert->rerollBackToItemId;
  return item.id;
}

// Uses the raw level, and so turns true after the stone's first upgrade.
bool OwnsFissureStoneAboveLevelOne() {
  Inventory* inventory = Inventory::instance();
  if (!inventory) return false;
  for (const auto& handle : inventory->items) {
    if (const Item* item = handle.get(); item && item->id == u"fissure_stone" && item->level > 1) return true;
  }
  return false;
}

// Copies the looks and leaves the source as it was, cosmetic included. The gems are copied too and
// not returned to the inventory, so a caller must not also return them.
void TakeLooks(Item& part, const Item& item, bool withGems) {
  part.isShiny = item.isShiny;
  if (item.isLost) {
    part.lostBoostsUsed = item.lostBoostsUsed;
    part.lostCount = item.lostCount;
  }
  part.nameTag = item.nameTag;
  part.signature = item.signature;
  part.cosmeticId = item.cosmeticId;
  part.cosmetic = item.cosmetic;
  ItemFactory::UpdateCosmeticReference(part);
  if (withGems) ItemFactory::AssignCopiedGems(&part, item.gems);
}

}  // namespace

// The early refusals come before the general test, since a shiny or lost item would often pass
// that one by level or complexity. A true answer does not promise parts: SplitItem still returns
// nothing when a part cannot be made.
bool ItemFactory::CanSplitApart(const Item* item) {
  if (!item) return false;
  const bool enchanted = HasEnchantment(*item);
  // A shiny, named or signed item that is not lost can only have its enchantment taken off;
  // breaking it further would drop what makes it special.
  if ((item->isShiny || item->isNamed() || item->isSigned()) && !item->isLost && !enchanted) return false;
  // SplitItem cuts a lost item down to 32, so there must be more than that. A raw level of 65 with
  // a multiplier of 2 gives 32 and is refused; 66 gives 33 and passes.
  if (item->isLost && !enchanted && item->level / F(*item) <= 32) return false;
  // A rarity bonus makes an item splittable, except on a loose enchantment, which is nothing but
  // that bonus.
  if ((OwnsFissureStoneAboveLevelOne() && (item->id == u"moonbloom" || item->id == u"ki_crystal")) ||
      item->complexity > 0 || item->level > 1 || (item->GetRarityBonus() > 0 && item->id != u"enchantment"))
    return true;
  // Left here are simple items of level 1 or less. A socketed one with an element can still give
  // up its rune, but a runestone is that rune already.
  if (item->element != Element::Stone && item->isSocketed) return item->id != u"runestone";
  return false;
}

// Runs a fusion backwards, so the Result is used the other way round: resultingItem is the input,
// and itemA and itemB with their counts are the parts. The first branch that fits decides, so an
// enchanted complex item loses its enchantment first and needs another split for the rest.
std::optional<ItemFactory::Result> ItemFactory::SplitItem(Item* item, int32_t count) {
  if (!item || !CanSplitApart(item)) return std::nullopt;
  Result r;
  r.resultingItem = item;
  r.itemA_count = count;
  r.itemB_count = count;
  const int32_t c = item->level / F(*item);
  // Parts are made at level 1 or more, even when the division gives 0. The unraised c is kept for
  // the last branch, which has to know whether there is anything to divide.
  const int32_t L = std::max(c, 1);

  if (item->id == u"moonbloom" || item->id == u"ki_crystal") {
    Item* part = MakeItem(item->id == u"moonbloom" ? u"moonbloom_petal" : u"crystal_powder");
    if (!part) return std::nullopt;
    // Both halves point to one item here, as in the other branches that make a single kind of
    // part. A caller must not handle them as two separate objects.
    r.itemA = r.itemB = part;
    // Ten pieces for each item, shared between the halves: a count of 3 gives 15 and 15.
    r.itemA_count = 10 * count / 2;
    r.itemB_count = 10 * count - r.itemA_count;
    return r;
  }
  if (HasEnchantment(*item)) {
    // The base is made with no rarity but keeps level, element, seed and extra abilities. Both
    // rarities travel together on the loose enchantment.
    Item* base = MakeItemWithLevelAndAbilities(BaseId(*item), L, item->element, item->rngSeed, std::nullopt,
                                               std::nullopt, item->extraAbilityIds, true);
    Item* enchantment = MakeItemWithLevel(u"enchantment", 1, item->rarity(), item->secondRarity());
    if (!base || !enchantment) return std::nullopt;
    TakeLooks(*base, *item, true);
    r.itemA = base;
    r.itemB = enchantment;
    return r;
  }
  if (item->isLost) {
    // The same 32 that CanSplitApart compares with. The levels above it are given up, not turned
    // into parts.
    Item* cut = MakeItemWithLevelAndAbilities(BaseId(*item), 32, item->element, item->rngSeed, std::nullopt,
                                              std::nullopt, item->extraAbilityIds, true);
    if (!cut) return std::nullopt;
    TakeLooks(*cut, *item, true);
    r.itemA = r.itemB = cut;
    // There is no second part; with a count of 0 the shared pointer is not counted twice.
    r.itemB_count = 0;
    return r;
  }

  // The branches above copied the cosmetic through TakeLooks. The parts made below do not carry
  // it, so it is cleared on the input.
  ClearCosmetic(*item);
  if (item->isSocketed && item->element != Element::Stone && item->id != u"runestone") {
    // The element leaves with the runestone and the item itself stays behind as Stone at the same
    // level. The gems stay with the item, since the sockets are there.
    Item* plain = MakeItemWithLevelAndAbilities(item->id, L, Element::Stone, item->rngSeed, std::nullopt,
                                                std::nullopt, std::nullopt, true);
    Item* rune = MakeItemWithLevelAndAbilities(u"runestone", L, item->element, item->rngSeed, item->rarity(),
                                               item->secondRarity(), std::nullopt, true);
    if (!plain || !rune) return std::nullopt;
    AssignCopiedGems(plain, item->gems);
    r.itemA = plain;
    r.itemB = rune;
    return r;
  }
  if (item->complexity > 0) {
    ItemFactory* factory = instance();
    if (!factory) return std::nullopt;
    // The first enabled recipe with this result wins, in list order. If there is none, the item
    // goes on to the split by level.
    for (const ItemCombination& recipe : factory->allCombinations) {
      if (recipe.result != item->id || !recipe.IsEnabled()) continue;
      // Both ingredients get the full level L and the element, just as a recipe gives its result
      // the display level of its higher input and does not add levels up.
      Item* a = MakeItemWithLevelAndAbilities(recipe.itemA, L, item->element, item->rngSeed, std::nullopt,
                                              std::nullopt, std::nullopt, true);
      Item* b = MakeItemWithLevelAndAbilities(recipe.itemB, L, item->element, item->rngSeed, std::nullopt,
                                              std::nullopt, std::nullopt, true);
      if (!a || !b) return std::nullopt;
      // The parts take no gems, so these go back to the inventory, and only after both parts
      // exist.
      if (item->gems) ReturnGemsToInventory(*item->gems);
      r.itemA = a;
      r.itemB = b;
      return r;
    }
  }
  // Level 1 is the smallest part, so anything below 2 cannot be divided.
  if (c < 2) {
    Utils::LogErrorIfEditor(u"Item level is too low to split: " + item->id);
    return std::nullopt;
  }
  int32_t grown = count;
  // Finds how many level 1 copies go into each half. At level 2 each half is the original count,
  // so the loop, which doubles at least once, is skipped. At level 8 with a count of 1, grown
  // becomes 2, rest falls to 4, grown becomes 4 and the loop ends: two halves of 4 make 8.
  if (c != 2) {
    int32_t rest = c;
    for (;;) {
      grown *= 2;
      if (rest <= 5) break;
      rest /= 2;
    }
  }
  Item* part = MakeItemWithLevelAndAbilities(item->id, 1, item->element, item->rngSeed, std::nullopt, std::nullopt,
                                             item->extraAbilityIds, true);
  if (!part) return std::nullopt;
  // Many copies cannot share one set of gems, so it goes back to the inventory.
  if (item->gems) ReturnGemsToInventory(*item->gems);
  r.itemA = r.itemB = part;
  r.itemA_count = r.itemB_count = grown;
  return r;
}

// Quality, bonus, type and the perfect mark are written together so they agree. Quality and bonus
// are not checked against each other, so the caller must pass a matching pair. If the chosen
// rarity is absent, the clone keeps its values.
Item* ItemFactory::CloneWithNewQualityValues(const Item& sourceItem, int32_t quality, int32_t rarityBonus,
                                             bool useSecondRarity) {
  Item* clone = CloneItem(sourceItem, std::nullopt);
  if (!clone) return nullptr;
  if (ItemData::Rarity* rarity = useSecondRarity ? clone->EditSecondRarity() : clone->EditRarity()) {
    rarity->quality = quality;
    rarity->SetLevelBonus(rarityBonus);
    rarity->type = ItemData::Rarity::GetTypeForBonus(rarityBonus);
    rarity->isPerfect = ItemData::Rarity::IsBonusPerfect(rarityBonus);
  }
  // Loaded after the edit so that the abilities see the new rarity.
  clone->LoadAbilities();
  UpdateCosmeticReference(*clone);
  return clone;
}

Item* ItemFactory::MakeCommonVersionOfItem(const Item& sourceItem) {
  // Kept in a local because the view passed to CloneItem points into it. Through BaseId a hidden
  // variant turns back into its base item.
  const std::u16string id = BaseId(sourceItem);
  Item* clone = CloneItem(sourceItem, std::u16string_view(id));
  if (!clone) return nullptr;
  // Removes the first rarity; the second is not touched here.
  clone->SetRarity(std::nullopt);
  clone->LoadAbilities();
  UpdateCosmeticReference(*clone);
  return clone;
}

// Pours one boost into totalQuality and returns what is left of the item. If the threshold were
// 100 and the total 70, a boost of 50 would fill it to 100 and come back as a clone of quality 20.
// The result can be the input pointer, a new item or null.
Item* ItemFactory::ProcessEnchantmentBoost(Item* boostItem, int32_t& totalQuality) {
  const int32_t full = ItemData::Rarity::GetQualityThreshold(MAX_ENCHANTMENT);
  // With the total already full the boost is not used up and comes back as it is.
  if (!boostItem || totalQuality >= full || !boostItem->rarity()) return boostItem;
  totalQuality += boostItem->rarity()->quality;
  // Fully absorbed, also when the sum meets the threshold exactly. A loose enchantment has nothing
  // left and becomes null; another item survives without its enchantment.
  if (totalQuality <= full) return boostItem->id == u"enchantment" ? nullptr : MakeCommonVersionOfItem(*boostItem);
  const int32_t overflow = totalQuality - full;
  totalQuality = full;
  return CloneWithNewQualityValues(*boostItem, overflow, ItemData::Rarity::GetBonusForQuality(overflow), false);
}

ItemFactory::FuseResult ItemFactory::FuseEnchantments(Item* primaryItem, Item* boostItemA, Item* boostItemB,
                                                      Item* boostItemC, bool fuseSecondEnchantment) {
  FuseResult r;
  // Results start out equal to the inputs, so every early return describes a fusion that changed
  // nothing.
  r.primaryItem = r.resultPrimaryItem = primaryItem;
  r.boostItemA = r.resultBoostItemA = boostItemA;
  r.boostItemB = r.resultBoostItemB = boostItemB;
  r.boostItemC = r.resultBoostItemC = boostItemC;
  // All four items must be present and have a first rarity, even when the second enchantment is
  // the one to be raised.
  for (const Item* item : {primaryItem, boostItemA, boostItemB, boostItemC}) {
    if (!item || !item->rarity()) return r;
  }
  const std::optional<ItemData::Rarity>& target =
      fuseSecondEnchantment ? primaryItem->secondRarity() : primaryItem->rarity();
  if (target && target->levelBonus() == MAX_ENCHANTMENT) {
    r.outcome = FuseResult::Outcome::AlreadyMax;
    return r;
  }
  // A missing second rarity counts as quality 0.
  int32_t total = target ? target->quality : 0;
  // The order matters because total is passed by reference: A is used first, then B, then C. Once
  // the total is full, the remaining boosts come back unspent.
  r.resultBoostItemA = ProcessEnchantmentBoost(boostItemA, total);
  r.resultBoostItemB = ProcessEnchantmentBoost(boostItemB, total);
  r.resultBoostItemC = ProcessEnchantmentBoost(boostItemC, total);
  // Made last, from the final total, so that quality and bonus belong together.
  r.resultPrimaryItem = CloneWithNewQualityValues(*primaryItem, total, ItemData::Rarity::GetBonusForQuality(total),
                                                  fuseSecondEnchantment);
  r.outcome = FuseResult::Outcome::Fused;
  return r;
}

namespace {

// The item id that a hidden variant's template gives; empty when there is no such template.
std::u16string PrefabItemId(const std::string& path) {
  if (path.empty()) return {};
  const engine::Template* t = engine::Templates::Load(path);
  if (!t) return {};
  for (const engine::Template::ComponentEntry& c : t->components) {
    // The first component with a non-empty id decides; components without one are passed over.
    std::u16string id = c.fields.String("id");
    if (!id.empty()) return id;
  }
  return {};
}

}  // namespace

// The generator is seeded with the item's current ability seed, so rerolling the same item in the
// same state draws the same numbers. The new seed is stored on the result, and the next reroll
// starts from there. The source item is not changed here.
Item* ItemFactory::RerollEnchantment(const Item& item) {
  if (!item.rarity()) return nullptr;
  const int32_t s = item.rarity()->selectedStatSeed;
  engine::SubtractiveRandom generator(s);
  // Drawn before the one in four chance below, so that second draw does not affect it.
  int32_t a = generator.Next(0, ItemData::Rarity::MAX_STAT_SEED);
  Item* result = nullptr;
  bool hidden = false;
  if (GetLevelDisplayIntegerForItem(item) >= MAX_DISPLAY_LEVEL) {
    // Until the hidden ability has shown once every reroll tries; afterwards one in four.
    const bool tries = !item.hasEverShownHiddenMaxLevelAbility || generator.Next(0, 4) == 0;
    const auto* abilities = item.gameObject().GetComponent<HiddenMaxLevelAbilities>();
    // The variant needs its ability released and a template that gives an item id. If either is
    // missing, the reroll goes on as an ordinary one.
    if (tries && abilities && abilities->IsReleased()) {
      if (const std::u16string templateId = PrefabItemId(abilities->GetPrefabForElement(item.element));
          !templateId.empty()) {
        result = CloneItem(item, std::u16string_view(templateId));
        if (result) {
          // Set on the result, so its later rerolls at maximum level fall under the one in four
          // chance.
          result->hasEverShownHiddenMaxLevelAbility = true;
          hidden = true;
        }
      }
    }
    // No hidden variant this time. If the item is one itself, it turns back into its base item
    // here.
    if (!result) {
      if (const auto* revert = item.gameObject().GetComponent<HiddenMaxLevelRevert>())
        result = CloneItem(item, std::u16string_view(revert->rerollBackToItemId));
    }
  }
  if (!result) result = CloneItem(item, std::nullopt);
  if (!result) return nullptr;
  // Counted on the result, because a variant can have a different number of abilities from the
  // source.
  const int32_t n = result->GetTotalAbilityCount();
  // The seed modulo n picks the ability. For a hidden variant a is raised until it picks the last
  // one: with n of 4 and a of 9, it stops at 11.
  if (hidden && n > 0) {
    while (a % n != n - 1) ++a;
  } else if (n >= 1 && a % n == s % n) {
    // Avoids the same ability twice running. With n of 4, an old seed of 6 and a draw of 10 both
    // pick 2, so 11 picks 3. With a single ability the pick cannot change.
    ++a;
  }
  if (ItemData::Rarity* rarity = result->EditRarity()) rarity->selectedStatSeed = a;
  result->LoadAbilities();
  UpdateCosmeticReference(*result);
  // Raised last, so listeners receive a finished result. The cast is there because the event takes
  // a non-const item.
  OnReroll.Raise(const_cast<Item*>(&item), result);
  return result;
}

Item* ItemFactory::MakeEnchantmentWithBonus(int32_t rarityBonus) {
  ItemData::Rarity rarity(ItemData::Rarity::GetTypeForBonus(rarityBonus));
  rarity.SetLevelBonus(rarityBonus);
  // Quality is set to the threshold of the bonus because FuseEnchantments adds up qualities, not
  // bonuses.
  rarity.quality = ItemData::Rarity::GetQualityThreshold(rarityBonus);
  rarity.isPerfect = ItemData::Rarity::IsBonusPerfect(rarityBonus);
  return MakeItemWithLevel(u"enchantment", 1, rarity);
}

}  // namespace glyphrun

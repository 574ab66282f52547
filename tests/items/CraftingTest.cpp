// Fusing at the anvil, splitting apart, fusing and rerolling enchantments, loose
// enchantments and name tags: what comes out and what is left of the inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"

namespace glyphrun {
namespace {

using itemtest::LogLines;
using itemtest::Prototypes;
using E = ItemData::Element;
using Outcome = ItemFactory::Result::Outcome;
using RType = ItemData::Rarity::Type;

class CraftingTest : public testing::Test {
 protected:
  void SetUp() override {
    // The sword and the axe share the tag "sword", so the abilities below, which ask for that tag,
    // suit both.
    protos.Add(u"{type:Weapon,id:sword,tags:[sword],isSocketed:True,procGenAbilities:True}");
    protos.Add(u"{type:Weapon,id:axe,tags:[sword],isSocketed:True,procGenAbilities:True}");
    protos.Add(u"{type:Item,id:stones,isSocketed:True}");
    protos.Add(u"{type:Item,id:ruby_gem,isBigGem:True}");
    protos.Add(u"{type:Item,id:runestone,isSocketed:True}");
    for (const char16_t* id : {u"enchantment", u"shiny", u"moonbloom", u"resonant_clay", u"ki_crystal",
                               u"crystal_powder", u"moonbloom_petal"})
      protos.AddPlain(id);
    // The abilities a1, b1 and p1 each fill one list, while q1 is known but in none. All four are
    // limited to fire and ice.
    protos.factory->ReadAbilities(
        u"{abilities:[{id:a1,abbreviation:Alpha,items:[sword],elements:[fire,ice]},"
        u"{id:p1,abbreviation:Pi,items:[sword],elements:[fire,ice]},{id:b1,items:[sword],elements:[fire,ice]},"
        u"{id:q1,items:[sword],elements:[fire,ice]}],"
        u"base_stats_1:[a1],base_stats_2:[b1],passive:[p1]}");
    // The second recipe names a result without a prototype on purpose, to reach the ItemNotFound
    // outcome.
    protos.factory->ReadItemList(
        u"{filePaths:[],combinations:[{itemA:sword,itemB:stones,result:axe},{itemA:sword,itemB:ruby_gem,"
        u"result:ghost}]}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  }
  // The item is made at level 1 and the level is then written directly, so the tables can use any
  // raw level as it stands, including 0 and 45.
  static Item* Make(std::u16string_view id, int32_t level, std::optional<ItemData::Rarity> rarity = std::nullopt) {
    Item* item = ItemFactory::MakeItemWithLevel(id, 1, rarity);
    item->level = level;
    return item;
  }
  static ItemData::Rarity Bonus(int32_t bonus) { return ItemData::Rarity(bonus); }

  Prototypes protos;
  Inventory* inventory = nullptr;
};

// Levels here are raw. Fusing doubles the higher item as long as the stack of the lower one can
// pay for it. With 4 against ten of level 1, four are used to reach 8, and the 6 left cannot pay
// for the next step, which would need 8. With 512 against three of 512, one is used to reach the
// cap of 1024 and 2 are returned.
TEST_F(CraftingTest, LevelFusionDoublesUpToTheCapAndReturnsTheRest) {
  struct Case {
    int32_t levelA, levelB, countA, countB;
    Outcome outcome;
    int32_t resultLevel, remainder;
  };
  const Case cases[] = {
      {1, 1, 1, 1, Outcome::Boosted, 2, 0},
      {4, 1, 1, 10, Outcome::Boosted, 8, 6},
      {1, 4, 10, 1, Outcome::Boosted, 8, 6},  // ordered by raw level: the stack of ten is B
      {1024, 1024, 1, 1, Outcome::CannotFuse, 0, 0},
      {512, 512, 1, 3, Outcome::Boosted, 1024, 2},
      {4, 4, 2, 1, Outcome::None, 0, 0},
  };
  for (const Case& c : cases) {
    Item* a = Make(u"sword", c.levelA);
    Item* b = Make(u"sword", c.levelB);
    const ItemFactory::Result r = ItemFactory::CombineItems(a, b, c.countA, c.countB);
    EXPECT_EQ(r.outcome, c.outcome) << c.levelA << " " << c.levelB;
    EXPECT_EQ(r.itemB_remainder, c.remainder) << c.levelA << " " << c.levelB;
    // A missing result counts as level 0, which is what the failing cases list.
    EXPECT_EQ(r.resultingItem ? r.resultingItem->level : 0, c.resultLevel) << c.levelA << " " << c.levelB;
    EXPECT_EQ(a->level, c.levelA);  // inputs untouched
  }
  Item* gem = Make(u"ruby_gem", 8);  // display 4, a gem's cap
  EXPECT_EQ(ItemFactory::CombineItems(gem, Make(u"ruby_gem", 8), 1, 1).outcome, Outcome::CannotFuse);
  Item* zero = Make(u"sword", 0);
  // The zero is first treated as 1, so the fusion gives 1 + 1 = 2.
  EXPECT_EQ(ItemFactory::CombineItems(zero, Make(u"sword", 1), 1, 1).resultingItem->level, 2);
  EXPECT_EQ(zero->level, 1);  // raised on the item itself
}

TEST_F(CraftingTest, EnchantmentsMoveOnlyOntoWeakerItems) {
  Item* sword = Make(u"sword", 4, Bonus(3));
  Item* strong = Make(u"enchantment", 1, Bonus(5));
  // Only one of the three enchantments is used up. It replaces the sword's bonus of 3 with 5,
  // while the sword keeps its level of 4.
  ItemFactory::Result r = ItemFactory::CombineItems(sword, strong, 1, 3);
  ASSERT_EQ(r.outcome, Outcome::Fused);
  EXPECT_EQ(r.resultingItem->id, u"sword");
  EXPECT_EQ(r.resultingItem->GetRarityBonus(), 5);
  EXPECT_EQ(r.resultingItem->level, 4);
  EXPECT_EQ(r.itemB_remainder, 2);
  // The upgrade is made on a new item, so the sword passed in still has its old bonus.
  EXPECT_EQ(sword->GetRarityBonus(), 3);

  // Moving the weaker enchantment over would lower the bonus from 5 to 3, so it is refused.
  EXPECT_EQ(ItemFactory::CombineItems(Make(u"sword", 4, Bonus(5)), Make(u"enchantment", 1, Bonus(3)), 1, 1).outcome,
            Outcome::CannotFuse);
  // The bonus would be higher here, but a gem does not take an enchantment at all.
  EXPECT_EQ(ItemFactory::CombineItems(Make(u"ruby_gem", 1), Make(u"enchantment", 1, Bonus(5)), 1, 1).outcome,
            Outcome::CannotFuse);
  // Two loose enchantments do not merge by this call; FuseEnchantments is the way to join their
  // quality.
  EXPECT_EQ(ItemFactory::CombineItems(Make(u"enchantment", 1, Bonus(5)), Make(u"enchantment", 1, Bonus(2)), 1, 1)
                .outcome,
            Outcome::CannotFuse);
  // A named sword still takes an enchantment; two named items never fuse.
  Item* named = Make(u"sword", 2);
  named->nameTag = u"Edge";
  r = ItemFactory::CombineItems(named, Make(u"enchantment", 1, Bonus(4)), 1, 1);
  ASSERT_EQ(r.outcome, Outcome::Fused);
  // The name tag stays with the sword when the enchantment changes.
  EXPECT_EQ(r.resultingItem->nameTag, u"Edge");
  Item* other = Make(u"axe", 2);
  other->nameTag = u"Cleaver";
  EXPECT_EQ(ItemFactory::CombineItems(named, other, 1, 1).outcome, Outcome::CannotFuse);
}

TEST_F(CraftingTest, CharmBloomAndClayUpgradeTheOtherItem) {
  Item* sword = Make(u"sword", 4);
  // One charm of the two is used, and the shine goes to a new item while the input stays plain.
  ItemFactory::Result r = ItemFactory::CombineItems(sword, Make(u"shiny", 1), 1, 2);
  ASSERT_EQ(r.outcome, Outcome::Fused);
  EXPECT_TRUE(r.resultingItem->isShiny);
  EXPECT_FALSE(sword->isShiny);
  EXPECT_EQ(r.itemB_remainder, 1);
  // A charm cannot be spent on another charm or on a moonbloom, and below also not on an item that
  // already shines.
  for (const char16_t* id : {u"shiny", u"moonbloom"})
    EXPECT_EQ(ItemFactory::CombineItems(Make(u"shiny", 1), Make(id, 1), 1, 1).outcome, Outcome::CannotFuse);
  EXPECT_EQ(ItemFactory::CombineItems(r.resultingItem, Make(u"shiny", 1), 1, 1).outcome, Outcome::CannotFuse);

  ItemData::Rarity top(16);  // transcendent
  r = ItemFactory::CombineItems(Make(u"sword", 4, top), Make(u"moonbloom", 1), 1, 1);
  ASSERT_EQ(r.outcome, Outcome::Fused);
  // The moonbloom adds a second rarity that starts at Uncommon, and the first keeps its bonus of
  // 16.
  EXPECT_EQ(r.resultingItem->GetSecondRarityType(), RType::Uncommon);
  EXPECT_EQ(r.resultingItem->GetRarityBonus(), 16);
  // A bonus of 12 is not yet transcendent, so there is no room for a second rarity.
  EXPECT_EQ(ItemFactory::CombineItems(Make(u"sword", 4, Bonus(12)), Make(u"moonbloom", 1), 1, 1).outcome,
            Outcome::CannotFuse);

  struct Clay {
    const char16_t* id;
    int32_t level;
    Outcome outcome;
    int32_t resultLevel;
  };
  // Clay lifts the target straight to its cap, whatever level it starts from: raw 1024 for a sword
  // and raw 8 for a gem. The display level is the base-2 logarithm of the raw level plus one, so
  // 1024 shows as 11 and 8 as 4. A target already at the cap is refused.
  const Clay clays[] = {
      {u"sword", 45, Outcome::Boosted, 1024},  // display 6.5 to 11
      {u"ruby_gem", 4, Outcome::Boosted, 8},   // display 3 to a gem's 4
      {u"sword", 1024, Outcome::CannotFuse, 0},
  };
  for (const Clay& c : clays) {
    Item* target = Make(c.id, c.level);
    // The clay is placed first here, unlike the charm and the moonbloom above, and still upgrades
    // the other item.
    r = ItemFactory::CombineItems(Make(u"resonant_clay", 1), target, 1, 1);
    EXPECT_EQ(r.outcome, c.outcome) << c.level;
    EXPECT_EQ(r.resultingItem ? r.resultingItem->level : 0, c.resultLevel) << c.level;
    EXPECT_EQ(target->level, c.level);
  }
}

// With the fire sword placed first the result's seed is odd, so 6 becomes 7. With the plain stones
// placed first it is even, so 5 becomes 6. The parity shows in the result: the odd seed gives two
// extra abilities and the even one gives one, so the order of the inputs matters.
TEST_F(CraftingTest, RecipesTakeTheSeedParityFromTheFirstPlacedElement) {
  Item* fire = Make(u"sword", 2);
  fire->element = E::Fire;
  fire->rngSeed = 6;
  Item* stones = Make(u"stones", 1);  // one star, as the fire sword of raw level 2
  stones->rngSeed = 3;
  ItemFactory::Result r = ItemFactory::CombineItems(fire, stones, 1, 1);
  ASSERT_EQ(r.outcome, Outcome::Fused);
  EXPECT_EQ(r.resultingItem->id, u"axe");
  EXPECT_EQ(r.resultingItem->element, E::Fire);
  EXPECT_EQ(r.resultingItem->rngSeed, 7);
  EXPECT_EQ(r.resultingItem->extraAbilityIds->size(), 2u);
  EXPECT_EQ(r.itemB_remainder, 0);

  fire->rngSeed = 5;
  r = ItemFactory::CombineItems(stones, fire, 1, 1);
  ASSERT_EQ(r.outcome, Outcome::Fused);
  EXPECT_EQ(r.resultingItem->rngSeed, 6);
  EXPECT_EQ(r.resultingItem->extraAbilityIds->size(), 1u);

  // Too far apart in stars: no recipe.
  EXPECT_EQ(ItemFactory::CombineItems(Make(u"sword", 8), Make(u"stones", 2), 1, 1).outcome, Outcome::CannotFuse);
  LogLines log;
  // The recipe matches, so the outcome is ItemNotFound and not CannotFuse, and the error names the
  // missing id.
  EXPECT_EQ(ItemFactory::CombineItems(Make(u"sword", 1), Make(u"ruby_gem", 1), 1, 1).outcome, Outcome::ItemNotFound);
  EXPECT_EQ(log.CountErrors("resulted in ghost. However, no prototype item was found with that ID."), 1);
}

// A ki crystal gives 5 powder on each side, times the number split, so three give 15 and 15. A
// plain sword gives two stacks that each count half its raw level: 8 becomes 4 and 4.
TEST_F(CraftingTest, SplittingGivesPartsByTheFirstCaseThatApplies) {
  struct Case {
    const char16_t* id;
    int32_t level, count;
    const char16_t *partA, *partB;
    int32_t countA, countB;
  };
  const Case cases[] = {
      {u"ki_crystal", 1, 1, u"crystal_powder", u"crystal_powder", 5, 5},
      {u"ki_crystal", 1, 3, u"crystal_powder", u"crystal_powder", 15, 15},
      {u"sword", 8, 1, u"sword", u"sword", 4, 4},
      {u"sword", 2, 1, u"sword", u"sword", 1, 1},
      {u"sword", 64, 1, u"sword", u"sword", 32, 32},
  };
  for (const Case& c : cases) {
    Item* item = Make(c.id, c.level);
    // The crystal cases also need a fissure stone in the inventory. No prototype has that id, so a
    // stones item is made and renamed.
    if (std::u16string_view(c.id) == u"ki_crystal") {
      Item* stone = Make(u"stones", 2);
      stone->id = u"fissure_stone";
      inventory->items.emplace_back(stone);
    }
    const auto r = ItemFactory::SplitItem(item, c.count);
    ASSERT_TRUE(r) << c.level;
    EXPECT_EQ(r->itemA->id, c.partA);
    EXPECT_EQ(r->itemB->id, c.partB);
    EXPECT_EQ(r->itemA_count, c.countA) << c.level;
    EXPECT_EQ(r->itemB_count, c.countB) << c.level;
    // The result refers back to the very item that was split, not to a copy.
    EXPECT_EQ(r->resultingItem, item);
  }
  Item* fire = Make(u"sword", 8, ItemData::Rarity(3));
  fire->element = E::Fire;
  // The enchantment comes off first and the element stays on the sword. Only the next split takes
  // the element, as a runestone, and leaves a Stone sword. Halving the level comes after both,
  // which is why the earlier plain swords reached it.
  auto r = ItemFactory::SplitItem(fire, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->itemA->GetRarityType(), RType::Common);
  EXPECT_EQ(r->itemA->element, E::Fire);
  EXPECT_EQ(r->itemB->id, u"enchantment");
  EXPECT_EQ(r->itemB->GetRarityBonus(), 3);
  // The part left by the first split is the input of the second.
  r = ItemFactory::SplitItem(r->itemA, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->itemA->element, E::Stone);
  EXPECT_EQ(r->itemB->id, u"runestone");
  EXPECT_EQ(r->itemB->element, E::Fire);

  Item* shiny = Make(u"sword", 8);
  shiny->isShiny = true;
  // A shining sword of level 8 cannot be halved as a plain one can. Once it has an enchantment it
  // can be split again, because that part comes off first.
  EXPECT_FALSE(ItemFactory::CanSplitApart(*shiny));
  shiny->SetRarity(ItemData::Rarity(2));
  EXPECT_TRUE(ItemFactory::CanSplitApart(*shiny));
  // A plain sword of raw level 1 has no enchantment or element to take off and no level to halve.
  EXPECT_FALSE(ItemFactory::SplitItem(Make(u"sword", 1), 1));
  EXPECT_FALSE(ItemFactory::CanSplitApart(nullptr));
}

TEST_F(CraftingTest, FusedEnchantmentsFillThePrimaryAndKeepTheOverflow) {
  // The quality at which bonus 21 is reached. The test is written relative to it, so it does not
  // depend on the number itself.
  const int32_t Q = ItemData::Rarity::GetQualityThreshold(21);
  // Changes the item in place and hands it back, so that it can wrap a call to Make.
  auto withQuality = [](Item* item, int32_t quality) {
    item->EditRarity()->quality = quality;
    return item;
  };
  Item* primary = withQuality(Make(u"sword", 4, Bonus(20)), Q - 10);
  Item* a = withQuality(Make(u"enchantment", 1, Bonus(2)), 4);
  Item* b = withQuality(Make(u"axe", 1, Bonus(3)), 9);
  Item* c = withQuality(Make(u"enchantment", 1, Bonus(6)), 20);
  // The primary lacks 10 quality. Boost A gives its 4 and is used up, B gives 6 of its 9 and keeps
  // 3, and C is not needed, so the same item is returned. Boosts are therefore spent in the order
  // A, B, C.
  ItemFactory::FuseResult r = ItemFactory::FuseEnchantments(primary, a, b, c, false);
  ASSERT_EQ(r.outcome, ItemFactory::FuseResult::Outcome::Fused);
  EXPECT_EQ(r.resultBoostItemA, nullptr);
  ASSERT_NE(r.resultBoostItemB, nullptr);
  EXPECT_EQ(r.resultBoostItemB->rarity()->quality, 3);
  EXPECT_EQ(r.resultBoostItemC, c);
  EXPECT_EQ(r.resultPrimaryItem->rarity()->quality, Q);
  // Filling the quality to the threshold also raises the bonus from 20 to 21.
  EXPECT_EQ(r.resultPrimaryItem->GetRarityBonus(), 21);
  EXPECT_EQ(primary->rarity()->quality, Q - 10);

  // A weapon boost that is used up survives without its enchantment.
  Item* weaponBoost = withQuality(Make(u"axe", 1, Bonus(2)), 4);
  r = ItemFactory::FuseEnchantments(Make(u"sword", 4, Bonus(3)), weaponBoost, Make(u"enchantment", 1, Bonus(1)),
                                    Make(u"enchantment", 1, Bonus(1)), false);
  // A loose enchantment has nothing left once spent, but a weapon must be returned as a Common
  // item, or the player would lose it.
  ASSERT_NE(r.resultBoostItemA, nullptr);
  EXPECT_EQ(r.resultBoostItemA->GetRarityType(), RType::Common);

  Item* full = Make(u"sword", 4, Bonus(21));
  r = ItemFactory::FuseEnchantments(full, a, b, c, false);
  EXPECT_EQ(r.outcome, ItemFactory::FuseResult::Outcome::AlreadyMax);
  // The last argument picks the second rarity. Its bonus of 5 still has room, although the first
  // one is full.
  full->SetSecondRarity(Bonus(5));
  EXPECT_EQ(ItemFactory::FuseEnchantments(full, a, b, c, true).outcome, ItemFactory::FuseResult::Outcome::Fused);
}

TEST_F(CraftingTest, ARerollNeverSelectsTheSameAbilityAgain) {
  // A seed whose first draw would select the same of four abilities again.
  int32_t s = 2;
  while (engine::SubtractiveRandom(s).Next(0, ItemData::Rarity::MAX_STAT_SEED) % 4 != 2) s += 4;
  // The search starts at 2 and goes up in steps of 4, so s % 4 stays 2. It stops at a seed whose
  // own generator first draws another value with remainder 2, so taking the first draw as it is
  // would repeat the old choice.
  Item* sword = Make(u"sword", 4, Bonus(3));
  sword->extraAbilityIds = std::vector<std::u16string>{u"a1", u"p1", u"b1", u"q1"};
  sword->EditRarity()->selectedStatSeed = s;
  // The search above relies on exactly four abilities; with another count the remainder would not
  // mean the same choice.
  ASSERT_EQ(sword->GetTotalAbilityCount(), 4);
  int raised = 0;
  // Counts an event only if it carries the original sword and a new item. The scoped subscription
  // is declared after the counter, so it ends before the counter goes out of scope.
  auto sub = ItemFactory::OnReroll.SubscribeScoped([&](Item* before, Item* after) { raised += before == sword && after; });
  Item* rerolled = ItemFactory::RerollEnchantment(*sword);
  ASSERT_NE(rerolled, nullptr);
  EXPECT_NE(rerolled->rarity()->selectedStatSeed % 4, 2);
  // The reroll works on a copy, and the sword passed in keeps its seed.
  EXPECT_EQ(sword->rarity()->selectedStatSeed, s);
  EXPECT_EQ(raised, 1);
}

TEST_F(CraftingTest, LooseEnchantmentsAndNameTagsAreNewItems) {
  // Quality and type are both derived from the bonus: the quality starts exactly at the threshold
  // for 7, with nothing gathered beyond it.
  Item* loose = ItemFactory::MakeEnchantmentWithBonus(7);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->id, u"enchantment");
  EXPECT_EQ(loose->GetRarityBonus(), 7);
  EXPECT_EQ(loose->rarity()->quality, ItemData::Rarity::GetQualityThreshold(7));
  EXPECT_EQ(loose->rarity()->type, ItemData::Rarity::GetTypeForBonus(7));

  Item* sword = Make(u"sword", 4);
  // The mark is set on the original to show that it does not carry over: the named item counts as
  // new to the player, while the original keeps its mark and its empty name.
  sword->SetHasInteracted(true);
  Item* named = ItemFactory::ApplyNameTag(*sword, u"Dawn");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->nameTag, u"Dawn");
  EXPECT_FALSE(named->hasInteracted());
  EXPECT_EQ(sword->nameTag, u"");
  EXPECT_TRUE(sword->hasInteracted());
}

}  // namespace
}  // namespace glyphrun
